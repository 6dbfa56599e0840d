#pragma once
// The group summary's table (tag 9999): the result row ("第%zd组答题完成", right count, rate), "错题解析"
// (grey and inert when every question was right) and "整组解析". It reads the summary afresh on reload.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/TableView.h"
#include "practice/PracticeSummary.h"
#include "platform/UsingPlatform.h"

class PracticeSummaryTable : public TableView {
public:
    static constexpr int kTag = 9999;
    using SummaryRead = std::function<PracticeSummary()>;
    using RowTap = std::function<void(std::size_t row)>;

    static std::shared_ptr<PracticeSummaryTable> create(Rect frame, SummaryRead summary, RowTap tapped);
    PracticeSummaryTable(Rect frame, SummaryRead summary, RowTap tapped);

    std::string typeName() const override { return "PracticeSummaryTable"; }

private:
    class Source;
    std::shared_ptr<Source> source_;
};
