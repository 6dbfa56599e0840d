/*
 * Gives every host one shared rule, based on mode, live answer and confirmation, for whether a
 * question counts as answered.
 */
#include "practice/QuestionPageHost.h"

#include "practice/AnswerMarking.h"

bool QuestionPageHost::pageIsAnswered(std::size_t q) const {
    if (pageMode() == Mode::Analysis || pageMode() == Mode::NoteDetail) return true;
    if (pageMode() == Mode::Test) return false;
    if (pageLiveAnswer(q).empty()) return false;
    return pageQuestion(q)["type"].intValue() != AnswerMarking::kMultipleChoice || pageIsConfirmed(q);
}
