#pragma once
// The error report "错题举报" of one question: a description and any of the error types the common
// information lists (`correction_type`), chosen on a wrapping row of buttons below it (CorrectionForm).
// When the keyboard shows the chooser sits right above it; dragging the form or tapping the chooser's
// background gives the keyboard up and puts it back. "提交" refuses a report with neither a description
// nor a type, else sends create_error_correction with the keys in the order chosen; once sent it thanks
// the user and leaves. A refused or failed report keeps the form as filled in.
#include <map>
#include <memory>
#include <string>

#include "core/ChildTwoViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "review/CorrectionForm.h"
#include "platform/UsingPlatform.h"

class TiWenTextView;
namespace platform {
class Button;
class ScrollView;
}  // namespace platform

class CorrectionVC : public ChildTwoViewController, public ScrollViewDelegate {
public:
    static constexpr const char* kScreenName = "CorrectionVC";
    static constexpr const char* kFunction = "create_error_correction";
    static constexpr const char* kHint = "请描述题目的具体错误所在 , 方便工作人员对题目进行校正...";
    static constexpr double kMoveDuration = 0.3;

    // From the registry: `qid`.
    static std::shared_ptr<CorrectionVC> create(const Value& inputs);
    ~CorrectionVC() override;

    const std::string& qid() const { return qid_; }
    void setQid(std::string qid) { qid_ = std::move(qid); }
    const CorrectionForm& form() const { return form_; }
    const std::shared_ptr<TiWenTextView>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& itemView() const { return itemView_; }
    const std::shared_ptr<ScrollView>& scroll() const { return scroll_; }
    // The type button of a key; null when there is none.
    std::shared_ptr<Button> typeButton(int key) const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;
    std::string typeName() const override { return kScreenName; }

    void itemAction(const std::shared_ptr<Button>& button);
    void keyboardWasShown(double keyboardHeight);
    void hiddenKeyBoard();
    void submitAction();

private:
    void showItemView();
    std::shared_ptr<CorrectionVC> sharedSelf();

    std::string qid_;
    CorrectionForm form_;
    double chooserHeight_ = 0;
    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<TiWenTextView> contentView_;
    std::shared_ptr<View> itemView_;
    std::map<int, std::shared_ptr<Button>> buttons_;
    ObserverToken keyboardToken_;
};
