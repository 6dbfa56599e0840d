/*
 * Password editor whose three rows lie in a scroll view, which form() returns in place of the base
 * form view. Dragging it ends editing. Submit sends the current and the new password once the
 * validator accepts all three texts.
 */
#include "account/ModifyPwdVC.h"

#include "account/AccountFormLook.h"
#include "account/AccountFormValidator.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void ModifyPwdVC::viewDidLoad() {
    ProfileEditorViewController::viewDidLoad();
    setTitle("修改密码");
    const Size size{view()->frame().width(), AccountFormLook::heightUnderHeader()};
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, size.width, size.height));
    // The content size equals the frame size.
    scrollView_->setContentSize(size);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(self<ModifyPwdVC>());
    view()->addSubview(scrollView_);

    // The underlines run along the fields' bottoms, at 60, 112.5 and 165.
    addRow(20, "当前密码 : ", 75, "请输入当前密码", 0);
    addRow(72.5, "新的密码 : ", 75, "不少于6位", 0);
    addRow(125, "重复密码 : ", 75, "再次输入新密码", 0);
    // All three rows added above hide what is typed.
    for (const EditorFieldRow& row : rows()) row.field()->setSecureTextEntry(true);
    addConfirmButton("提交", 205.5);
}

View& ModifyPwdVC::form() { return *scrollView_; }

void ModifyPwdVC::scrollViewWillBeginDragging(ScrollView&) { view()->endEditing(true); }

void ModifyPwdVC::submitAction() {
    const std::string current = textOf(0);
    const std::string password = textOf(1);
    // The repeated text is only checked, never sent.
    if (passes(AccountFormValidator::passwordChange(current, password, textOf(2)))) {
        updateUserInfoWithDictionary(Value::dictionary({{"oldpassword", current}, {"newpassword", password}}));
    }
}
