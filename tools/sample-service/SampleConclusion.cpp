/*
 * Builds the report of a handed-in suite in one pass over the layout's places. Each question found
 * in the bank is either right, meaning it has an answer and isRight holds, or counted against its
 * point, with unanswered questions included. The points are then ordered by wrong count, and the
 * first kLinkedPoints become links under rootPath. The weakest point drives the suggestions; when
 * nothing was wrong, the first question's point is used instead.
 */
#include "SampleConclusion.h"

#include <algorithm>
#include <vector>

#include "SampleQuestionBank.h"
#include "SampleSuiteLayout.h"

namespace {

// The advisor key passed to authorRecord for the report's by field.
constexpr const char* kAdvisor = "li";

// Produces {title, action: {action_option: {method, type, option: [id]}}}. type is left out when
// empty, as resumeSuggestion's call passes it.
Value suggestion(const std::string& title, const std::string& method, const std::string& type, long long id) {
    Value option = Value::dictionary({{"method", method}});
    if (!type.empty()) option.set("type", type);
    option.set("option", Value::array({id}));
    return Value::dictionary({{"title", title}, {"action", Value::dictionary({{"action_option", option}})}});
}

}  // namespace

Value SampleConclusion::report(const SampleQuestionBank& bank, const SampleSuiteLayout& layout,
                               const std::map<long long, std::string>& answers,
                               std::optional<long long> unfinishedSuite, const std::string& rootPath) {
    std::size_t right = 0;
    std::vector<std::pair<long long, int>> wrongByPoint;  // in the order the points first appear
    long long firstPoint = 0;
    bool answeredWrong = false;
    for (std::size_t i = 0; i < layout.places().size(); ++i) {
        const SampleQuestionBank::Question* question = bank.question(layout.places()[i].qid);
        // A place whose qid is not in the bank is skipped by this loop.
        if (!question) continue;
        if (!firstPoint) firstPoint = question->point;
        // Answers are keyed by 1-based place, so place i is looked up as i + 1.
        const auto answer = answers.find(static_cast<long long>(i) + 1);
        if (answer != answers.end() && SampleQuestionBank::isRight(*question, answer->second)) {
            ++right;
            continue;
        }
        // answeredWrong is set only by an answer that exists and is wrong. Unanswered questions
        // count against their point but do not add the ctgg suggestion.
        answeredWrong = answeredWrong || answer != answers.end();
        auto found = std::find_if(wrongByPoint.begin(), wrongByPoint.end(),
                                  [&](const auto& entry) { return entry.first == question->point; });
        if (found == wrongByPoint.end()) wrongByPoint.emplace_back(question->point, 1);
        else ++found->second;
    }
    // The sort is stable, so ties keep the order of first appearance: A(1), B(2), C(2) become B,
    // C, A.
    std::stable_sort(wrongByPoint.begin(), wrongByPoint.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });

    const std::size_t total = layout.places().size();
    std::string content = "<p>本次练习共" + std::to_string(total) + "道题，答对" + std::to_string(right) +
                          "道，正确率" + std::to_string(total ? right * 100 / total : 0) + "%。</p>";
    if (wrongByPoint.empty()) {
        content += "<p>全部答对，继续保持！</p>";
    } else {
        content += "<p>还需加强：";
        for (std::size_t i = 0; i < wrongByPoint.size() && i < kLinkedPoints; ++i) {
            const SampleQuestionBank::Point* point = bank.point(wrongByPoint[i].first);
            if (i) content += "、";
            content += "<a href='" + rootPath + "/point/" + std::to_string(wrongByPoint[i].first) + "'>" +
                       (point ? point->n : std::string()) + "</a>";
        }
        content += "。</p>";
    }

    // firstPoint stays 0 when no place's question was found. Suggestions are added only if
    // bank.point finds the chosen id.
    const long long weakest = wrongByPoint.empty() ? firstPoint : wrongByPoint.front().first;
    const SampleQuestionBank::Point* weakestPoint = bank.point(weakest);
    Value suggests = Value::array();
    if (weakestPoint) {
        suggests.append(suggestion("再练一组「" + weakestPoint->n + "」", "new", "zxlx", weakest));
        if (answeredWrong) suggests.append(suggestion("巩固本次错题", "new", "ctgg", weakest));
    }
    // The resume suggestion is added whenever a suite id was given, whether or not the others
    // were.
    if (unfinishedSuite) suggests.append(resumeSuggestion(*unfinishedSuite));

    return Value::dictionary({{"conclusion", Value::dictionary({{"content", content},
                                                                {"by", bank.authorRecord(kAdvisor, rootPath)},
                                                                {"suggests", suggests}})}});
}

Value SampleConclusion::resumeSuggestion(long long suite) {
    return suggestion("继续上次未完成的练习", "continue", "", suite);
}
