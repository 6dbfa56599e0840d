/*
 * Keeps the least-recently-used bookkeeping in three pieces that must agree: order_ holds the
 * entries most recent first, byUrl_ maps each URL to its node in that list, and used_ sums the
 * entries' costs. insert, reserve and makeRoom evict from the list's back while held bytes plus
 * in-flight reservations exceed capacity_. erase removes one entry from all three together.
 */
#include "platform/ui/ImageMemoryCache.h"

#include <algorithm>

namespace platform {

// Four bytes a pixel for the picture and each halving: a 2048 × 2048 picture with 1024 and 512
// levels costs 16 + 4 + 1 = 21 MiB.
std::size_t ImageMemoryCache::costOf(const Image& image) {
    const auto bytes = [](int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    };
    std::size_t cost = bytes(image.pixelWidth(), image.pixelHeight());
    for (const Image::Level& level : image.reducedLevels()) cost += bytes(level.width, level.height);
    return cost;
}

std::shared_ptr<Image> ImageMemoryCache::find(const std::string& url) {
    const auto found = byUrl_.find(url);
    if (found == byUrl_.end()) return nullptr;
    // splice moves the node to the front without invalidating the iterator byUrl_ keeps.
    order_.splice(order_.begin(), order_, found->second);
    return found->second->image;
}

void ImageMemoryCache::insert(const std::string& url, std::shared_ptr<Image> image) {
    // The older entry goes first, even when the new image is null or too large to hold, so such an
    // insert forgets the URL.
    if (const auto found = byUrl_.find(url); found != byUrl_.end()) erase(found->second);
    if (!image) return;
    const std::size_t bytes = costOf(*image);
    // Larger than the cache, or than what the decodes in flight leave of it: shown, not held, and
    // pushing nothing out.
    if (inFlight_ + bytes > capacity_) return;
    makeRoom(bytes);
    order_.push_front(Entry{url, std::move(image), bytes});
    byUrl_[url] = order_.begin();
    used_ += bytes;
}

void ImageMemoryCache::clear() {
    order_.clear();
    byUrl_.clear();
    used_ = 0;
}

bool ImageMemoryCache::reserve(std::size_t bytes) {
    // With nothing in flight any reservation is granted, even one beyond capacity, so a single
    // oversized decode can always start.
    if (inFlight_ > 0 && inFlight_ + bytes > capacity_) return false;
    inFlight_ += bytes;
    // Evicts held pictures until they fit beside the new in-flight total.
    makeRoom(0);
    return true;
}

// Clamped so a release larger than what is reserved cannot wrap the unsigned count.
void ImageMemoryCache::release(std::size_t bytes) { inFlight_ -= std::min(bytes, inFlight_); }

void ImageMemoryCache::makeRoom(std::size_t bytes) {
    while (!order_.empty() && used_ + inFlight_ + bytes > capacity_) erase(std::prev(order_.end()));
}

void ImageMemoryCache::erase(std::list<Entry>::iterator entry) {
    used_ -= entry->bytes;
    byUrl_.erase(entry->url);
    order_.erase(entry);
}

}  // namespace platform
