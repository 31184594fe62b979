// Delivers a large pack the way the app does (a file request read whole into memory on a
// worker, handed to the main thread, then one atomic write) and copies the same file with cp and
// with cp followed by sync of the copy, each in a child process of its own, in paired runs. It
// prints wall times, peak resident memory and the ratios of the delivery to both copies from the
// same runs (min, median, max). It reports numbers only; it never passes or fails on them.
//
//   delivery_bench [--size MIB] [--runs N] [--dir DIR] [--app MODSHELF]
//
// --app also times the whole headless app delivering the pack from scene 11 (start-up included).

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/Trace.h"
#include "services/files/LocalFileSystem.h"
#include "services/files/RequestPool.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

struct Sample {
    double seconds = 0;
    double peak_mib = 0;
    int status = 0;
};

// Runs argv[0] with its arguments; wall time and the child's peak resident set.
Sample measure(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        std::fprintf(stderr, "delivery_bench: cannot run %s: %s\n", argv[0], std::strerror(err));
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Sample s;
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    s.peak_mib = double(usage.ru_maxrss) / 1024.0;
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return s;
}

// The child: the app's delivery path, nothing else.
int deliver(const std::string& source, const std::string& destination) {
    auto& trace = engine::Trace::instance();
    services::files::RequestPool pool(trace, engine::MainQueue::instance().poster(), 1);
    services::files::LocalFileSystem files(trace);
    auto state = std::make_shared<platform::FileRequestState>();
    state->location = source;
    pool.start(state);
    while (!state->done) {
        engine::MainQueue::instance().wait(1.0);
        engine::MainQueue::instance().drain();
    }
    if (state->network_error || state->http_error) {
        std::fprintf(stderr, "delivery_bench: %s\n", state->error.c_str());
        return 1;
    }
    files.write_all_bytes(destination, state->bytes);
    return 0;
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2, v.back()};
}

void make_pack(const fs::path& path, std::size_t mib) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
    for (std::size_t i = 0; i < mib; ++i) {
        for (auto& w : block) w = random();
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * sizeof(block[0])));
    }
}

bool same_bytes(const fs::path& a, const fs::path& b) {
    if (fs::file_size(a) != fs::file_size(b)) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    while (x && y) {
        x.read(p.data(), std::streamsize(p.size()));
        y.read(q.data(), std::streamsize(q.size()));
        if (x.gcount() != y.gcount() || std::memcmp(p.data(), q.data(), std::size_t(x.gcount())) != 0) return false;
    }
    return true;
}

int usage(const char* problem) {
    std::fprintf(stderr,
                 "delivery_bench: %s\nusage: delivery_bench [--size MIB] [--runs N] [--dir DIR] [--app MODSHELF]\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child-deliver") return deliver(argv[2], argv[3]);
    std::size_t mib = 256;
    int runs = 10;
    fs::path dir = fs::temp_directory_path() / ("modshelf-delivery-bench-" + std::to_string(getpid()));
    std::string app;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + a).c_str());
        std::string v = argv[++i];
        if (a == "--size" && std::atoi(v.c_str()) > 0)
            mib = std::size_t(std::atoi(v.c_str()));
        else if (a == "--runs" && std::atoi(v.c_str()) > 0)
            runs = std::atoi(v.c_str());
        else if (a == "--dir")
            dir = v;
        else if (a == "--app")
            app = v;
        else
            return usage(
                ("unexpected \"" + a + " " + v + "\"; --size and --runs take a positive whole number").c_str());
    }
    fs::create_directories(dir / "assets");
    fs::create_directories(dir / "data");
    const fs::path pack = dir / "assets" / "moufledoe.mcpack";
    make_pack(pack, mib);
    const std::string self = fs::canonical("/proc/self/exe").string();
    fs::path session = dir / "deliver.session";
    std::ofstream(session)
        << "load 11\nframes 1\npress /Deliver11/Open\nframes 2\nexpect file persistent moufledoe.mcpack "
        << mib * 1024 * 1024 << "\n";

    struct Row {
        const char* name;
        std::vector<std::string> command;
        fs::path output;
        std::vector<double> seconds, peaks;
    };
    std::vector<Row> rows = {
        {"delivery (request, then safe write)",
         {self, "--child-deliver", pack.string(), (dir / "data" / "ours.mcpack").string()},
         dir / "data" / "ours.mcpack",
         {},
         {}},
        {"cp alone", {"cp", pack.string(), (dir / "data" / "cp.mcpack").string()}, dir / "data" / "cp.mcpack", {}, {}},
        {"cp + sync",
         {"sh", "-c", "cp \"$1\" \"$2\" && sync \"$2\"", "sh", pack.string(), (dir / "data" / "cps.mcpack").string()},
         dir / "data" / "cps.mcpack",
         {},
         {}},
    };
    if (!app.empty())
        rows.push_back({"whole headless app, start-up included",
                        {app, "--headless", "--script", session.string(), "--assets", (dir / "assets").string(),
                         "--data", (dir / "app-data").string(), "--gallery", (dir / "app-gallery").string()},
                        dir / "app-data" / "moufledoe.mcpack",
                        {},
                        {}});
    // Paired runs: each run measures every row once, in an order that turns from run to run, so
    // that a slow spell of the shared machine weighs on all rows alike.
    for (int r = 0; r < runs; ++r)
        for (std::size_t k = 0; k < rows.size(); ++k) {
            auto& row = rows[(k + std::size_t(r)) % rows.size()];
            fs::remove(row.output);
            fs::create_directories(row.output.parent_path());
            ::sync();
            Sample s = measure(row.command);
            if (s.status != 0 || !same_bytes(pack, row.output)) {
                std::fprintf(stderr, "delivery_bench: %s failed (exit %d) or copied wrong bytes\n", row.name, s.status);
                return 1;
            }
            row.seconds.push_back(s.seconds);
            row.peaks.push_back(s.peak_mib);
        }
    std::printf("pack: %zu MiB, %d paired runs, folder %s\n\n", mib, runs, dir.c_str());
    std::printf("%-40s %8s %8s %8s %14s\n", "wall time (s)", "min", "median", "max", "peak resident");
    for (const auto& row : rows) {
        Spread t = spread(row.seconds);
        std::printf("%-40s %8.3f %8.3f %8.3f %10.1f MiB\n", row.name, t.min, t.median, t.max,
                    *std::max_element(row.peaks.begin(), row.peaks.end()));
    }
    std::printf("\n%-40s %8s %8s %8s\n", "ratio of paired runs", "min", "median", "max");
    for (std::size_t base : {std::size_t(2), std::size_t(1)}) {
        std::vector<double> ratios;
        for (int r = 0; r < runs; ++r) ratios.push_back(rows[0].seconds[r] / rows[base].seconds[r]);
        Spread q = spread(ratios);
        std::printf("%-40s %8.2f %8.2f %8.2f\n", ("delivery / " + std::string(rows[base].name)).c_str(), q.min,
                    q.median, q.max);
    }
    double peak = *std::max_element(rows[0].peaks.begin(), rows[0].peaks.end());
    std::printf("\npeak resident memory of delivery: %.1f MiB = pack + %.1f MiB\n", peak, peak - double(mib));
    fs::remove_all(dir);
    return 0;
}
