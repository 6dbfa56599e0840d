/*
 * Turns the suite's resume position into a position within its group by way of PracticePages. It
 * then replays every stored answer of the groups up to that group. Every group contributes to the
 * suite-wide records and right numbers. Only the resumed group fills the per-group answers,
 * confirmations and right numbers that PracticeSession::openGroup loads.
 */
#include "practice/PracticeResume.h"

#include "practice/AnswerMarking.h"
#include "practice/AnswerModel.h"
#include "practice/PracticePages.h"

std::optional<ResumeState> PracticeResume::build(const SuiteReply& suite) {
    const std::optional<SuiteReply::Position> position = suite.resumePosition();
    if (!position) return std::nullopt;
    const std::optional<std::size_t> shown =
        PracticePages(suite.infos(position->group)).questionOf(position->info, position->question);
    if (!shown) return std::nullopt;

    ResumeState state;
    state.position = *position;
    state.question = *shown;
    for (std::size_t g = 0; g <= position->group; ++g) {
        const bool current = g == position->group;
        const Value questions = suite.questionsOfGroup(g);
        for (std::size_t q = 0; q < questions.count(); ++q) {
            const Value question = questions[q];
            const Value answer = question["answer"];
            // A blank stored answer means the question was never answered and leaves no record.
            if (answer.isBlank()) continue;
            const Value record = AnswerModel::record(question["no"], answer.serverText());
            const bool right = AnswerMarking::isRight(question, answer);
            state.totalAnswers.append(record);
            if (right) state.allRight.append(question["no"]);
            if (!current) continue;
            state.currentAnswers.append(record);
            // Answers are keyed by `q`, the index in questionsOfGroup. They are stored in live
            // form, the form tapRow builds.
            state.answers[q] = AnswerModel::liveForm(record["answer"].serverText());
            if (right) state.currentRight.append(question["no"]);
            // A stored multiple-choice answer counts as confirmed, so isAnswered treats it as
            // final.
            if (question["type"].intValue() == AnswerMarking::kMultipleChoice) state.confirmed.insert(q);
        }
    }
    return state;
}
