#pragma once
// The theme colours as the service sends them: 35 hex texts under style -> color, one per name.

#include <array>
#include <memory>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

// The 35 colour names in their fixed order: backgrounds, accents, state colours, light state colours,
// text colours. X(name, Name) is expanded once per colour; Name is the setter's spelling.
// clang-format off
#define QUILLORA_THEME_COLORS(X)                                                                              \
    X(bgcolor_1, Bgcolor_1) X(bgcolor_2, Bgcolor_2) X(bgcolor_3, Bgcolor_3) X(bgcolor_4, Bgcolor_4)             \
    X(bgcolor_5, Bgcolor_5) X(bgcolor_6, Bgcolor_6) X(bgcolor_7, Bgcolor_7) X(bgcolor_8, Bgcolor_8)             \
    X(color_1, Color_1) X(color_2, Color_2) X(color_3, Color_3) X(color_4, Color_4) X(color_5, Color_5)         \
    X(color_6, Color_6) X(color_7, Color_7) X(color_8, Color_8)                                                 \
    X(color_101, Color_101) X(color_102, Color_102) X(color_103, Color_103)                                     \
    X(color_101_1, Color_101_1) X(color_102_1, Color_102_1) X(color_103_1, Color_103_1)                         \
    X(fontcolor_1, Fontcolor_1) X(fontcolor_2, Fontcolor_2) X(fontcolor_3, Fontcolor_3)                         \
    X(fontcolor_4, Fontcolor_4) X(fontcolor_5, Fontcolor_5) X(fontcolor_6, Fontcolor_6)                         \
    X(fontcolor_7, Fontcolor_7) X(fontcolor_8, Fontcolor_8) X(fontcolor_9, Fontcolor_9)                         \
    X(fontcolor_10, Fontcolor_10) X(fontcolor_11, Fontcolor_11) X(fontcolor_12, Fontcolor_12)                   \
    X(fontcolor_13, Fontcolor_13)
// clang-format on

class ColorModel {
public:
    static constexpr std::size_t kCount = 35;
    // Positions in names(): index_bgcolor_1 ... index_fontcolor_13.
    enum : std::size_t {
#define QUILLORA_COLOR_INDEX(name, Name) index_##name,
        QUILLORA_THEME_COLORS(QUILLORA_COLOR_INDEX)
#undef QUILLORA_COLOR_INDEX
    };
    // The names in their fixed order.
    static const std::array<std::string_view, kCount>& names();
    // Index of a name in names(), or kCount when it is none of them.
    static std::size_t indexOf(std::string_view name);

    static std::shared_ptr<ColorModel> colorWithDict(const Value& dict);
    // Takes every key of the dictionary that is a colour name; other keys are ignored.
    void initWithDict(const Value& dict);

    // The server's text for a name (missing when it sent none, or for an unknown name).
    Value valueForName(std::string_view name) const;
    void setValueForName(std::string_view name, Value value);

#define QUILLORA_COLOR_MODEL_ACCESSORS(name, Name)                                                                     \
    Value name() const { return values_[index_##name]; }                                                               \
    void set##Name(Value value) { values_[index_##name] = std::move(value); }
    QUILLORA_THEME_COLORS(QUILLORA_COLOR_MODEL_ACCESSORS)
#undef QUILLORA_COLOR_MODEL_ACCESSORS

private:
    std::array<Value, kCount> values_;
};
