/*
 * Builds one project's figures by walking the questions of each of the project's papers, as
 * SampleSuiteDraw::paperQuestions gives them, against the answer history. Each paper yields one
 * suite entry. Along the way, wrong questions are counted by state, both overall and under the
 * chapter each question climbs to. Counts are three-slot arrays in kStates order, and withShares
 * turns them into whole percentages of their own total.
 */
#include "SampleProjectFigures.h"

#include <array>
#include <map>

#include "SampleAnswerHistory.h"
#include "SampleSuiteDraw.h"

namespace {

using Counts = std::array<long long, 3>;

// Integer division truncates: 1 of 3 gives 33 and 2 of 3 gives 66. A whole of 0 gives 0, so an
// empty count never divides by zero.
long long percent(long long part, long long whole) { return whole > 0 ? part * 100 / whole : 0; }

// The states of a wrong question in the order the lists give them: to go, about to go, gone.
constexpr std::array<const char*, 3> kStates = {"2", "1", "0"};

long long sum(const Counts& counts) { return counts[0] + counts[1] + counts[2]; }

// Each share is taken of the sum of all three states, so truncation can leave the shares short of
// 100: counts {1,1,1} give 33, 33 and 33.
Value withShares(Value figures, const Counts& counts) {
    figures.set("wro_tr", percent(counts[0], sum(counts)));
    figures.set("wro_kr", percent(counts[1], sum(counts)));
    figures.set("wro_cr", percent(counts[2], sum(counts)));
    return figures;
}

// A chapter's entry: its title is the point's n, and its total is the number of its counted wrong
// questions.
Value pool(const SampleQuestionBank::Point& chapter, const Counts& counts) {
    return withShares(Value::dictionary({{"id", chapter.id}, {"title", chapter.n}, {"total", sum(counts)}}), counts);
}

Value wrongList(const Counts& counts, Value pools) {
    return withShares(
        Value::dictionary({{"wro_t", counts[0]}, {"wro_k", counts[1]}, {"wro_c", counts[2]}, {"wrongs", pools}}),
        counts);
}

}  // namespace

SampleProjectFigures::SampleProjectFigures(const SampleQuestionBank& bank, const SampleAnswerHistory& history)
    : bank_(bank), history_(history) {}

// The pointers point into the bank's own vector and stay valid only while the bank does.
std::vector<const SampleQuestionBank::Paper*> SampleProjectFigures::papersOf(long long project) const {
    std::vector<const SampleQuestionBank::Paper*> papers;
    for (const SampleQuestionBank::Paper& paper : bank_.papers())
        if (paper.project == project) papers.push_back(&paper);
    return papers;
}

// Climbs parent links to the point whose parent is 0. The result is null for an unknown question
// or for a parent id the bank does not hold.
const SampleQuestionBank::Point* SampleProjectFigures::chapterOf(long long qid) const {
    const SampleQuestionBank::Question* question = bank_.question(qid);
    const SampleQuestionBank::Point* point = question ? bank_.point(question->point) : nullptr;
    while (point && point->parent != 0) point = bank_.point(point->parent);
    return point;
}

// A question is counted once per paper it appears in, so one that two of the project's papers
// share adds twice to exe_num and to the wrong counts.
Value SampleProjectFigures::info(long long project, const std::string& expiry) const {
    long long practised = 0;
    Value suites = Value::array();
    Counts counts{};
    std::map<long long, Counts> byChapter;
    for (const SampleQuestionBank::Paper* paper : papersOf(project)) {
        const std::vector<long long> qids = SampleSuiteDraw::paperQuestions(bank_, *paper);
        suites.append(suite(*paper, qids));
        for (long long qid : qids) {
            practised += history_.isPractised(qid) ? 1 : 0;
            const std::optional<std::string> state = history_.wrongState(qid);
            const SampleQuestionBank::Point* chapter = chapterOf(qid);
            // A state matches at most one slot. A state other than "2", "1" or "0", or a question
            // without a chapter, adds nothing. For example, state "1" raises counts[1] and
            // byChapter[chapter][1].
            for (std::size_t i = 0; state && chapter && i < kStates.size(); ++i) {
                if (*state != kStates[i]) continue;
                ++counts[i];
                ++byChapter[chapter->id][i];
            }
        }
    }
    // Walking the bank's points, rather than the map, lists chapters in bank order and skips
    // chapters with nothing counted.
    Value pools = Value::array();
    for (const SampleQuestionBank::Point& point : bank_.points())
        if (const auto found = byChapter.find(point.id); found != byChapter.end())
            pools.append(pool(point, found->second));
    return Value::dictionary(
        {{"exe_num", practised}, {"expiry", expiry}, {"suit_list", suites}, {"wrong_list", wrongList(counts, pools)}});
}

// For example, a paper of 4 questions with 3 practised, 2 ever wrong and 1 of those latest right
// gives exe_r 75 and wro_r 50. With no question ever wrong, wro_r is "" rather than 0.
Value SampleProjectFigures::suite(const SampleQuestionBank::Paper& paper, const std::vector<long long>& qids) const {
    long long practised = 0;
    long long wrong = 0;
    long long mended = 0;
    for (long long qid : qids) {
        practised += history_.isPractised(qid) ? 1 : 0;
        if (!history_.wasEverWrong(qid)) continue;
        ++wrong;
        mended += history_.isLatestRight(qid) ? 1 : 0;
    }
    return Value::dictionary({{"id", paper.id},
                              {"title", paper.title},
                              {"exe_r", percent(practised, static_cast<long long>(qids.size()))},
                              {"wro_r", wrong > 0 ? Value(percent(mended, wrong)) : Value("")}});
}
