#pragma once
// Where the answer-analysis pager opens: the info (page) of its list and the question within that info,
// both from 0. Out-of-range values are clamped into the list by the pager.
#include <cstddef>

struct AnalysisStart {
    std::size_t info = 0;
    std::size_t question = 0;
    bool operator==(const AnalysisStart&) const = default;
};
