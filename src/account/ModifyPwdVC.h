#pragma once
// The password editor "修改密码": the current password, and a new one of 6-16 characters typed twice.
// The form lies in a scroll view; dragging it ends the editing.

#include <memory>

#include "account/ProfileEditorViewController.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ScrollView;
}

class ModifyPwdVC : public ProfileEditorViewController, public ScrollViewDelegate {
public:
    void viewDidLoad() override;
    void submitAction() override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;
    std::string typeName() const override { return "ModifyPwdVC"; }

protected:
    View& form() override;

private:
    std::shared_ptr<ScrollView> scrollView_;
};
