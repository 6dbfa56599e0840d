#pragma once
// The answer-analysis pager: the analysis pages of the handed-in answers (AnalysisPager) with the bar and
// the status strip in the theme's right colour (`bgcolor_6`) or wrong colour (`bgcolor_5`) for the
// question on show, an unanswered one counting as wrong. Opened by the practice screen's summary (the
// group's wrong questions or the whole group, with a refresh) and by the reports (the whole suite at a
// question, or a group's wrong questions). When it leaves the stack after a saved note or a favourite
// change, by either back button or the back swipe, it calls the opener's refresh once, if the opener asked
// for it (`updateData`).
#include <memory>
#include <optional>

#include "review/AnalysisPager.h"

class YDAnalysisVC : public AnalysisPager {
public:
    // Opens at `start` (an info and a question in it), else at the first page.
    static std::shared_ptr<YDAnalysisVC> create(const AnalysisRequest& request,
                                                std::optional<AnalysisStart> start = std::nullopt);
    YDAnalysisVC(AnalysisRequest request, std::optional<AnalysisStart> start);

    std::string typeName() const override { return "YDAnalysisVC"; }
    // Whether the question at position q was answered right.
    bool isRight(std::size_t q) const;

protected:
    Color barColor(std::size_t q) const override;
    void leaving() override;

private:
    bool refreshed_ = false;
};
