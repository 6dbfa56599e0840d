/*
 * Stores the first responder as a weak pointer inside a process-wide object, so reading it gives
 * null once the view is gone, and setting or clearing it never keeps a view alive.
 */
#include "platform/ui/Responder.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/View.h"

namespace platform {

namespace {
struct FirstResponder {
    std::weak_ptr<View> view;
};

std::weak_ptr<View>& current() { return ProcessObjects::get<FirstResponder>().view; }
}  // namespace

std::shared_ptr<View> Responder::firstResponder() { return current().lock(); }

void Responder::setFirstResponder(const std::shared_ptr<View>& view) { current() = view; }

void Responder::clear() { current().reset(); }

}  // namespace platform
