#pragma once
// How home and the catalogue reach practice: always through the practice starter (ExerciseStarter), with
// the indicator over the screen's tab bar and leaving practice back to the navigation root.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ViewController;
}

class PracticeOpener {
public:
    // A new suite: create_exercise_suit with {exercises_type: type, exercises_option: "[pointId]"}.
    static void startExercise(const std::shared_ptr<ViewController>& screen, const std::string& type,
                              const std::string& pointId);
    // A banner command: `function` with `params`. A resume (get_exercise_suit) reply goes to the starter's
    // resume, which checks its position; any other function's reply is a new suite.
    static void callSuite(const std::shared_ptr<ViewController>& screen, const std::string& function,
                          const Value& params, bool resume);
};
