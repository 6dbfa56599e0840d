#pragma once
// The start-up request chain: the common information, the user record, the exam structure of the
// user's city and the user base information, in that order, with the intro templates fetched beside.
// Each step stores what it got (RecordStore) and, when the service gives nothing useful, falls back to
// the record of an earlier run. The launch chooser counts the three "loadsuccess"; a step that can
// neither load nor fall back raises the failure banner and posts "loadfail" with its API function name,
// and the chain waits there until "appreloadData" names the step again.
// One instance, owned by the application delegate; replies keep it alive.

#include <memory>
#include <string>

#include "core/RecordLoads.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Window;
}

class StartupChain : public std::enable_shared_from_this<StartupChain> {
public:
    static constexpr const char* kFailureText = "数据加载失败，请检查网络状态";

    static constexpr const char* kCommonInfoFunction = "get_commoninfo";
    static constexpr const char* kUserInfoFunction = RecordLoads::kUserInfoFunction;
    static constexpr const char* kCommonInfoVersionKey = "cominfo_updatetime";

    // `commonInfoURL`: the fixed address of get_commoninfo. `launchBaseDic`: the common information as
    // stored when the app launched (missing on a first launch); only its `updated_time` is read.
    StartupChain(std::string commonInfoURL, Value launchBaseDic);
    // The common information as stored when the app launched; never refreshed during the run.
    const Value& launchBaseDic() const { return launchBaseDic_; }

    // The failure banner goes on this window's root screen (the tab bar that hosts banners later does
    // not exist yet); without one, on the key window.
    void setWindow(std::weak_ptr<Window> window) { window_ = std::move(window); }

    void apploadData();
    // Step 1: get_commoninfo.
    void loadBaseData();
    // Step 2: get_userinfo.
    void loadUserInfo();
    // Step 3: get_baseinfo for the city, with the launch-time version.
    void loadMainInfo(const Value& city);
    // Step 4: get_user_baseinfo.
    void loadBaseUserInfo();
    void getIntropageTemplates();
    // The fallback of steps 2 and 3: the stored exam structure, else the failure of `name`.
    void userInfoErrorActionWithMethod(const std::string& name);

    void sendSuccess();
    void sendFailedWithMethod(const std::string& name);
    void showErrorMessageWithString(const std::string& text);

    // Observer of "appreloadData": reruns the step its object names and goes on from there.
    void appReLoadData(const Notification& notification);

private:
    void commonInfoUnavailable(bool replyCame);
    static void applyCommonInfo(const Value& info);
    void commonInfoReady();

    std::string commonInfoURL_;
    Value launchBaseDic_;
    std::weak_ptr<Window> window_;
};
