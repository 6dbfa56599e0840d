/*
 * Tests UserDefaults::standard() with each test under a TemporaryHome, so the defaults file lives
 * in that test's temporary folder. The cases check that values live in the file of the current
 * home and are read again when the home or the file changes, that removing or storing null drops a
 * key, that stored containers are copies, and that a damaged file reads as empty.
 */
#include <gtest/gtest.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(UserDefaultsTest, ValuesPersistAcrossReload) {
    TemporaryHome first;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject("cominfo_updatetime", "20240101");
    defaults.setObject("Guide", true);
    defaults.setObject("lasttime", 1700000000);
    defaults.setObject("nested", Value::dictionary({{"a", Value::array({1})}}));

    // The file is what holds them: a different home has none, switching back reads them again.
    {
        TemporaryHome second;
        EXPECT_TRUE(defaults.objectForKey("Guide").isMissing());
        defaults.setObject("Guide", false);
    }
    // The second home's destructor resets the home to the default, so the first home has to be set
    // again explicitly.
    AppPaths::setHome(first.path());
    EXPECT_EQ(defaults.stringForKey("cominfo_updatetime"), "20240101");
    EXPECT_TRUE(defaults.boolForKey("Guide"));
    EXPECT_EQ(defaults.integerForKey("lasttime"), 1700000000);
    // An integer read as a string comes back as its decimal text.
    EXPECT_EQ(defaults.stringForKey("lasttime"), "1700000000");
    EXPECT_EQ(defaults.objectForKey("nested")["a"][0].intValue(), 1);
    EXPECT_EQ(PropertyList::readFile(AppPaths::userDefaultsFile())["cominfo_updatetime"].text(), "20240101");

    // A file replaced behind its back (a new home at a reused path) is read afresh.
    ASSERT_TRUE(PropertyList::writeFile(AppPaths::userDefaultsFile(), Value::dictionary({{"Guide", false}})));
    // No reload call is made; the changed file alone is enough for the new content to show.
    EXPECT_FALSE(defaults.boolForKey("Guide"));
    EXPECT_TRUE(defaults.objectForKey("lasttime").isMissing());
}

TEST(UserDefaultsTest, RemovingAndStoringNothing) {
    TemporaryHome home;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject("a", "1");
    defaults.setObject("b", "2");
    defaults.removeObject("a");
    // Storing null removes the key just as removeObject does, which is why the file ends with zero
    // entries.
    defaults.setObject("b", Value(nullptr));
    EXPECT_TRUE(defaults.objectForKey("a").isMissing());
    EXPECT_TRUE(defaults.objectForKey("b").isMissing());
    EXPECT_FALSE(defaults.stringForKey("a"));
    EXPECT_FALSE(defaults.boolForKey("a"));
    EXPECT_EQ(defaults.integerForKey("a"), 0);
    EXPECT_EQ(PropertyList::readFile(AppPaths::userDefaultsFile()).count(), 0u);
}

// Plain Value copies share containers, so setObject and objectForKey must deep-copy for both later
// edits to leave the stored [1] untouched.
TEST(UserDefaultsTest, StoredContainersAreCopies) {
    TemporaryHome home;
    UserDefaults& defaults = UserDefaults::standard();
    Value list = Value::array({1});
    defaults.setObject("list", list);
    list.append(2);
    defaults.objectForKey("list").append(3);
    EXPECT_EQ(defaults.objectForKey("list"), Value::array({1}));
}

TEST(UserDefaultsTest, DamagedFileReadsAsEmpty) {
    TemporaryHome home;
    // Writes a cut-off plist. Reading it gives nothing, and the next setObject replaces it with a
    // readable file.
    ASSERT_TRUE(AtomicFile::write(AppPaths::userDefaultsFile(), "<plist><dict><key>x"));
    UserDefaults& defaults = UserDefaults::standard();
    EXPECT_TRUE(defaults.objectForKey("x").isMissing());
    defaults.setObject("y", "ok");
    EXPECT_EQ(PropertyList::readFile(AppPaths::userDefaultsFile())["y"].text(), "ok");
}

}  // namespace
