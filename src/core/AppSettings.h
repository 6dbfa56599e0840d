#pragma once
// The app's settings: the service's API host, the keys of the deploying accounts (crash reporter,
// sharing kit, push service, app store) and the most a reply may inflate to. None of them lives in the
// source tree: they come from the settings file in the app home (a property-list dictionary, kept with
// mode 0600), from environment variables QUILLORA_<KEY> (tests) and from the command line, later sources
// winning. A missing key leaves its feature failing the way the app already handles that failure.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class AppSettings {
public:
    // Keys, as written in the settings file.
    static constexpr const char* kApiHost = "api_host";
    static constexpr const char* kCrashReporterAppId = "crash_reporter_app_id";
    static constexpr const char* kShareAppKey = "share_app_key";
    static constexpr const char* kWeChatAppId = "wechat_app_id";
    static constexpr const char* kWeChatAppSecret = "wechat_app_secret";
    static constexpr const char* kQQAppId = "qq_app_id";
    static constexpr const char* kQQAppKey = "qq_app_key";
    static constexpr const char* kSiteURL = "site_url";
    static constexpr const char* kWeiboRedirectHost = "weibo_redirect_host";
    static constexpr const char* kPushAppKey = "push_app_key";
    static constexpr const char* kPushChannel = "push_channel";
    static constexpr const char* kPushProduction = "push_production";
    static constexpr const char* kStoreIdentifier = "store_id";
    static constexpr const char* kMaxReplyBytes = "max_reply_bytes";
    // Object storage of the profile photos: the service's endpoint (http or https), the host of the
    // photos' public addresses (the bucket's host under the endpoint's when not set), the access key.
    static constexpr const char* kStorageEndpoint = "storage_endpoint";
    static constexpr const char* kStorageBucketHost = "storage_bucket_host";
    static constexpr const char* kStorageAccessKeyId = "storage_access_key_id";
    static constexpr const char* kStorageAccessKeySecret = "storage_access_key_secret";
    // The device has a camera to take the photo with.
    static constexpr const char* kHasCamera = "has_camera";
    static const std::vector<std::string>& keys();

    // The path of the common information on the API host; it is never looked up.
    static constexpr const char* kCommonInfoPath = "/2.0/get_commoninfo/v4";
    // The path of the microblog's sign-on redirect on its host.
    static constexpr const char* kWeiboRedirectPath = "/sina2/callback";

    // "" when not set.
    std::string value(std::string_view key) const;
    // An empty value unsets the key.
    void set(const std::string& key, std::string value);
    // Every key set in `other` replaces this one's.
    void overrideWith(const AppSettings& other);

    std::string apiHost() const { return value(kApiHost); }
    std::string crashReporterAppId() const { return value(kCrashReporterAppId); }
    std::string shareAppKey() const { return value(kShareAppKey); }
    std::string weChatAppId() const { return value(kWeChatAppId); }
    std::string weChatAppSecret() const { return value(kWeChatAppSecret); }
    std::string qqAppId() const { return value(kQQAppId); }
    std::string qqAppKey() const { return value(kQQAppKey); }
    std::string siteURL() const { return value(kSiteURL); }
    std::string pushAppKey() const { return value(kPushAppKey); }
    std::string pushChannel() const { return value(kPushChannel); }
    bool pushProduction() const { return Value(value(kPushProduction)).boolValue(); }
    std::string storeIdentifier() const { return value(kStoreIdentifier); }
    // A positive whole number of bytes; the decoder's default (64 MiB) when unset or anything else.
    std::size_t maxReplyBytes() const;
    bool hasCamera() const { return Value(value(kHasCamera)).boolValue(); }

    // The API host (without a trailing "/") followed by kCommonInfoPath.
    std::string commonInfoURL() const;
    // The redirect host followed by kWeiboRedirectPath; "" without a host.
    std::string weiboRedirectURL() const;

    // Known keys of a dictionary (values as text; others ignored).
    static AppSettings fromDictionary(const Value& dictionary);
    // The settings file; empty settings when it is missing or unreadable.
    static AppSettings fromFile(const std::string& path);
    // QUILLORA_API_HOST, QUILLORA_SHARE_APP_KEY, ...: the key in capitals.
    static AppSettings fromEnvironment();
    static std::string environmentName(std::string_view key);
    // The current app home's settings file, with the environment over it.
    static AppSettings load();

private:
    std::map<std::string, std::string, std::less<>> values_;
};
