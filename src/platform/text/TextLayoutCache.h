#pragma once
// One text layout kept with what it was made from, so a view paints every frame from the layout of its
// last change instead of laying its text out again. Main thread only, as TextLayout.
#include <cstdint>
#include <memory>

#include "platform/foundation/Color.h"
#include "platform/text/TextLayout.h"

namespace platform {

class TextLayoutCache {
public:
    // What a layout was made from: the owner's text version (changed by every change of its text or
    // font), the options and the colour baked into attributed text.
    struct Key {
        std::uint64_t textVersion = 0;
        TextLayoutOptions options;
        Color color;
        bool operator==(const Key&) const = default;
    };

    // The kept layout when `key` is the one it was made from; otherwise the one `make()` returns, kept.
    template <class Make>
    const TextLayout& layout(const Key& key, Make make) {
        if (!layout_ || !(key_ == key)) {
            layout_.reset();
            layout_ = std::make_shared<const TextLayout>(make());
            key_ = key;
        }
        return *layout_;
    }

private:
    friend class TextLayoutCacheTestApi;

    Key key_;
    std::shared_ptr<const TextLayout> layout_;
};

}  // namespace platform
