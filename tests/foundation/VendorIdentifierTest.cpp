#include <gtest/gtest.h>

#include <regex>

#include "platform/foundation/VendorIdentifier.h"
#include "platform/UsingPlatform.h"

namespace {

// Checks that uuidString() has the uppercase version-4 UUID form and returns the same text on each
// call, while makeUUID() gives a new identifier each time.
TEST(VendorIdentifierTest, IsAnUppercaseVersion4UuidStableForTheProcess) {
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    const std::string& identifier = VendorIdentifier::uuidString();
    EXPECT_TRUE(std::regex_match(identifier, form)) << identifier;
    EXPECT_EQ(VendorIdentifier::uuidString(), identifier);

    std::string fresh = VendorIdentifier::makeUUID();
    EXPECT_TRUE(std::regex_match(fresh, form)) << fresh;
    EXPECT_NE(fresh, VendorIdentifier::makeUUID());
}

}  // namespace
