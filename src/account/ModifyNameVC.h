#pragma once
// The nickname editor "修改昵称": one field with the current nickname; 2-12 characters are saved.

#include <string>

#include "account/ProfileEditorViewController.h"

class ModifyNameVC : public ProfileEditorViewController {
public:
    void setNickName(std::string nickName) { nickName_ = std::move(nickName); }
    void viewDidLoad() override;
    void submitAction() override;
    std::string typeName() const override { return "ModifyNameVC"; }

private:
    std::string nickName_;
};
