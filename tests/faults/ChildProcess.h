// Runs part of a test in a child process, for what must not touch the test
// process itself: giving up root's privileges (root writes through permission
// bits, and the tests may run as root), a file-size limit, or being killed in
// the middle of a save.  The child is this test program started afresh on
// one test (forking a process that runs Qt could inherit a lock some other
// thread held), with the fault test's folder in QOR_FAULT_DIR.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace faulttest {

// The fault test's folder when this process is such a child, else empty.
inline std::string ChildFolder() {
    const char* dir = std::getenv("QOR_FAULT_DIR");
    return dir ? dir : "";
}

// Starts the child on test `test` after `prepare` (which runs between fork
// and exec, so it may only make plain system calls).  `program` is this test
// program or a copy of it.  Returns the child's pid.
template <typename Prepare>
pid_t StartChild(Prepare prepare, const std::string& test, const std::string& dir,
                 const std::string& program = "/proc/self/exe") {
    const std::string filter = "--gtest_filter=" + test;
    const std::string env = "QOR_FAULT_DIR=" + dir;
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);   // never outlives the test that started it
        if (!prepare()) _exit(126);
        putenv(const_cast<char*>(env.c_str()));
        char* const argv[] = {const_cast<char*>("fault_tests"), const_cast<char*>(filter.c_str()), nullptr};
        execv(program.c_str(), argv);
        _exit(127);
    }
    return child;
}

// Waits for the child; its exit status, or -signal.  A child that has not
// ended after `seconds` is killed and reported as -SIGKILL.
inline int WaitChild(pid_t child, int seconds = 120) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Gives up root's privileges for good (to the "nobody" user); true when the
// process then runs without them.
inline bool DropPrivileges() {
    if (geteuid() != 0) return true;
    return setgid(65534) == 0 && setuid(65534) == 0 && geteuid() != 0;
}

// A disk that is full beyond `bytes` of any one file.  The signal such a
// write raises is ignored, as the game does, so the write fails with EFBIG;
// both the limit and the ignored signal pass on to the started program.
inline bool LimitFileSize(long bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace faulttest
