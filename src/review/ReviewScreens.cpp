#include "review/ReviewScreens.h"

#include <memory>

#include "core/ScreenRegistry.h"
#include "review/MyCollectVC.h"
#include "review/MyWrongQuestVC.h"
#include "review/ReviewScreenOpener.h"
#include "platform/UsingPlatform.h"

namespace {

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
    ReviewOpener::install(std::make_shared<ReviewScreenOpener>());
}
