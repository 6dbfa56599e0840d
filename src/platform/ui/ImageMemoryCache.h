#pragma once
// Decoded pictures by URL, held up to a number of bytes of pixels, the least recently used going first
// when a new one needs the room. A picture larger than the whole cache is not held. Pictures still on
// show stay alive through their views; the cache only decides what it keeps besides.
// Decodes in flight count against the same bytes: a decode takes room for its pixels before it starts
// and gives it back when its picture is delivered, so pictures held and pictures being made stay within
// the one bound however fast they are asked for.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/Image.h"

namespace platform {

class ImageMemoryCache {
public:
    // A dozen full-screen pictures at twice the point size, or one picture at the whole pixel budget.
    static constexpr std::size_t kDefaultCapacityBytes = std::size_t{64} * 1024 * 1024;

    explicit ImageMemoryCache(std::size_t capacityBytes = kDefaultCapacityBytes) : capacity_(capacityBytes) {}

    // The picture of `url`, now the most recently used; null when not held.
    std::shared_ptr<Image> find(const std::string& url);
    // Holds `image` for `url` (replacing an older one), evicting the least recently used as needed.
    void insert(const std::string& url, std::shared_ptr<Image> image);
    void clear();

    // Room for a decode about to start, `bytes` of pixels until release(): true when it fits beside the
    // decodes already in flight, or when none is (a single picture may take more than the whole cache),
    // the least recently used pictures let go to make the room; false when it has to wait for one to end.
    bool reserve(std::size_t bytes);
    // A decode has ended and gives back its room (its picture, if any, is inserted after).
    void release(std::size_t bytes);

    std::size_t usedBytes() const { return used_; }
    std::size_t capacityBytes() const { return capacity_; }
    // What a picture costs here: its pixels and those of its reduced copies.
    static std::size_t costOf(const Image& image);

private:
    struct Entry {
        std::string url;
        std::shared_ptr<Image> image;
        std::size_t bytes;
    };
    void erase(std::list<Entry>::iterator entry);
    // Lets the least recently used pictures go until `bytes` more fit beside those held and in flight.
    void makeRoom(std::size_t bytes);

    std::size_t capacity_;
    std::size_t used_ = 0;
    std::size_t inFlight_ = 0;  // decodes started and not yet delivered
    std::list<Entry> order_;    // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byUrl_;
};

}  // namespace platform
