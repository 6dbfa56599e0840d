#include "platform/foundation/ProcessObjects.h"

#include <cstdlib>

namespace platform {

namespace {
// Objects that keep asking for each other while they end would never let clear() finish.
constexpr int kMostEndings = 100000;
}  // namespace

std::vector<void (*)()>& ProcessObjects::endings() {
    static auto* list = new std::vector<void (*)()>;  // never destroyed: the objects live as long as the process
    return *list;
}

void ProcessObjects::clear() {
    auto& list = endings();
    for (int ended = 0; !list.empty(); ++ended) {
        if (ended == kMostEndings) std::abort();
        auto end = list.back();
        list.pop_back();
        end();
    }
}

}  // namespace platform
