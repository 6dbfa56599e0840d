/*
 * Keeps the process's sharing kit. The configuration calls store app ids and keys, which canPostTo
 * and handleOpenURL then read, and setInstalled scripts which apps are present. post decides its
 * response at call time, records the post whether or not it can be sent, and hands the response to
 * the completion on a later main run loop turn.
 */
#include "platform/services/ShareKit.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

ShareKit& ShareKit::shared() { return ProcessObjects::get<ShareKit>(); }

void ShareKit::setWeChat(std::string appId, std::string appSecret, std::string url) {
    weChatAppId_ = std::move(appId);
    weChatSecret_ = std::move(appSecret);
    weChatURL_ = std::move(url);
}

void ShareKit::setQQ(std::string appId, std::string appKey, std::string url) {
    qqAppId_ = std::move(appId);
    qqAppKey_ = std::move(appKey);
    qqURL_ = std::move(url);
}

void ShareKit::openWeiboSSO(std::string redirectURL, bool newHandler) {
    weiboRedirectURL_ = std::move(redirectURL);
    // Once a caller asks for the new handler it stays on; a later false does not turn it off.
    weiboNewHandler_ = weiboNewHandler_ || newHandler;
}

bool ShareKit::isInstalled(ShareApp app) const {
    switch (app) {
    case ShareApp::WeChat: return weChatInstalled_;
    case ShareApp::QQ: return qqInstalled_;
    case ShareApp::Weibo: return weiboInstalled_;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

void ShareKit::setInstalled(ShareApp app, bool installed) {
    switch (app) {
    case ShareApp::WeChat: weChatInstalled_ = installed; break;
    case ShareApp::QQ: qqInstalled_ = installed; break;
    case ShareApp::Weibo: weiboInstalled_ = installed; break;
    }
}

bool ShareKit::canPostTo(const std::string& platform) const {
    // WeChat and QQ platforms need both the app installed and an app id configured; any key not
    // listed in this function is refused.
    if (platform == "wxsession" || platform == "wxtimeline") return weChatInstalled_ && !weChatAppId_.empty();
    if (platform == "qq" || platform == "qzone") return qqInstalled_ && !qqAppId_.empty();
    return platform == "tencent" || platform == "sina" || platform == "email";
}

void ShareKit::post(std::vector<std::string> platforms, std::string text, std::shared_ptr<Image> image,
                    ShareUrlResource resource, const std::shared_ptr<ViewController>& presenter,
                    std::function<void(const ShareResponse&)> completion) {
    ShareResponse response;
    // Only the first platform is named in the response, even when several are posted to.
    response.platform = platforms.empty() ? "" : platforms.front();
    bool sendable = !appKey_.empty() && !platforms.empty();
    // Every platform must be reachable: {"qq", "sina"} with QQ not installed fails as a whole.
    for (const auto& platform : platforms) sendable = sendable && canPostTo(platform);
    if (sendable) {
        response.responseCode = responseCode_;
    } else {
        response.responseCode = ShareResponse::kFailed;
        // An empty platform list with an app key set gets the reachability message.
        response.message = appKey_.empty() ? "the sharing kit has no app key" : "the platform cannot be reached";
    }
    // Recorded even when the post fails, and the presenter is kept only weakly.
    posts_.push_back({std::move(platforms), std::move(text), std::move(image), std::move(resource), presenter});
    RunLoop::main().post([response, completion = std::move(completion)] {
        if (completion) completion(response);
    });
}

bool ShareKit::handleOpenURL(const std::string& url) {
    auto colon = url.find(':');
    // A URL without a scheme, or with an empty one, is never taken.
    if (colon == std::string::npos || colon == 0) return false;
    const std::string scheme = url.substr(0, colon);
    bool taken = (!weChatAppId_.empty() && scheme == weChatAppId_) ||
                 (!qqAppId_.empty() && scheme == "tencent" + qqAppId_) ||
                 (!weiboRedirectURL_.empty() && (scheme.rfind("wb", 0) == 0 || scheme.rfind("sinaweibosso", 0) == 0));
    if (taken) handledURLs_.push_back(url);
    return taken;
}

}  // namespace platform
