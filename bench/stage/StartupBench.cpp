// How long the whole `qorstage solve` process takes on a 1 x 1 puzzle, next
// to a minimal C++ program (one line through iostream) built with the same
// compiler and flags.  Both are started alternately, many times; the report
// gives each one's median wall time and their ratio.  The tool loads no
// more than the C++ runtime, libpng and zlib, so the ratio stays near 1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

double RunOnceMs(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0 || waitpid(pid, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup bench: %s failed\n", args[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string puzzle = "/tmp/qorstage-startup-1x1.non";
    std::ofstream(puzzle) << "width 1\nheight 1\n\nrows\n1\n\ncolumns\n1\n";
    const std::vector<std::string> tool{QORSTAGE_PATH, "solve", puzzle};
    const std::vector<std::string> minimal{MINIMAL_PATH};
    std::vector<double> toolMs, minimalMs;
    for (int i = 0; i < 10; ++i) RunOnceMs(tool), RunOnceMs(minimal);   // warm the page cache
    for (int i = 0; i < runs; ++i) {
        toolMs.push_back(RunOnceMs(tool));
        minimalMs.push_back(RunOnceMs(minimal));
    }
    const double t = Median(toolMs), m = Median(minimalMs);
    std::printf("qorstage solve 1x1: %.3f ms   minimal C++ program: %.3f ms   ratio %.2f (target 1.50)\n", t, m,
                t / m);
    std::remove(puzzle.c_str());
    return 0;
}
