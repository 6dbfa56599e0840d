#pragma once
// Figures of this process's /proc/self/status, for the memory benchmarks.

#include <cstddef>
#include <fstream>
#include <string>

// A figure given in kB (VmRSS, VmHWM...), in bytes; 0 when the line is missing.
inline std::size_t statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1)) * 1024;
    return 0;
}
