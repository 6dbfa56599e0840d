#pragma once
// A benchmark case in a child process of its own, ended when it runs past its time: a case whose work
// does not return (a decode that takes minutes) is reported rather than waited for.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

// Runs `body` in a child and gives the exit code it returns (128 + the signal when one ended it), or none
// when the child did not finish within `seconds` (it is killed).
inline std::optional<int> inBoundedChild(double seconds, const std::function<int()>& body) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const int code = body();
        std::fflush(stdout);
        _exit(code);
    }
    if (child < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
