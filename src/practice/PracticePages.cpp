/*
 * Flattens a group's infos into pages, each of which holds a contiguous range of one shared
 * questions array, kept in the group's order. Every lookup is a linear scan over the pages.
 */
#include "practice/PracticePages.h"

#include "practice/SuiteReply.h"

PracticePages::PracticePages(const Value& infos) {
    // `i` is the info's index in the group. Skipped infos leave gaps, so page index and info index
    // can differ.
    for (std::size_t i = 0; i < infos.count(); ++i) {
        const Value info = infos[i];
        const Value shown = SuiteReply::questionsOfInfo(info);
        if (shown.count() == 0) continue;
        // firstQuestion is the question count before this info's questions are appended. For infos
        // showing 1, 3 and 1 questions, the pages start at positions 0, 1 and 4.
        pages_.push_back({i, questions_.count(), shown.count(), info["info_status"].boolValue()});
        for (const Value& question : shown.items()) questions_.append(question);
    }
}

PracticePages::Page PracticePages::page(std::size_t index) const {
    return index < pages_.size() ? pages_[index] : Page{};
}

std::optional<std::size_t> PracticePages::pageOfInfo(std::size_t info) const {
    for (std::size_t p = 0; p < pages_.size(); ++p)
        if (pages_[p].info == info) return p;
    return std::nullopt;
}

// With those pages, question 3 falls in page 1, since 1 ≤ 3 < 4. Position 5 finds no page.
std::optional<std::size_t> PracticePages::pageOfQuestion(std::size_t question) const {
    for (std::size_t p = 0; p < pages_.size(); ++p)
        if (question >= pages_[p].firstQuestion && question < pages_[p].firstQuestion + pages_[p].questionCount)
            return p;
    return std::nullopt;
}

// Nothing is returned when the info has no page or when indexInInfo lies past its last shown
// question.
std::optional<std::size_t> PracticePages::questionOf(std::size_t info, std::size_t indexInInfo) const {
    const std::optional<std::size_t> p = pageOfInfo(info);
    if (!p || indexInInfo >= pages_[*p].questionCount) return std::nullopt;
    return pages_[*p].firstQuestion + indexInInfo;
}
