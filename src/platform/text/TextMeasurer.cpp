/*
 * Keeps the process-wide measurer in a ProcessObjects slot and makes the Pango one on first use;
 * setShared replaces it, and a null empties the slot so the next shared() makes a fresh default.
 */
#include "platform/text/TextMeasurer.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/text/PangoTextMeasurer.h"

namespace platform {

namespace {

struct SharedMeasurer {
    std::shared_ptr<TextMeasurer> measurer;
};

std::shared_ptr<TextMeasurer>& current() { return ProcessObjects::get<SharedMeasurer>().measurer; }

}  // namespace

const TextMeasurer& TextMeasurer::shared() {
    if (!current()) current() = std::make_shared<PangoTextMeasurer>();
    return *current();
}

void TextMeasurer::setShared(std::shared_ptr<TextMeasurer> measurer) { current() = std::move(measurer); }

}  // namespace platform
