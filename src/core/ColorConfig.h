#pragma once
// The shared theme: 35 colour slots named as the service names them, filled from a ColorModel.
// A slot is empty until the first model is set; after that every slot holds an opaque colour
// (black for a name the service left out or a text that is not hex).

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "core/ColorModel.h"
#include "platform/foundation/Color.h"
#include "platform/UsingPlatform.h"

class ColorConfig {
public:
    // Created on first use, safe from any thread, kept for the life of the process.
    static ColorConfig& shared();

    std::shared_ptr<ColorModel> colorModel() const { return colorModel_; }
    // Keeps the model and fills all 35 slots from it, in the fixed order.
    void setColorModel(std::shared_ptr<ColorModel> model);

    std::optional<Color> colorForName(std::string_view name) const;

#define QUILLORA_COLOR_CONFIG_ACCESSORS(name, Name)                                                                    \
    std::optional<Color> name() const { return slots_[ColorModel::index_##name]; }                                     \
    void set##Name(std::optional<Color> color) { slots_[ColorModel::index_##name] = color; }
    QUILLORA_THEME_COLORS(QUILLORA_COLOR_CONFIG_ACCESSORS)
#undef QUILLORA_COLOR_CONFIG_ACCESSORS

private:
    std::shared_ptr<ColorModel> colorModel_;
    std::array<std::optional<Color>, ColorModel::kCount> slots_;
};
