#pragma once
// The answer state of a suite the user left unfinished, rebuilt from its `get_exercise_suit` reply
// (PracticeResume): what the practice session adopts to reopen the suite where the user stopped.
// Questions of the resumed group are addressed by their position in the group (`no_g` − 1).
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "platform/foundation/Value.h"
#include "practice/SuiteReply.h"
#include "platform/UsingPlatform.h"

struct ResumeState {
    SuiteReply::Position position;
    // Position in the group of the question to show first (the counter shows it plus 1).
    std::size_t question = 0;
    Value totalAnswers = Value::array();         // records of every answered question of groups 0 to position.group
    Value currentAnswers = Value::array();       // the records of group position.group
    Value allRight = Value::array();             // `no` of the questions answered right in groups 0 to position.group
    Value currentRight = Value::array();         // those of group position.group
    std::map<std::size_t, std::string> answers;  // live form ("、"), by position in the resumed group
    std::set<std::size_t> confirmed;             // answered multiple-choice questions of the resumed group
};
