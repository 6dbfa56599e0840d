/*
 * Tests Keychain, which stores values by service and key in the file at AppPaths::keychainFile()
 * under the current home. Writes replace the value for that pair and make the file owner-only each
 * time. A file that cannot be parsed reads as empty until the next write replaces it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Keychain.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(KeychainTest, ItemsAreKeptByServiceAndKey) {
    TemporaryHome home;
    EXPECT_FALSE(Keychain::read("pylox", "usermark"));
    ASSERT_TRUE(Keychain::write("pylox", "usermark", "ID-1"));
    ASSERT_TRUE(Keychain::write("other", "usermark", "ID-2"));
    // Rewriting the same service and key replaces ID-1, while the same key under another service
    // stays separate.
    ASSERT_TRUE(Keychain::write("pylox", "usermark", "ID-3"));
    EXPECT_EQ(Keychain::read("pylox", "usermark"), "ID-3");
    EXPECT_EQ(Keychain::read("other", "usermark"), "ID-2");
    EXPECT_FALSE(Keychain::read("pylox", "other"));
}

TEST(KeychainTest, FileIsOwnerOnlyAfterEveryWrite) {
    TemporaryHome home;
    ASSERT_TRUE(Keychain::write("pylox", "usermark", "secret"));
    std::string path = AppPaths::keychainFile();
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(Keychain::write("pylox", "usermark", "secret"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(KeychainTest, DamagedFileReadsAsNoItemsAndFailedWriteReportsIt) {
    TemporaryHome home;
    ASSERT_TRUE(AtomicFile::write(AppPaths::keychainFile(), "garbage"));
    EXPECT_FALSE(Keychain::read("pylox", "usermark"));
    EXPECT_TRUE(Keychain::write("pylox", "usermark", "fresh"));
    EXPECT_EQ(Keychain::read("pylox", "usermark"), "fresh");

    // A home under a regular file cannot be written.
    AppPaths::setHome(AppPaths::keychainFile() + "/home");
    // Both calls fail, and the read reports no item rather than the value written under the
    // earlier home.
    EXPECT_FALSE(Keychain::write("pylox", "usermark", "lost"));
    EXPECT_FALSE(Keychain::read("pylox", "usermark"));
}

}  // namespace
