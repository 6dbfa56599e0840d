#pragma once
// The header of the question-suite project screen: the project's cover, title and description, and three
// figures — its questions, the questions practised and its validity. The screen fills the last two once
// the project's figures have arrived.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class BookDetailView : public View {
public:
    static constexpr double kHeight = 140;

    // Made and built for the project (`dataDic`) on a screen `width` wide.
    static std::shared_ptr<BookDetailView> initWithData(const Value& project, double width);

    const Value& dataDic() const { return dataDic_; }
    const std::shared_ptr<ImageView>& logoImg() const { return logoImg_; }
    const std::shared_ptr<Label>& title() const { return title_; }
    const std::shared_ptr<Label>& detail() const { return detail_; }
    const std::shared_ptr<Label>& tmCount() const { return tmCount_; }
    const std::shared_ptr<Label>& lxCount() const { return lxCount_; }
    const std::shared_ptr<Label>& endTimeLab() const { return endTimeLab_; }
    const std::shared_ptr<Label>& endTime() const { return endTime_; }

    std::string typeName() const override { return "BookDetailView"; }

private:
    explicit BookDetailView(Value project);
    void setUpView(double width);

    Value dataDic_;
    std::shared_ptr<ImageView> logoImg_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> detail_;
    std::shared_ptr<Label> tmCount_;
    std::shared_ptr<Label> lxCount_;
    std::shared_ptr<Label> endTimeLab_;
    std::shared_ptr<Label> endTime_;
};
