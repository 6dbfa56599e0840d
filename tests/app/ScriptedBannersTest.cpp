// Home's banner pager in the executable's scripted mode against the sample service: a drag to the left
// over the banner page turns the pager to the second banner, as a sideways swipe over a page that does
// not scroll sideways does on a phone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScriptedSampleTest.h"
#include "platform/UsingPlatform.h"

namespace {

class ScriptedBannersTest : public ScriptedSampleTest {};

TEST_F(ScriptedBannersTest, ADragLeftOverTheBannerTurnsItToTheSecondBanner) {
    becomeAGuest();
    const auto dumps = runProgram("wait\nadvance 1\nwait\ndump\ndrag #99 -200 0\nadvance 1\nwait\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].find("春季备考计划"), std::string::npos) << "the first banner shows\n" << dumps[0];
    EXPECT_NE(dumps[1].find("春季备考计划"), std::string::npos) << "the second banner shows\n" << dumps[1];
}

}  // namespace
