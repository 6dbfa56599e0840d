#include "platform/text/TextMeasurer.h"

#include "platform/text/PangoTextMeasurer.h"

namespace {

std::shared_ptr<TextMeasurer>& current() {
    static std::shared_ptr<TextMeasurer> measurer;
    return measurer;
}

}  // namespace

const TextMeasurer& TextMeasurer::shared() {
    if (!current())
        current() = std::make_shared<PangoTextMeasurer>();
    return *current();
}

void TextMeasurer::setShared(std::shared_ptr<TextMeasurer> measurer) {
    current() = std::move(measurer);
}
