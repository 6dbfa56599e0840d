#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/UsingPlatform.h"

namespace {

// A picture costing width × 4 bytes.
std::shared_ptr<Image> costing(int width) { return std::make_shared<Image>(width, 1); }

TEST(ImageMemoryCacheTest, HoldsUpToItsBytesAndEvictsTheLeastRecentlyUsed) {
    ImageMemoryCache cache(100);
    auto a = costing(10), b = costing(10);
    cache.insert("a", a);
    cache.insert("b", b);
    EXPECT_EQ(cache.usedBytes(), 80u);
    EXPECT_EQ(cache.find("a"), a);  // a is now the most recent: b goes first

    cache.insert("c", costing(6));
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_EQ(cache.find("a"), a);
    EXPECT_EQ(cache.usedBytes(), 64u);

    // Replacing a URL's picture counts the new one only.
    cache.insert("a", costing(1));
    EXPECT_EQ(cache.usedBytes(), 28u);
    // A picture larger than the whole cache is not held and pushes nothing out.
    cache.insert("huge", costing(26));
    EXPECT_EQ(cache.find("huge"), nullptr);
    EXPECT_EQ(cache.usedBytes(), 28u);
    // One that needs all the room takes it.
    cache.insert("whole", costing(25));
    EXPECT_NE(cache.find("whole"), nullptr);
    EXPECT_EQ(cache.find("c"), nullptr);
    EXPECT_EQ(cache.usedBytes(), 100u);
}

TEST(ImageMemoryCacheTest, APicturesReducedCopiesCountWithIt) {
    auto large = std::make_shared<Image>(2048, 1024);
    large->makeReducedLevels();  // 1024 × 512, then 512 × 256
    const std::size_t full = std::size_t{2048} * 1024 * 4;
    const std::size_t copies = (std::size_t{1024} * 512 + std::size_t{512} * 256) * 4;
    EXPECT_EQ(ImageMemoryCache::costOf(*large), full + copies);

    ImageMemoryCache cache(full + copies - 1);
    cache.insert("large", large);
    EXPECT_EQ(cache.find("large"), nullptr);
    cache.insert("small", costing(10));
    EXPECT_EQ(cache.usedBytes(), 40u);
}

// Decodes in flight take their room before they start: pictures held make way, and a decode that does
// not fit beside those in flight waits, unless none is in flight.
TEST(ImageMemoryCacheTest, DecodesInFlightCountAgainstTheSameBytes) {
    ImageMemoryCache cache(100);
    auto a = costing(10), b = costing(10);
    cache.insert("a", a);
    cache.insert("b", b);
    cache.find("a");  // b is the least recently used

    ASSERT_TRUE(cache.reserve(30));
    EXPECT_EQ(cache.find("b"), nullptr) << "let go to make room";
    EXPECT_EQ(cache.find("a"), a);
    EXPECT_TRUE(cache.reserve(60));
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_FALSE(cache.reserve(20)) << "90 in flight: waits";
    // A picture delivered meanwhile is held only within what the decodes in flight leave.
    cache.insert("small", costing(2));
    EXPECT_NE(cache.find("small"), nullptr);
    cache.insert("large", costing(5));
    EXPECT_EQ(cache.find("large"), nullptr);
    EXPECT_EQ(cache.usedBytes(), 8u);

    cache.release(60);
    EXPECT_TRUE(cache.reserve(20));
    cache.release(30);
    cache.release(20);
    // Alone, a decode larger than the whole cache still starts, and holds everything else out meanwhile.
    EXPECT_TRUE(cache.reserve(250));
    EXPECT_EQ(cache.usedBytes(), 0u);
    EXPECT_FALSE(cache.reserve(1));
    cache.release(250);
    EXPECT_TRUE(cache.reserve(1));
}

}  // namespace
