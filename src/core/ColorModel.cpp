/*
 * Maps colour names to fixed positions and keeps the service's raw values in those positions.
 * names() and the index enum come from the same macro list, so a name's position in names() equals
 * its index constant; every lookup by name goes through indexOf and drops names it does not know.
 */
#include "core/ColorModel.h"

const std::array<std::string_view, ColorModel::kCount>& ColorModel::names() {
    // A function-local static, built on first call and shared after that.
    static const std::array<std::string_view, kCount> list = {
#define QUILLORA_COLOR_NAME(name, Name) #name,
        QUILLORA_THEME_COLORS(QUILLORA_COLOR_NAME)
#undef QUILLORA_COLOR_NAME
    };
    return list;
}

std::size_t ColorModel::indexOf(std::string_view name) {
    const auto& list = names();
    for (std::size_t i = 0; i < kCount; ++i)
        if (list[i] == name) return i;
    // kCount is the not-found marker, and every caller compares against it before indexing.
    return kCount;
}

std::shared_ptr<ColorModel> ColorModel::colorWithDict(const Value& dict) {
    auto model = std::make_shared<ColorModel>();
    model->initWithDict(dict);
    return model;
}

void ColorModel::initWithDict(const Value& dict) {
    // A later duplicate key, if the dictionary yields one, overwrites the earlier value.
    for (const auto& [key, value] : dict.entries()) setValueForName(key, value);
}

Value ColorModel::valueForName(std::string_view name) const {
    const std::size_t index = indexOf(name);
    return index < kCount ? values_[index] : Value();
}

void ColorModel::setValueForName(std::string_view name, Value value) {
    const std::size_t index = indexOf(name);
    // An unknown name is dropped without error.
    if (index < kCount) values_[index] = std::move(value);
}
