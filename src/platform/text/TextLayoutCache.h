#pragma once
// One text layout kept with what it was made from, so a view paints every frame from the layout of its
// last change instead of laying its text out again. Main thread only, as TextLayout.
#include <cstddef>
#include <cstdint>
#include <optional>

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
            layout_.emplace(make());
            key_ = key;
            ++layoutsMade_;
        }
        return *layout_;
    }

    // The kept layout; null before the first.
    const TextLayout* kept() const { return layout_ ? &*layout_ : nullptr; }
    // How many layouts it has made: one per change of what it paints.
    std::size_t layoutsMade() const { return layoutsMade_; }

private:
    Key key_;
    std::optional<TextLayout> layout_;
    std::size_t layoutsMade_ = 0;
};

}  // namespace platform
