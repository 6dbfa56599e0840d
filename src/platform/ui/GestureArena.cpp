/*
 * Keeps weak references to the recognizers of one touch sequence and skips duplicates. When one
 * recognizes, every other live member is told it lost before on_recognized runs.
 */
#include "platform/ui/GestureArena.h"

#include "platform/ui/GestureRecognizer.h"

namespace platform {

void GestureArena::add(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (recognizer && !contains(*recognizer)) members_.push_back(recognizer);
}

bool GestureArena::contains(const GestureRecognizer& recognizer) const {
    for (const auto& weak : members_)
        if (weak.lock().get() == &recognizer) return true;
    return false;
}

void GestureArena::recognized(GestureRecognizer& winner) {
    // Loops over a copy, because failing a loser can resolve its waiters and so re-enter this
    // arena.
    auto members = members_;
    for (const auto& weak : members) {
        auto member = weak.lock();
        if (member && member.get() != &winner) member->loseTo(winner);
    }
    if (on_recognized) on_recognized(winner);
}

}  // namespace platform
