// How long the game takes to put its first window on the screen, next to a
// minimal Qt Widgets program (an 800 x 573 main window with a menu bar and a
// label).  Both run on one private Xvfb, started alternately round after
// round.  For each start the benchmark takes
//   - the wall time from exec to the first MapNotify of a top-level window,
//     seen by an xcb client that watches the root for SubstructureNotify;
//   - the process's CPU time at that moment: the process is stopped with
//     SIGSTOP as soon as the map arrives, and the CPU time of all its threads
//     is read from /proc (schedstat, in nanoseconds).
// The process is then killed.  Two starts of the game are measured: with no
// file (its first window is the open-file dialog) and with a stage file
// (its first window is the main window).  Each round runs the minimal
// program before each start of the game; the report gives the medians of
// the times and of the per-round ratios, with the ratios' quartiles.
//
//   bench_startup [rounds [GAME...]]
// 20 rounds by default, at least 15.  Other builds of the game given after
// the rounds are run side by side with this one, each after the minimal
// program, to compare them in one run; only this build's figures decide.
//
// The target is a ratio of at most 1.5 for wall and CPU time in both starts.
// The program exits with 1 only when even the lower quartile of the
// per-round ratios misses it by a tenth or more: a slower start-up, not a
// loaded machine.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LoadAverage.h"
#include "TempFolder.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

constexpr double Target = 1.5;
constexpr double ClearMiss = Target * 1.1;   // for the lower quartile
constexpr int WarmUpRounds = 2;
constexpr int MapTimeoutMs = 30000;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(2);
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) Fail(std::string("cannot start ") + argv[0]);
    return pid;
}

// Our own X server: Xvfb picks a free display and writes its number to a pipe.
class PrivateServer {
public:
    PrivateServer() {
        int fds[2];
        if (pipe(fds) != 0) Fail("pipe");
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        pid_ = Spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp", "-noreset"},
                     env);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) Fail("Xvfb did not start");
        display_ = ":" + number;
    }
    ~PrivateServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// The CPU time of every thread of a process, in milliseconds.
double ProcessCpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) Fail("cannot read " + tasks);
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu) ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

struct Start {
    double WallMs;
    double CpuMs;
};

// Watches the server's root for windows being mapped.
class MapWatcher {
public:
    explicit MapWatcher(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) Fail("cannot connect to " + display);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        Drain();
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Runs the program until its first top-level window is mapped.
    Start Measure(const std::vector<std::string>& argv, const std::vector<std::string>& env, const char* cwd) {
        Drain();
        if (chdir(cwd) != 0) Fail(std::string("cannot enter ") + cwd);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = Spawn(argv, env);
        if (!WaitForMap(pid)) Fail(argv[0] + std::string(" showed no window"));
        const auto mapped = std::chrono::steady_clock::now();
        kill(pid, SIGSTOP);
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
        const double cpu = ProcessCpuMs(pid);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return {std::chrono::duration<double, std::milli>(mapped - start).count(), cpu};
    }

private:
    bool WaitForMap(pid_t pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(MapTimeoutMs);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool map = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                std::free(event);
                if (map) return true;
            }
            if (xcb_connection_has_error(connection_)) Fail("lost the X server");
            if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                return false;
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
        }
    }

    // A round trip, then every event before it is thrown away: the windows
    // of the last program are gone by then.
    void Drain() {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    xcb_connection_t* connection_ = nullptr;
};

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - static_cast<double>(low));
}

// One start of the game paired with the minimal program's start before it.
struct Pairs {
    std::vector<Start> Game, Minimal;
};

// Prints one line and tells whether the target is met and whether it is
// missed beyond doubt.
struct Verdict {
    bool Met = true;
    bool ClearlyMissed = false;
};

Verdict Report(const char* what, const Pairs& pairs, double Start::*measure) {
    std::vector<double> game, minimal, ratios;
    for (std::size_t i = 0; i < pairs.Game.size(); ++i) {
        game.push_back(pairs.Game[i].*measure);
        minimal.push_back(pairs.Minimal[i].*measure);
        ratios.push_back(game.back() / minimal.back());
    }
    const double g = Quantile(game, 0.5), m = Quantile(minimal, 0.5), ratio = Quantile(ratios, 0.5);
    const double q1 = Quantile(ratios, 0.25), q3 = Quantile(ratios, 0.75);
    Verdict verdict{ratio <= Target, q1 > ClearMiss};
    std::printf("  %-26s game %7.1f ms  minimal %7.1f ms  ratio %.2f  (rounds %.2f .. %.2f, quartiles)  %s\n", what,
                g, m, ratio, q1, q3, verdict.Met ? "target met" : "TARGET MISSED");
    return verdict;
}

// The environment the programs run in: ours, on our server, with a home of
// their own, and none of the settings that would steer Qt elsewhere.
std::vector<std::string> ProgramEnvironment(const std::string& display, const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "HOME" || name == "WAYLAND_DISPLAY" || name.rfind("XDG_", 0) == 0 ||
            name.rfind("QT_", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_RUNTIME_DIR=" + home.string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = std::max(argc > 1 ? std::atoi(argv[1]) : 20, 15);
    std::vector<std::string> games{GAME_PATH};   // and other builds to compare, side by side
    for (int i = 2; i < argc; ++i) games.emplace_back(argv[i]);
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        std::printf("start-up: no Xvfb, not measured\n");
        return 0;
    }
    // A home of its own, so both programs read the same (empty) settings and
    // the game copies its packs there once, in the warm-up.
    const qortest::TempFolder folder("qor-startup-bench");
    const fs::path& home = folder.Path();
    const fs::path stage = folder / "stage.qor";
    fs::copy_file(STAGE_FILE, stage, fs::copy_options::overwrite_existing);

    PrivateServer server;
    MapWatcher watcher(server.Display());
    const std::vector<std::string> env = ProgramEnvironment(server.Display(), home);
    const std::vector<std::string> minimal{MINIMAL_PATH};
    // For each game, the starts with no file and with the stage file.
    std::vector<std::array<Pairs, 2>> pairs(games.size());
    std::printf("start-up to the first window, %d rounds on Xvfb %s (load average before: %s)\n", rounds,
                server.Display().c_str(), qortest::LoadAverage().c_str());
    for (int round = 0; round < WarmUpRounds + rounds; ++round) {
        for (std::size_t g = 0; g < games.size(); ++g) {
            for (int kind = 0; kind < 2; ++kind) {
                std::vector<std::string> game{games[g]};
                if (kind == 1) game.push_back(stage.string());
                const Start m = watcher.Measure(minimal, env, home.c_str());
                const Start s = watcher.Measure(game, env, home.c_str());
                if (round < WarmUpRounds) continue;
                pairs[g][kind].Minimal.push_back(m);
                pairs[g][kind].Game.push_back(s);
            }
        }
    }
    std::printf("  (load average after: %s; target ratio %.2f)\n", qortest::LoadAverage().c_str(), Target);
    Verdict all;
    for (std::size_t g = 0; g < games.size(); ++g) {
        if (games.size() > 1) std::printf("  %s\n", games[g].c_str());
        for (const Verdict v : {Report("no file, wall", pairs[g][0], &Start::WallMs),
                                Report("no file, CPU", pairs[g][0], &Start::CpuMs),
                                Report("stage file, wall", pairs[g][1], &Start::WallMs),
                                Report("stage file, CPU", pairs[g][1], &Start::CpuMs)}) {
            if (g != 0) continue;   // the other builds are only shown
            all.Met = all.Met && v.Met;
            all.ClearlyMissed = all.ClearlyMissed || v.ClearlyMissed;
        }
    }
    std::printf("start-up: %s\n", all.Met                ? "target met"
                                   : all.ClearlyMissed ? "target missed"
                                                       : "target missed (within the spread)");
    return all.ClearlyMissed ? 1 : 0;
}
