// The session language's docs list the commands the session runs: the command table of
// docs/session-scripts.md names each command of the code's table (hosts/headless/SessionCommands.h),
// in the same order, and no other.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/SessionCommands.h"

namespace {

// The command names of the docs' table, in the order they first appear: the first word of every
// `…` in the first column of the rows after "Commands:".
std::vector<std::string> documented_commands() {
    std::ifstream in(MODSHELF_SESSION_DOCS);
    EXPECT_TRUE(in) << "cannot read " << MODSHELF_SESSION_DOCS;
    std::vector<std::string> names;
    std::string line;
    bool in_table = false;
    while (std::getline(in, line)) {
        if (line == "Commands:") {
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        if (line.rfind("|", 0) != 0) {
            if (!names.empty()) break;  // the blank line after the table
            continue;
        }
        const std::string first_column = line.substr(1, line.find('|', 1) - 1);
        for (std::size_t at = first_column.find('`'); at != std::string::npos;
             at = first_column.find('`', first_column.find('`', at + 1) + 1)) {
            const std::string span = first_column.substr(at + 1, first_column.find('`', at + 1) - at - 1);
            const std::string name = span.substr(0, span.find(' '));
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

}  // namespace

TEST(SessionDocs, ListTheCommandsOfTheTableInItsOrder) {
    std::vector<std::string> table;
    for (const auto& c : hosts::headless::session_commands()) table.emplace_back(c.name);
    const std::vector<std::string> docs = documented_commands();
    EXPECT_EQ(docs, table);
    for (const auto& name : docs) EXPECT_NE(hosts::headless::find_command(name), nullptr) << name;
}
