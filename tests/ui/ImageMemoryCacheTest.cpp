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

}  // namespace
