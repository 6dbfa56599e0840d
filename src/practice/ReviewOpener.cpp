/*
 * Keeps the installed opener in a per-process object that starts as an opener returning null for
 * every screen. Because of this, shared() always has an opener to return, and it opens nothing
 * until one is installed.
 */
#include "practice/ReviewOpener.h"

#include <utility>

#include "platform/foundation/ProcessObjects.h"
#include "platform/UsingPlatform.h"

namespace {

class NoReviewOpener : public ReviewOpener {
public:
    std::shared_ptr<ViewController> practiceReport(const PracticeHandIn&) override { return nullptr; }
    std::shared_ptr<ViewController> testReport(const TestHandIn&) override { return nullptr; }
    std::shared_ptr<ViewController> answerAnalysis(const AnalysisRequest&) override { return nullptr; }
};

struct InstalledReviewOpener {
    std::shared_ptr<ReviewOpener> opener = std::make_shared<NoReviewOpener>();
};

}  // namespace

ReviewOpener& ReviewOpener::shared() { return *ProcessObjects::get<InstalledReviewOpener>().opener; }

void ReviewOpener::install(std::shared_ptr<ReviewOpener> opener) {
    // A null opener is ignored, and whichever opener was installed before stays in place.
    if (opener) ProcessObjects::get<InstalledReviewOpener>().opener = std::move(opener);
}
