#pragma once
// What tests read of a label's kept layout: the layout, and each new one the cache makes.
//
//   TextLayoutCacheTestApi::Made made(label->paintedLayout());
//   Painter().paint(*label);
//   made.look();          // true when that paint made a layout
//   made.count();         // layouts made at the looks so far

#include <cstddef>
#include <memory>

#include "platform/text/TextLayoutCache.h"

namespace platform {

class TextLayoutCacheTestApi {
public:
    // The kept layout; null before the first.
    static const TextLayout* kept(const TextLayoutCache& cache) { return held(cache).get(); }

    // The layouts a cache makes, seen by looking after each step that may make one (a paint makes one at
    // most). It holds the layout it saw last, so that a new one is always another object.
    class Made {
    public:
        explicit Made(const TextLayoutCache& cache) : cache_(cache), seen_(held(cache)) {}

        // Whether the cache made a layout since the last look.
        bool look() {
            if (held(cache_) == seen_) return false;
            seen_ = held(cache_);
            ++count_;
            return true;
        }
        std::size_t count() const { return count_; }

    private:
        const TextLayoutCache& cache_;
        std::shared_ptr<const TextLayout> seen_;
        std::size_t count_ = 0;
    };

private:
    static const std::shared_ptr<const TextLayout>& held(const TextLayoutCache& cache) { return cache.layout_; }
};

}  // namespace platform
