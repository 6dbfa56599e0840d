#pragma once
// Checks that the question screens' tests share: which pages a screen has built, and that leaving one hands
// its suite to the release runner.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/automation/ScreenDriver.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionScreen.h"
#include "tests/support/practice/ReleaseRunnerTestApi.h"
#include "platform/UsingPlatform.h"

// The questions whose tables are built, of the first `count`.
inline std::vector<std::size_t> builtTables(const QuestionScreen& screen, std::size_t count) {
    std::vector<std::size_t> built;
    for (std::size_t q = 0; q < count; ++q)
        if (screen.tableOf(q)) built.push_back(q);
    return built;
}

// Leaves the screen on show by its back arrow and "确定", the release runner held. The session holds the
// suite's tree (its lookups show whether it lives): the screen ends on the main thread, the session waits
// for its release job and ends on the runner's thread. The test holds neither strongly.
inline void expectLeavingReleasesTheSuite(ScreenDriver& driver, const std::weak_ptr<QuestionScreen>& screen,
                                          const std::weak_ptr<QuestionLookups>& session) {
    ReleaseRunnerTestApi::Held held;
    ASSERT_TRUE(driver.tapImage("arrow_green").ok()) << driver.dump();
    ASSERT_TRUE(driver.answerAlert("确定").ok());
    driver.advance(1);
    ASSERT_TRUE(screen.expired());
    EXPECT_FALSE(session.expired()) << "the main thread does not end the suite";

    held.release();
    ReleaseRunnerTestApi::waitForReleases();
    EXPECT_TRUE(session.expired());
}
