/*
 * Turns the colour model's hex texts into parsed colours, one slot per theme name, so readers of
 * the shared config never parse text themselves.
 */
#include "core/ColorConfig.h"

#include "core/HexColor.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/UsingPlatform.h"

ColorConfig& ColorConfig::shared() { return ProcessObjects::get<ColorConfig>(); }

void ColorConfig::setColorModel(std::shared_ptr<ColorModel> model) {
    colorModel_ = std::move(model);
    const auto& names = ColorModel::names();
    for (std::size_t i = 0; i < ColorModel::kCount; ++i) {
        // A null model is read as a missing value for every name, so every slot is still
        // overwritten.
        const Value text = colorModel_ ? colorModel_->valueForName(names[i]) : Value();
        slots_[i] = HexColor::parse(text.serverText());
    }
}

std::optional<Color> ColorConfig::colorForName(std::string_view name) const {
    const std::size_t index = ColorModel::indexOf(name);
    // An unknown name gets indexOf's kCount and so an empty result, not an out-of-range read.
    return index < ColorModel::kCount ? slots_[index] : std::nullopt;
}
