/*
 * Turns a group's place in the suite and its right and question counts into the texts of the
 * summary page. Each text is rebuilt from the four stored counts on every call, so the getters can
 * be called in any order.
 */
#include "practice/PracticeSummary.h"

#include <cstdio>

PracticeSummary::PracticeSummary(std::size_t groupIndex, std::size_t groupCount, std::size_t rightCount,
                                 std::size_t questionCount)
    : groupIndex_(groupIndex), groupCount_(groupCount), rightCount_(rightCount), questionCount_(questionCount) {}

// groupIndex_ counts from 0, so the first group reads "第1组".
std::string PracticeSummary::heading() const { return "第" + std::to_string(groupIndex_ + 1) + "组答题完成"; }

std::string PracticeSummary::headingGroups() const { return "  (共" + std::to_string(groupCount_) + "组)"; }

std::string PracticeSummary::rightText() const { return std::to_string(rightCount_); }

std::string PracticeSummary::outOfText() const { return " / " + std::to_string(questionCount_) + " 道"; }

// The rate is computed in single precision and rounded by "%.0f". For example, 2 right of 3 gives
// 66.67, shown as "67". Zero questions gives 0 rather than a division by zero.
std::string PracticeSummary::rateText() const {
    const float rate =
        questionCount_ == 0 ? 0.0f : static_cast<float>(rightCount_) / static_cast<float>(questionCount_) * 100;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(rate));
    return text;
}

std::string PracticeSummary::submitTitle() const {
    if (isLastGroup()) return "查看练习报告";
    // The next group is groupIndex_ + 2 in 1-based terms. For example, index 0 of 3 gives "继续第2组练习
    // (共3组)".
    return "继续第" + std::to_string(groupIndex_ + 2) + "组练习 (共" + std::to_string(groupCount_) + "组)";
}

std::string PracticeSummary::sideTitle() const { return isLastGroup() ? "查看报告" : "继续练习"; }
