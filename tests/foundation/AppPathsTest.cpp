/*
 * Checks that AppPaths resolves its folders under whichever home is set, creating Documents and
 * Caches when they are first asked for. It also checks that the default home comes from
 * XDG_DATA_HOME only when that variable is absolute, and otherwise from HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/AppPaths.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(AppPathsTest, FoldersLiveUnderTheChosenHomeAndAreMadeOnDemand) {
    TemporaryHome home;
    EXPECT_EQ(AppPaths::home(), home.path());
    EXPECT_EQ(AppPaths::documentsDirectory(), home.path() + "/Documents");
    EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Documents"));
    EXPECT_EQ(AppPaths::cachesDirectory(), home.path() + "/Caches");
    EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Caches"));

    // A trailing slash is dropped, so "<home>/other/" reads back as "<home>/other".
    AppPaths::setHome(home.path() + "/other/");
    EXPECT_EQ(AppPaths::home(), home.path() + "/other");
}

TEST(AppPathsTest, DefaultHomeFollowsTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(AppPaths::defaultHome(), "/data/home/quillora");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(AppPaths::defaultHome(), std::string(std::getenv("HOME")) + "/.local/share/quillora");
    // Puts the variable back, or unsets it if it was unset, so later tests see the original
    // environment.
    if (saved) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
