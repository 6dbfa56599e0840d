/*
 * Nickname editor with one row filled with the nickname set before loading. On submit the field's
 * text is sent as the nickname update once the validator passes it.
 */
#include "account/ModifyNameVC.h"

#include "account/AccountFormValidator.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void ModifyNameVC::viewDidLoad() {
    ProfileEditorViewController::viewDidLoad();
    setTitle("修改昵称");
    EditorFieldRow& row = addRow(20, "呢称 : ", 48, "2-12个字符");
    // setNickName must be called before the view loads, or the field starts empty.
    row.field()->setText(nickName_);
    addConfirmButton("完成", row.field()->frame().maxY() + kButtonGap);
}

void ModifyNameVC::submitAction() {
    const std::string nickname = textOf(0);
    if (passes(AccountFormValidator::nicknameChange(nickname))) {
        updateUserInfoWithDictionary(Value::dictionary({{"nickname", nickname}}));
    }
}
