#pragma once
// The social-sharing kit, as a stand-in: it keeps the keys the app configures it with (taken from
// settings, never from the source tree), answers which messenger apps are installed, records each post
// and answers it with a scripted response code on a later turn of the main run loop, and takes the URLs
// with which the messenger apps return.
// Platform keys: "wxsession", "wxtimeline" (need WeChat), "qq", "qzone" (need QQ), "tencent", "sina",
// "email". A post fails when the kit has no app key, a platform key is unknown, or its app is missing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ShareDefaults.h"
#include "platform/services/ShareResponse.h"
#include "platform/services/ShareUrlResource.h"

namespace platform {

class Image;
class ViewController;

enum class ShareApp { WeChat, QQ, Weibo };

class ShareKit {
public:
    struct Post {
        std::vector<std::string> platforms;
        std::string text;
        std::shared_ptr<Image> image;
        ShareUrlResource resource;
        std::weak_ptr<ViewController> presenter;
    };

    static ShareKit& shared();

    // Configuration, as the app's launch gives it.
    void setAppKey(std::string appKey) { appKey_ = std::move(appKey); }
    const std::string& appKey() const { return appKey_; }
    void setWeChat(std::string appId, std::string appSecret, std::string url);
    void setQQ(std::string appId, std::string appKey, std::string url);
    // Single sign-on with the microblog app through the service's redirect address.
    void openWeiboSSO(std::string redirectURL, bool newHandler);
    const std::string& weChatAppId() const { return weChatAppId_; }
    const std::string& qqAppId() const { return qqAppId_; }
    const std::string& weiboRedirectURL() const { return weiboRedirectURL_; }

    // Which messenger apps are on the device (script; none by default).
    bool isInstalled(ShareApp app) const;
    void setInstalled(ShareApp app, bool installed);

    ShareDefaults& defaults() { return defaults_; }

    // Posts a message to the platforms; the completion hears the response on a later turn.
    void post(std::vector<std::string> platforms, std::string text, std::shared_ptr<Image> image,
              ShareUrlResource resource, const std::shared_ptr<ViewController>& presenter,
              std::function<void(const ShareResponse&)> completion);
    // Script: the response code of the next posts that can be sent (success by default).
    void setResponseCode(int code) { responseCode_ = code; }
    const std::vector<Post>& posts() const { return posts_; }

    // A URL with which another app returned: taken (true) when its scheme is one the configured apps
    // use: the WeChat app id, "tencent" + the QQ app id, or the microblog's "wb…" / "sinaweibosso…"
    // while its sign-on is open.
    bool handleOpenURL(const std::string& url);
    const std::vector<std::string>& handledURLs() const { return handledURLs_; }

private:
    friend class ProcessObjects;
    ShareKit() = default;
    bool canPostTo(const std::string& platform) const;

    std::string appKey_;
    std::string weChatAppId_, weChatSecret_, weChatURL_;
    std::string qqAppId_, qqAppKey_, qqURL_;
    std::string weiboRedirectURL_;
    bool weiboNewHandler_ = false;
    bool weChatInstalled_ = false;
    bool qqInstalled_ = false;
    bool weiboInstalled_ = false;
    ShareDefaults defaults_;
    int responseCode_ = ShareResponse::kSuccess;
    std::vector<Post> posts_;
    std::vector<std::string> handledURLs_;
};

}  // namespace platform
