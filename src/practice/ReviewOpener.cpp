#include "practice/ReviewOpener.h"

#include <utility>

#include "platform/foundation/ProcessObjects.h"
#include "practice/RegistryReviewOpener.h"
#include "platform/UsingPlatform.h"

namespace {

struct InstalledReviewOpener {
    std::shared_ptr<ReviewOpener> opener = std::make_shared<RegistryReviewOpener>();
};

}  // namespace

ReviewOpener& ReviewOpener::shared() { return *ProcessObjects::get<InstalledReviewOpener>().opener; }

void ReviewOpener::install(std::shared_ptr<ReviewOpener> opener) {
    if (opener) ProcessObjects::get<InstalledReviewOpener>().opener = std::move(opener);
}
