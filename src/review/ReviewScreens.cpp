/*
 * Registers the review screens with the shared screen registry under each screen's kScreenName,
 * and installs the report opener. registerReviewScreens must run before anything opens these names
 * or reaches ReviewOpener. The three books come from one template that ignores its inputs; the
 * note editor, correction and all-notes screens are built from their inputs.
 */
#include "review/ReviewScreens.h"

#include <memory>

#include "core/ScreenRegistry.h"
#include "review/AllNotesVC.h"
#include "review/CorrectionVC.h"
#include "review/MyCollectVC.h"
#include "review/MyNotesVC.h"
#include "review/MyWrongQuestVC.h"
#include "review/ReviewScreenOpener.h"
#include "review/WriteNotesVC.h"
#include "platform/UsingPlatform.h"

namespace {

// Each registered factory makes a fresh screen for every open, ignores the Value it receives, and
// hides the bottom bar before handing the screen back as a plain ViewController.
template <typename Screen>
void registerBook(ScreenRegistry& registry) {
    registry.registerScreen(Screen::kScreenName, [](const Value&) {
        auto screen = std::make_shared<Screen>();
        screen->setHidesBottomBarWhenPushed(true);
        return std::static_pointer_cast<ViewController>(screen);
    });
}

}  // namespace

void registerReviewScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registerBook<MyWrongQuestVC>(registry);
    registerBook<MyCollectVC>(registry);
    registerBook<MyNotesVC>(registry);
    // The note editor's factory takes ScreenInputs rather than a Value, because it needs the
    // "noteBlock" callback as well as the values.
    registry.registerScreen(
        WriteNotesVC::kScreenName,
        [](const ScreenInputs& inputs) -> std::shared_ptr<ViewController> { return WriteNotesVC::create(inputs); });
    registry.registerScreen(CorrectionVC::kScreenName, [](const Value& inputs) -> std::shared_ptr<ViewController> {
        return CorrectionVC::create(inputs);
    });
    registry.registerScreen(AllNotesVC::kScreenName, [](const Value& inputs) -> std::shared_ptr<ViewController> {
        return AllNotesVC::create(inputs);
    });
    // The opener is one shared instance; the practice screens reach the reports and the analysis
    // pager only through it.
    ReviewOpener::install(std::make_shared<ReviewScreenOpener>());
}
