// The screen registry: openers hand a screen its input properties and its blocks by name.

#include "core/ScreenRegistry.h"

#include <gtest/gtest.h>

#include "platform/ui/ViewController.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

// Each case builds its own TestEnvironment as a member, so it is constructed before the test body
// runs and destroyed after it.
class ScreenRegistryTest : public ::testing::Test {
protected:
    TestEnvironment environment;
};

// An analysis pager as its opener sees it: inputs in, a refresh block to call on leaving.
class StandInPager : public ViewController {
public:
    // Reads the title from the "titString" value and takes the callback stored under
    // "updateBlock"; if no such callback was handed in, refresh stays empty, which the call
    // without inputs below relies on.
    explicit StandInPager(const ScreenInputs& inputs)
        : title(inputs.values["titString"].text()), refresh(inputs.callback("updateBlock")) {}
    std::string title;
    ScreenInputs::Callback refresh;
};

TEST_F(ScreenRegistryTest, AnOpenerHandsAScreenItsInputsAndItsBlocks) {
    ScreenRegistry& registry = ScreenRegistry::shared();
    // One opener takes ScreenInputs, with values and named callbacks, and the other takes a plain
    // Value, so both kinds of opener are exercised.
    registry.registerScreen("YDAnalysisVC",
                            [](const ScreenInputs& inputs) { return std::make_shared<StandInPager>(inputs); });
    registry.registerScreen("Plain", [](const Value& inputs) {
        auto screen = std::make_shared<ViewController>();
        screen->setTitle(inputs["title"].text());
        return screen;
    });

    int refreshed = 0;
    ScreenInputs inputs{Value::dictionary({{"titString", "第一组"}}), {}};
    inputs.callbacks["updateBlock"] = [&refreshed](const Value&) { ++refreshed; };
    // dynamic_pointer_cast gives null if the registry built some other type of screen, and
    // ASSERT_TRUE stops the case there.
    auto pager = std::dynamic_pointer_cast<StandInPager>(registry.makeScreen("YDAnalysisVC", inputs));
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->title, "第一组");
    ASSERT_TRUE(pager->refresh);
    pager->refresh(Value());
    EXPECT_EQ(refreshed, 1);

    // Without inputs the opener still runs; the empty callback table leaves refresh false.
    auto withoutBlock = std::dynamic_pointer_cast<StandInPager>(registry.makeScreen("YDAnalysisVC"));
    ASSERT_TRUE(withoutBlock);
    EXPECT_FALSE(withoutBlock->refresh);
    EXPECT_EQ(registry.makeScreen("Plain", Value::dictionary({{"title", "报告"}}))->title(), "报告");
    // A name never registered yields nullptr, not a default screen.
    EXPECT_EQ(registry.makeScreen("Unknown"), nullptr);
}

}  // namespace
