/*
 * Tests a name-keyed observer registry: addObserver returns an ObserverToken that keeps the
 * registration alive, and post calls the current observers of that name in turn. The cases cover
 * changes to the list during a post, token destruction and moves, and a centre that ends mid-post
 * or before its tokens. Observers write to log, and the order of its entries is the result each
 * test checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/UsingPlatform.h"

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> log;

    // Captures who by value and reaches log through this.
    NotificationCenter::Observer record(std::string who) {
        return [this, who](const Notification&) { log.push_back(who); };
    }
};

TEST_F(NotificationCenterTest, DeliversToObserversOfTheNameInRegistrationOrder) {
    Notification received;
    auto first = center.addObserver("login", [&](const Notification& n) {
        received = n;
        log.push_back("first");
    });
    auto other = center.addObserver("logout", record("other"));
    auto second = center.addObserver("login", record("second"));

    // The logout observer, registered between the two login ones, is skipped.
    center.post("login", Value("get_userinfo"), Value::dictionary({{"uid", 7}}));

    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(received.name, "login");
    EXPECT_EQ(received.object.text(), "get_userinfo");
    EXPECT_EQ(received.userInfo["uid"].intValue(), 7);
}

TEST_F(NotificationCenterTest, AnObserverAddedDuringAPostWaitsForTheNextPost) {
    std::vector<ObserverToken> added;
    auto adder = center.addObserver("n", [&](const Notification&) {
        log.push_back("adder");
        // Kept in added, since a destroyed token ends its registration at once.
        added.push_back(center.addObserver("n", record("added")));
    });
    center.post("n");
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    log.clear();
    adder.remove();
    center.post("n");
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAfterwards) {
    std::optional<ObserverToken> victim;
    std::optional<ObserverToken> self;
    auto remover = center.addObserver("n", [&](const Notification&) {
        log.push_back("remover");
        // Ends victim's registration mid-post, so victim, registered after remover, is never
        // called.
        victim.reset();
    });
    victim = center.addObserver("n", record("victim"));
    // Destroys its own token, and with it the function that is running.
    self = center.addObserver("n", [this, &self, text = std::string("self")](const Notification&) {
        self.reset();
        // Logging "self" after the reset shows the centre keeps the running function alive until
        // it returns.
        log.push_back(text);
    });
    auto last = center.addObserver("n", record("last"));

    center.post("n");
    center.post("n");

    // In the second post, victim and self are both gone.
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "self", "last", "remover", "last"}));
}

TEST_F(NotificationCenterTest, TokensRemoveWhenDestroyedAndMoveTheirRegistration) {
    { auto scoped = center.addObserver("n", record("scoped")); }
    ObserverToken kept = center.addObserver("n", record("kept"));
    ObserverToken moved = std::move(kept);
    EXPECT_FALSE(kept.isActive());
    center.post("n");
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));

    // Ends the registration moved in from kept before holding the new one.
    moved = center.addObserver("n", record("replacement"));  // the old registration goes
    log.clear();
    center.post("n");
    EXPECT_EQ(log, (std::vector<std::string>{"replacement"}));
}

TEST(NotificationCenterLifetimeTest, ACentreEndingDuringAPostStopsDeliveryAndLeavesTokensInert) {
    std::vector<std::string> log;
    auto centre = std::make_unique<NotificationCenter>();
    auto ender = centre->addObserver("n", [&](const Notification&) {
        log.push_back("ender");
        // Destroys the centre inside its own post; later, next in turn, is not called.
        centre.reset();
    });
    auto later = centre->addObserver("n", [&](const Notification&) { log.push_back("later"); });
    centre->post("n");
    EXPECT_EQ(log, (std::vector<std::string>{"ender"}));
    // Removal after the centre is gone must do nothing.
    later.remove();
}

TEST(NotificationCenterLifetimeTest, ATokenMayOutliveItsCentre) {
    ObserverToken token;
    {
        NotificationCenter local;
        token = local.addObserver("n", [](const Notification&) {});
    }
    // The token stays active after its centre ends; only remove() clears it.
    EXPECT_TRUE(token.isActive());
    token.remove();
    EXPECT_FALSE(token.isActive());
}

}  // namespace
