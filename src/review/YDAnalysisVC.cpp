/*
 * Adds right-or-wrong colouring and a once-only refresh on leaving to the shared analysis pager.
 */
#include "review/YDAnalysisVC.h"

#include "core/Theme.h"
#include "practice/AnswerMarking.h"

std::shared_ptr<YDAnalysisVC> YDAnalysisVC::create(const AnalysisRequest& request, std::optional<AnalysisStart> start) {
    return std::make_shared<YDAnalysisVC>(request, start);
}

YDAnalysisVC::YDAnalysisVC(AnalysisRequest request, std::optional<AnalysisStart> start)
    : AnalysisPager(std::move(request), start) {}

bool YDAnalysisVC::isRight(std::size_t q) const {
    // Wraps the page's live answer as a Value and marks it against the page's question.
    return AnswerMarking::isRight(pageQuestion(q), Value(pageLiveAnswer(q)));
}

Color YDAnalysisVC::barColor(std::size_t q) const {
    return isRight(q) ? Theme::colour(Theme::bgcolor_6) : Theme::colour(Theme::bgcolor_5);
}

void YDAnalysisVC::leaving() {
    // refreshed_ blocks a second call. The refresh also needs a pending update, the opener's
    // updateData flag and a refresh callback.
    if (refreshed_ || !needsUpdate() || !request().updateData || !request().refresh) return;
    refreshed_ = true;
    request().refresh();
}
