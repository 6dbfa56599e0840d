#pragma once
// Rebuilds the answer state of an unfinished suite from its `get_exercise_suit` reply: every question of
// groups 0 to `last_group` with an earlier `answer` counts as answered (final), marked by
// AnswerMarking::isRight; later groups are not looked at.
#include <optional>

#include "practice/ResumeState.h"
#include "practice/SuiteReply.h"

class PracticeResume {
public:
    // Nothing for an empty suite or a resume position that points at no question: the opener refuses it
    // like an empty suite.
    static std::optional<ResumeState> build(const SuiteReply& suite);
};
