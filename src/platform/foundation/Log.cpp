/*
 * Formats error lines and, under one mutex, sends them to the sink or to standard error. Because
 * the sink runs while the lock is held, a sink must not call Log itself.
 */
#include "platform/foundation/Log.h"

#include <iostream>
#include <mutex>

namespace platform {

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& sinkSetting() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::error(std::string_view message) {
    // The line is built before locking, which keeps the critical section short.
    const std::string line = "quillora: " + std::string(message);
    std::lock_guard lock(sinkMutex());
    if (sinkSetting()) sinkSetting()(line);
    else std::cerr << line << '\n';
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    sinkSetting() = std::move(sink);
}

}  // namespace platform
