/*
 * Tests bindWeak and LatestCall, which wrap a callable around a raw pointer to an owner held by
 * shared_ptr. A bound call runs while the owner lives and does nothing after it is gone, without
 * ever keeping it alive. LatestCall groups bindings so that only the most recent one acts, and
 * cancel silences every binding.
 */
#include "platform/foundation/WeakBinding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/UsingPlatform.h"

namespace {

// The owner is always made through make_shared and passed to the binders only as a raw pointer.
struct Owner : std::enable_shared_from_this<Owner> {
    std::vector<std::string> heard;
    void ping() { heard.push_back("ping"); }
};

TEST(WeakBindingTest, ABoundCallRunsWithItsOwnerAndIsDroppedOnceTheOwnerIsGone) {
    auto owner = std::make_shared<Owner>();
    std::function<void(const std::string&)> say =
        bindWeak(owner.get(), [](Owner& o, const std::string& text) { o.heard.push_back(text); });
    // The std::function takes an int that the member function does not, so the bound call drops
    // it.
    std::function<void(int)> ping = bindWeak(owner.get(), &Owner::ping);  // the argument is not wanted
    say("hello");
    ping(3);
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"hello", "ping"}));

    std::weak_ptr<Owner> watch = owner;
    owner.reset();
    say("late");
    ping(4);
    EXPECT_TRUE(watch.expired()) << "a bound call never kept its owner alive";
}

TEST(WeakBindingTest, OnlyTheLatestCallOfASeriesCounts) {
    auto owner = std::make_shared<Owner>();
    LatestCall loads;
    auto first = loads.bind(owner.get(), [](Owner& o, const std::string& text) { o.heard.push_back("first " + text); });
    // bindToCurrent attaches to the series' current binding, here first. Binding second afterwards
    // silences both, so only "second b" is heard.
    auto firstFailed = loads.bindToCurrent(owner.get(), [](Owner& o) { o.heard.push_back("first failed"); });
    auto second =
        loads.bind(owner.get(), [](Owner& o, const std::string& text) { o.heard.push_back("second " + text); });
    first("a");
    firstFailed();
    second("b");
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"second b"}));

    loads.cancel();
    second("c");
    // After cancel there is no current binding, so this call does nothing.
    auto orphan = loads.bindToCurrent(owner.get(), [](Owner& o) { o.heard.push_back("orphan"); });
    orphan();
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"second b"})) << "cancelled, and no call under way";
}

}  // namespace
