#include "tests/support/xserver/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>
#include <thread>

#include "tests/support/TestDeadline.h"

namespace {
// Stopping waits this long for Xvfb to end on SIGTERM before it kills it.
constexpr auto kStopTimeout = std::chrono::seconds(5);
// The descriptor Xvfb writes its display number to.
constexpr int kDisplayFd = 3;

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// Everything Xvfb wrote to `fd` (its standard error) so far.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execXvfb(const char* const* args, pid_t parent, int displayFd, int logFd) {
    // Its own process group, ended as a whole when stopped; SIGTERM when the thread that started it
    // ends in any way, abort and SIGKILL included.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull < 0 || ::dup2(devNull, STDIN_FILENO) < 0 || ::dup2(devNull, STDOUT_FILENO) < 0 ||
        ::dup2(logFd, STDERR_FILENO) < 0)
        ::_exit(127);
    // dup2 onto itself keeps close-on-exec.
    if (displayFd == kDisplayFd ? ::fcntl(kDisplayFd, F_SETFD, 0) < 0 : ::dup2(displayFd, kDisplayFd) < 0) ::_exit(127);
    // Nothing else of the test program's: no sockets, no pipes that would keep a reader waiting.
    ::close_range(kDisplayFd + 1, ~0U, 0);
    ::execv(args[0], const_cast<char* const*>(args));
    ::_exit(127);
}
}  // namespace

bool XvfbServer::available() { return !findOnPath("Xvfb").empty(); }

XvfbServer::XvfbServer(int width, int height) {
    const std::string program = findOnPath("Xvfb");
    if (program.empty()) return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const int log = ::memfd_create("xvfb-log", MFD_CLOEXEC);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string displayFd = std::to_string(kDisplayFd);
    const char* args[] = {program.c_str(), "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten",     "tcp",        "-noreset",        nullptr};
    const pid_t parent = ::getpid();
    pid_ = log < 0 ? -1 : ::fork();
    if (pid_ == 0) execXvfb(args, parent, fds[1], log);
    ::close(fds[1]);
    if (pid_ > 0) ::setpgid(pid_, pid_);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    const auto deadline = TestDeadline::fromNow();
    while (pid_ > 0 && number.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[16];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        std::cerr << "Xvfb did not start" << (log >= 0 ? ": " + readAll(log) : std::string()) << std::endl;
        stop();
    } else {
        display_ = ":" + number;
        // Started before GTK opens a display, from the thread that will run it.
        ::setenv("DISPLAY", display_.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        ::unsetenv("WAYLAND_DISPLAY");             // NOLINT(concurrency-mt-unsafe)
    }
    if (log >= 0) ::close(log);
}

XvfbServer::~XvfbServer() { stop(); }

void XvfbServer::stop() {
    if (pid_ <= 0) return;
    if (::kill(-pid_, SIGTERM) != 0) ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    display_.clear();
}
