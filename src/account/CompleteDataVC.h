#pragma once
// Guest completion ("完善资料"): a guest confirms a phone number with an SMS code and chooses a password,
// sent with `update_userinfo` and the guest flag "0". Opened by the guest prompt (link hidden, status
// bar style given back on leaving) and by the personal centre; "已有帐号登录", unless hidden, leads to
// the in-app sign-in.

#include <memory>

#include "account/InAppFormViewController.h"
#include "account/RecoveryForm.h"

class CompleteDataVC : public InAppFormViewController {
public:
    static constexpr const char* kDoneText = "资料完善成功";
    static constexpr const char* kLoginLink = "已有帐号登录";
    // Where the form ends with the link under it.
    static constexpr double kFormEndWithLink = 515;

    bool hiddenLogin() const { return hiddenLogin_; }
    void setHiddenLogin(bool hidden) { hiddenLogin_ = hidden; }
    bool needChangeStatus() const { return needChangeStatus_; }
    void setNeedChangeStatus(bool needed) { needChangeStatus_ = needed; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    void submitAction();
    void loginAction();

    const std::shared_ptr<SmsCodeButton>& codeButton() const { return form_.codeButton(); }

    std::string typeName() const override { return "CompleteDataVC"; }

private:
    void completeSuccess(const Value& record);

    bool hiddenLogin_ = false;
    bool needChangeStatus_ = false;
    RecoveryForm form_;
};
