#pragma once
// Figures of this process's /proc/self/status, and a child process to take them in, for the memory
// benchmarks: each case measures its own peak, untouched by the cases before it. And the calling
// thread's CPU time, for the benchmarks that time the main thread.

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

// Seconds of CPU time the calling thread has used.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A figure given in kB (VmRSS, VmHWM...), in bytes; 0 when the line is missing.
inline std::size_t statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1)) * 1024;
    return 0;
}

// Runs `body` in a child process of its own and returns once it has ended.
inline void inChildProcess(const std::function<void()>& body) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return;
    }
    body();
    std::fflush(stdout);
    _exit(0);
}
