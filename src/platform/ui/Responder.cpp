#include "platform/ui/Responder.h"

#include "platform/ui/View.h"

namespace {
std::weak_ptr<View>& current() {
    static std::weak_ptr<View> view;
    return view;
}
}  // namespace

std::shared_ptr<View> Responder::firstResponder() { return current().lock(); }

void Responder::setFirstResponder(const std::shared_ptr<View>& view) { current() = view; }

void Responder::clear() { current().reset(); }
