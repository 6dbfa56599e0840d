/*
 * Exercises AtomicFile. write replaces a whole file by renaming a temporary sibling into place,
 * creating missing folders and applying the given mode. readAll returns the contents or nothing,
 * and removeLeftovers deletes temporary files left by interrupted writes. The tests count
 * directory entries to show that no temporary file survives either a success or a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "platform/foundation/AtomicFile.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(AtomicFileTest, WritesWholeFilesCreatingFolders) {
    TemporaryHome home;
    std::string path = home.path() + "/a/b/file.bin";
    // The length argument keeps the embedded NUL, so the round trip shows that writes and reads do
    // not stop at the first zero byte.
    std::string bytes("one\0two", 7);
    ASSERT_TRUE(AtomicFile::write(path, bytes));
    EXPECT_EQ(AtomicFile::readAll(path), bytes);

    // A shorter second write must replace the file, not overlay it: reading back gives exactly
    // "short", with none of the earlier seven bytes.
    ASSERT_TRUE(AtomicFile::write(path, "short"));
    EXPECT_EQ(AtomicFile::readAll(path), "short");
    // No temporary files are left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.path() + "/a/b")) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFileTest, FailedWriteKeepsTheOldFile) {
    TemporaryHome home;
    std::string path = home.path() + "/kept.txt";
    ASSERT_TRUE(AtomicFile::write(path, "old"));

    // A parent that is a regular file cannot hold anything (this holds even for root).
    EXPECT_FALSE(AtomicFile::write(path + "/child", "new"));
    // Renaming over a folder fails after the temporary file was written; it must be cleaned up.
    std::filesystem::create_directory(home.path() + "/folder");
    std::filesystem::create_directory(home.path() + "/folder/inside");
    EXPECT_FALSE(AtomicFile::write(home.path() + "/folder", "new"));

    EXPECT_EQ(AtomicFile::readAll(path), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.path())) ++entries;
    EXPECT_EQ(entries, 2);  // kept.txt and folder
}

TEST(AtomicFileTest, AppliesTheModeOnEveryWrite) {
    TemporaryHome home;
    std::string path = home.path() + "/secret";
    ASSERT_TRUE(AtomicFile::write(path, "x", 0600));
    // Loosening the permissions between writes checks that the mode is set again on each write,
    // not only when the file is created.
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(AtomicFile::write(path, "y", 0600));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFileTest, RemovesOnlyTheTemporaryFilesOfWritesThatWereCutShort) {
    TemporaryHome home;
    const std::string folder = home.path() + "/Documents";
    ASSERT_TRUE(AtomicFile::write(folder + "/mainInfo.plist", "record"));
    // Leftovers have a leading dot, a non-empty name, a dot and six letters or digits. Each entry
    // in others breaks one part of that pattern, and a directory that matches it is kept too.
    const std::vector<std::string> leftovers = {".mainInfo.plist.Ab12Cd", ".x.ZZZZZZ", ".a.b.c.000000"};
    const std::vector<std::string> others = {".hidden", "mainInfo.plist.Ab12Cd", ".short.Ab12C", ".dash.Ab-2Cd",
                                             "..Ab12Cd"};
    for (const std::string& name : leftovers) ASSERT_TRUE(AtomicFile::write(folder + "/" + name, "partial"));
    for (const std::string& name : others) ASSERT_TRUE(AtomicFile::write(folder + "/" + name, "kept"));
    std::filesystem::create_directory(folder + "/.folder.Ab12Cd");

    AtomicFile::removeLeftovers(folder);
    // A folder that does not exist is passed to show the call tolerates it.
    AtomicFile::removeLeftovers(home.path() + "/absent");

    std::vector<std::string> remaining;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) remaining.push_back(entry.path().filename());
    std::sort(remaining.begin(), remaining.end());
    std::vector<std::string> expected = others;
    expected.push_back("mainInfo.plist");
    expected.push_back(".folder.Ab12Cd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(remaining, expected);
}

TEST(AtomicFileTest, ReadingWhatIsNotAFileGivesNothing) {
    TemporaryHome home;
    EXPECT_FALSE(AtomicFile::readAll(home.path() + "/absent"));
    // A directory path also gives nothing, not an empty string.
    EXPECT_FALSE(AtomicFile::readAll(home.path()));
}

}  // namespace
