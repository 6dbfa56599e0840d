#pragma once
// The figures and texts of a group's summary page, from the group's place in the suite and its right
// count. A group without questions has a rate of 0 and nothing to analyse as wrong.
#include <cstddef>
#include <string>

class PracticeSummary {
public:
    PracticeSummary(std::size_t groupIndex, std::size_t groupCount, std::size_t rightCount, std::size_t questionCount);

    std::size_t rightCount() const { return rightCount_; }
    std::size_t questionCount() const { return questionCount_; }
    bool isLastGroup() const { return groupIndex_ + 1 >= groupCount_; }
    // Every question right: the wrong-question analysis row is grey and does nothing.
    bool allRight() const { return rightCount_ >= questionCount_; }

    // "第%zd组答题完成" and "  (共%zd组)", shown in two fonts.
    std::string heading() const;
    std::string headingGroups() const;
    // The right count ("2") and " / %zd 道".
    std::string rightText() const;
    std::string outOfText() const;
    // "%.0f" of right ÷ questions × 100 in single precision ("50"); the page adds " %" in a smaller font.
    std::string rateText() const;
    // The summary's bottom button: "继续第%zd组练习 (共%zd组)", or "查看练习报告" after the last group.
    std::string submitTitle() const;
    // The side page's first button: "继续练习", or "查看报告" after the last group.
    std::string sideTitle() const;

private:
    std::size_t groupIndex_;
    std::size_t groupCount_;
    std::size_t rightCount_;
    std::size_t questionCount_;
};
