#pragma once
// The push-notification service's client, as a stand-in that records what the app asks and answers
// tag/alias calls with scripted result codes (success by default). Answers come on a later turn of the
// main run loop. Without an app key from set-up, tag/alias calls fail with kResultNotSetUp.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

class PushClient {
public:
    static constexpr int kResultSuccess = 0;
    static constexpr int kResultTimedOut = 6002;
    static constexpr int kResultNotSetUp = 6100;

    using TagsAliasCallback =
        std::function<void(int resultCode, const std::set<std::string>& tags, const std::string& alias)>;

    struct TagsAliasCall {
        std::set<std::string> tags;
        std::string alias;
    };

    static PushClient& shared();

    // Registers with the system for the given RemoteNotificationType mask (no categories are used).
    void registerForRemoteNotificationTypes(int types);
    void setup(const Value& launchOptions, std::string appKey, std::string channel, bool production);
    void setLogEnabled(bool enabled) { logEnabled_ = enabled; }
    void registerDeviceToken(std::string token) { deviceToken_ = std::move(token); }
    void handleRemoteNotification(const Value& payload) { payloads_.push_back(payload); }
    void setBadge(int badge) { badge_ = badge < 0 ? 0 : badge; }
    void resetBadge() { setBadge(0); }
    // Replaces the device's tags and alias at the service; the callback hears the result code.
    void setTagsAndAlias(std::set<std::string> tags, std::string alias, TagsAliasCallback callback);

    // Script: result codes for the next tag/alias calls, in order; once used up, calls succeed.
    void scriptTagsAliasResults(std::vector<int> codes) { scriptedResults_ = std::move(codes); }

    // Records.
    int registeredTypes() const { return registeredTypes_; }
    bool isSetUp() const { return !appKey_.empty(); }
    const std::string& appKey() const { return appKey_; }
    const std::string& channel() const { return channel_; }
    bool isProduction() const { return production_; }
    const Value& launchOptions() const { return launchOptions_; }
    bool isLogEnabled() const { return logEnabled_; }
    const std::string& deviceToken() const { return deviceToken_; }
    const std::vector<Value>& payloads() const { return payloads_; }
    int badge() const { return badge_; }
    const std::vector<TagsAliasCall>& tagsAliasCalls() const { return tagsAliasCalls_; }

private:
    friend class ProcessObjects;
    PushClient() = default;

    int registeredTypes_ = 0;
    std::string appKey_;
    std::string channel_;
    bool production_ = false;
    Value launchOptions_;
    bool logEnabled_ = true;
    std::string deviceToken_;
    std::vector<Value> payloads_;
    int badge_ = 0;
    std::vector<TagsAliasCall> tagsAliasCalls_;
    std::vector<int> scriptedResults_;
    std::size_t nextResult_ = 0;
};

}  // namespace platform
