// The sample service's command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sample-service/SampleServiceOptions.h"

namespace {

// A parse with no arguments succeeds with the defaults: port 0, the database file
// sample-service.db and a storage quota of 256 MiB, that is 268435456 bytes.
TEST(SampleServiceOptionsTest, ReadsPortAndDatabase) {
    const auto defaults = SampleServiceOptions::parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->port, 0) << "a free port unless told";
    EXPECT_EQ(defaults.options->databasePath, "sample-service.db");

    // Flags may come in any order; here the database path is given before the port.
    const auto given = SampleServiceOptions::parse({"--db", "/tmp/s.db", "--port", "8081"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->port, 8081);
    EXPECT_EQ(given.options->databasePath, "/tmp/s.db");

    EXPECT_EQ(defaults.options->storageQuota, std::size_t{256} * 1024 * 1024);
    // The quota is read as a plain count of bytes, so 1048576 is 1 MiB.
    EXPECT_EQ(SampleServiceOptions::parse({"--storage-quota", "1048576"}).options->storageQuota, std::size_t{1048576});
}

TEST(SampleServiceOptionsTest, RefusesBadValues) {
    // The test expects each of these to be refused: a flag with no value, an empty value, a port
    // below 0 or above 65535, trailing non-digits, an unknown flag, and a negative quota or one
    // with a unit suffix.
    const std::vector<std::vector<std::string>> cases = {
        {"--port"},
        {"--port", "-1"},
        {"--port", "65536"},
        {"--port", "80x"},
        {"--port", ""},
        {"--db"},
        {"--db", ""},
        {"--verbose"},
        {"--storage-quota", ""},
        {"--storage-quota", "-1"},
        {"--storage-quota", "1M"},
    };
    for (const auto& arguments : cases) {
        const auto parsed = SampleServiceOptions::parse(arguments);
        EXPECT_FALSE(parsed.options) << arguments.front();
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(SampleServiceOptionsTest, ReadsTheStorageAccessKeyAsAPair) {
    const auto given = SampleServiceOptions::parse({"--storage-key-id", "id1", "--storage-key-secret", "s3cret"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->storageKeyId, "id1");
    EXPECT_EQ(given.options->storageKeySecret, "s3cret");
    EXPECT_TRUE(SampleServiceOptions::parse({}).options->storageKeyId.empty()) << "no key unless told";

    // The key id and secret only count as a pair: either alone, a missing value or an empty id is
    // refused.
    const std::vector<std::vector<std::string>> cases = {
        {"--storage-key-id", "id1"},
        {"--storage-key-secret", "s3cret"},
        {"--storage-key-id"},
        {"--storage-key-id", "", "--storage-key-secret", "s3cret"},
    };
    for (const auto& arguments : cases) {
        const auto parsed = SampleServiceOptions::parse(arguments);
        // Three of these cases start with the same flag, so the argument count (2, 1 or 4) tells
        // them apart in a failure.
        EXPECT_FALSE(parsed.options) << arguments.size() << " arguments from " << arguments.front();
        EXPECT_FALSE(parsed.error.empty());
    }
}

}  // namespace
