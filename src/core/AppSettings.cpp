/*
 * Holds settings as a string map in which an empty value means unset. Only the known keys are
 * read, from a property-list dictionary or from QUILLORA_-prefixed environment variables. Sources
 * merge by letting each set key of a later one replace the earlier value, and load() reads the
 * settings file first and lays the environment over it.
 */
#include "core/AppSettings.h"

#include <charconv>
#include <cstdlib>

#include "core/ReplyDecoder.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/UsingPlatform.h"

namespace {

std::string withoutTrailingSlashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

const std::vector<std::string>& AppSettings::keys() {
    static const std::vector<std::string> all = {
        kApiHost,
        kCrashReporterAppId,
        kShareAppKey,
        kWeChatAppId,
        kWeChatAppSecret,
        kQQAppId,
        kQQAppKey,
        kSiteURL,
        kWeiboRedirectHost,
        kPushAppKey,
        kPushChannel,
        kPushProduction,
        kStoreIdentifier,
        kMaxReplyBytes,
        kStorageEndpoint,
        kStorageBucketHost,
        kStorageAccessKeyId,
        kStorageAccessKeySecret,
        kHasCamera,
    };
    return all;
}

std::string AppSettings::value(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

void AppSettings::set(const std::string& key, std::string value) {
    if (value.empty()) values_.erase(key);
    else values_[key] = std::move(value);
}

void AppSettings::overrideWith(const AppSettings& other) {
    // Only keys present in other are touched; since set() never stores an empty value, an
    // environment variable set to "" cannot clear a value from the file.
    for (const auto& [key, value] : other.values_) values_[key] = value;
}

std::size_t AppSettings::maxReplyBytes() const {
    const std::string text = value(kMaxReplyBytes);
    std::size_t bytes = 0;
    // from_chars must consume the whole text: "64k", "", "-1" and "0" all give the default, while
    // "1048576" gives 1048576 bytes.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (error != std::errc() || end != text.data() + text.size() || bytes == 0)
        return ReplyDecoder::kDefaultMaximumReplyBytes;
    return bytes;
}

std::string AppSettings::commonInfoURL() const { return withoutTrailingSlashes(apiHost()) + kCommonInfoPath; }

std::string AppSettings::weiboRedirectURL() const {
    const std::string host = withoutTrailingSlashes(value(kWeiboRedirectHost));
    return host.empty() ? std::string() : host + kWeiboRedirectPath;
}

AppSettings AppSettings::fromDictionary(const Value& dictionary) {
    AppSettings settings;
    for (const std::string& key : keys()) {
        const Value entry = dictionary[key];
        // Dictionaries, lists and other kinds are ignored; numbers are stored as their text.
        if (entry.isText() || entry.isNumber()) settings.set(key, entry.text());
    }
    return settings;
}

AppSettings AppSettings::fromFile(const std::string& path) { return fromDictionary(PropertyList::readFile(path)); }

std::string AppSettings::environmentName(std::string_view key) {
    std::string name = "QUILLORA_";
    // Only a to z are raised: "api_host" becomes "QUILLORA_API_HOST", with underscores and digits
    // kept as they are.
    for (char c : key) name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return name;
}

AppSettings AppSettings::fromEnvironment() {
    AppSettings settings;
    for (const std::string& key : keys()) {
        const char* value = std::getenv(environmentName(key).c_str());
        if (value) settings.set(key, value);
    }
    return settings;
}

AppSettings AppSettings::load() {
    AppSettings settings = fromFile(AppPaths::settingsFile());
    settings.overrideWith(fromEnvironment());
    return settings;
}
