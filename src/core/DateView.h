#pragma once
// The panel for choosing a day, shown in the shared modal popup: a date picker limited to today ...
// 2050/12/31 over the buttons "取消" and "确定". "确定" hands the chosen day to dateBlock as
// "yyyy/MM/dd" and closes the popup; "取消" only closes it.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

class DateView : public View {
public:
    static constexpr int kPickerTag = 5001;
    static constexpr double kWidth = 280;
    static constexpr double kHeight = 240;
    static constexpr double kButtonHeight = 40;

    using DateBlock = std::function<void(const std::string& day)>;

    DateView();
    explicit DateView(Rect frame);
    ~DateView() override;

    // Builds the panel starting on the day "yyyy/MM/dd" (today when blank, unreadable or already past).
    // Called once, before the panel is shown.
    void setCurrenDate(const Value& date);
    void setDateBlock(DateBlock block) { dateBlock_ = std::move(block); }

    void cancelAction();
    void doneAction();

    std::string typeName() const override { return "DateView"; }

private:
    DateBlock dateBlock_;
};
