#pragma once
// The loads of one paged list. A refresh (or the first page) starts a new load; a load-more continues
// the current one. A call made with ApiCall::latestOf(load) whose load has been overtaken by a newer one
// when its outcome comes is dropped: a load-more answered after a refresh never lands in the new list.
// Copies share one state, so a screen keeps one and hands it to each call.

#include <cstdint>
#include <memory>

class LatestLoad {
public:
    // From now on the outcomes of every call made before are dropped.
    void start() { ++*current_; }

    // The load a call belongs to, taken when it is sent.
    std::uint64_t current() const { return *current_; }
    bool isCurrent(std::uint64_t load) const { return load == *current_; }

private:
    std::shared_ptr<std::uint64_t> current_ = std::make_shared<std::uint64_t>(0);
};
