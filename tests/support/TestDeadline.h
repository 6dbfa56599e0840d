#pragma once
// How long a test waits for what another thread or process does (a reply, a decoded picture, a page
// WebKit draws, an app that starts or ends) before it calls it a hang. Minutes: beside other builds a
// machine takes tens of seconds for what takes a fraction of one alone, and every wait returns as soon
// as its state is reached, so a passing test is no slower for the bound. A wait whose bound is what a
// test asserts (a time the app must meet, or nothing happening for a while) keeps its own.

#include <chrono>

struct TestDeadline {
    static constexpr double kSeconds = 180;

    static std::chrono::steady_clock::time_point fromNow() {
        return std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kSeconds));
    }
};
