/*
 * Registers the practice screen's factory under ExerciseStarter's screen name, then
 * ExerciseStarter's actions.
 */
#include "practice/PracticeScreens.h"

#include "core/ScreenRegistry.h"
#include "practice/ExerciseStarter.h"
#include "practice/YDCSViewController.h"

void registerPracticeScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen(ExerciseStarter::kScreenName,
                            [](const Value& inputs) { return YDCSViewController::create(inputs); });
    ExerciseStarter::registerActions();
}
