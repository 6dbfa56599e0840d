/*
 * Holds the general and selection pasteboards in two function-local statics, each null until its
 * setter installs one.
 */
#include "platform/ui/Pasteboard.h"

namespace platform {

namespace {

std::shared_ptr<Pasteboard>& generalSlot() {
    static std::shared_ptr<Pasteboard> pasteboard;
    return pasteboard;
}

std::shared_ptr<Pasteboard>& selectionSlot() {
    static std::shared_ptr<Pasteboard> pasteboard;
    return pasteboard;
}

}  // namespace

// Returns a copy of the shared pointer, so replacing the slot later leaves a pasteboard already
// handed out alive.
std::shared_ptr<Pasteboard> Pasteboard::general() { return generalSlot(); }

void Pasteboard::setGeneral(std::shared_ptr<Pasteboard> pasteboard) { generalSlot() = std::move(pasteboard); }

std::shared_ptr<Pasteboard> Pasteboard::selection() { return selectionSlot(); }

void Pasteboard::setSelection(std::shared_ptr<Pasteboard> pasteboard) { selectionSlot() = std::move(pasteboard); }

}  // namespace platform
