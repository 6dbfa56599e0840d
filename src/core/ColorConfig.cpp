#include "core/ColorConfig.h"

#include "core/AppUtils.h"

ColorConfig& ColorConfig::shared() {
    static ColorConfig* theme = new ColorConfig;  // never destroyed: views may read it during exit
    return *theme;
}

void ColorConfig::setColorModel(std::shared_ptr<ColorModel> model) {
    colorModel_ = std::move(model);
    const auto& names = ColorModel::names();
    for (std::size_t i = 0; i < ColorModel::kCount; ++i) {
        const Value text = colorModel_ ? colorModel_->valueForName(names[i]) : Value();
        slots_[i] = AppUtils::callColorFromHexRGB(text);
    }
}

std::optional<Color> ColorConfig::colorForName(std::string_view name) const {
    const std::size_t index = ColorModel::indexOf(name);
    return index < ColorModel::kCount ? slots_[index] : std::nullopt;
}

void ColorConfig::reset() {
    colorModel_.reset();
    slots_.fill(std::nullopt);
}
