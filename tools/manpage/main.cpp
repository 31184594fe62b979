// The man page, from a page template and the flag tables that --help is printed from.
//
//   modshelf_manpage TEMPLATE OUTPUT NAME=VALUE...
//
// A line of the template that holds only @OPTIONS@ becomes an entry for every flag of the
// executable, one holding only @AD_SIMULATOR@ an entry for every flag of the ad simulator; every
// other @NAME@ becomes its VALUE (paths, the version). A name left without a value is an error.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hosts/common/FlagTable.h"
#include "services/adsim/Flags.h"

namespace {

// Text as roff shows it literally: backslashes and minus signs escaped, no line taken for a
// request.
std::string roff(std::string_view text) {
    std::string out = !text.empty() && (text[0] == '.' || text[0] == '\'') ? "\\&" : "";
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// One tagged paragraph: the flag in bold, its value in italics, the description on the lines
// beneath, also after a flag shorter than the indent.
std::string entry(std::string_view name, std::string_view arg, std::string_view help) {
    std::string text = ".TP\n\\fB" + roff(name) + "\\fR";
    if (!arg.empty()) text += " \\fI" + roff(arg) + "\\fR";
    return text + "\n.br\n" + roff(help) + "\n";
}

std::string options() {
    std::string text;
    for (const auto& f : hosts::common::flag_table())
        text += entry(f.name, f.arg, std::string(hosts::common::host_prefix(f.host)) + std::string(f.help));
    return text;
}

std::string ad_simulator() {
    std::string text;
    for (const auto& f : services::adsim::flag_table()) text += entry(f.name, f.arg, f.help);
    return text + ".PP\n" + roff(services::adsim::flag_value_names) + "\n";
}

std::string fill(const std::string& line, const std::map<std::string, std::string>& values) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = line.find('@', at);
        if (open == std::string::npos) return out + line.substr(at);
        const std::size_t close = line.find('@', open + 1);
        if (close == std::string::npos) throw std::runtime_error("an unclosed @ in: " + line);
        const std::string name = line.substr(open + 1, close - open - 1);
        const auto value = values.find(name);
        if (value == values.end()) throw std::runtime_error("no value given for @" + name + "@");
        out += line.substr(at, open - at) + value->second;
        at = close + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: modshelf_manpage TEMPLATE OUTPUT NAME=VALUE...\n");
        return 2;
    }
    std::map<std::string, std::string> values;
    for (int i = 3; i < argc; ++i) {
        const std::string pair = argv[i];
        const auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "modshelf_manpage: expected NAME=VALUE, got '%s'\n", argv[i]);
            return 2;
        }
        values[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "modshelf_manpage: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream page;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            if (line == "@OPTIONS@")
                page << options();
            else if (line == "@AD_SIMULATOR@")
                page << ad_simulator();
            else
                page << fill(line, values) << "\n";
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "modshelf_manpage: %s:%d: %s\n", argv[1], number, e.what());
            return 1;
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    if (!out.flush()) {
        std::fprintf(stderr, "modshelf_manpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
