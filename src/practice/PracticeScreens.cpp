#include "practice/PracticeScreens.h"

#include "core/PlaceholderViewController.h"
#include "core/ScreenRegistry.h"
#include "practice/ExerciseStarter.h"
#include "practice/YDCSViewController.h"

void registerPracticeScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen(ExerciseStarter::kScreenName,
                            [](const Value& inputs) { return YDCSViewController::create(inputs); });
    for (const char* name : {"WriteNotesVC", "AllNotesVC", "CorrectionVC"}) {
        registry.registerScreen(
            name, [name](const Value& inputs) { return std::make_shared<PlaceholderViewController>(name, inputs); });
    }
    ExerciseStarter::registerActions();
}
