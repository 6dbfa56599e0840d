#include "home/HomeCommandBridge.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/ui/WebViewURL.h"
#include "platform/UsingPlatform.h"

namespace {

// The envelope the app adds to every request; a page never supplies it.
constexpr const char* kEnvelopeFields[] = {"clientcode", "ver", "a"};

struct Origin {
    std::string scheme;
    std::string host;
    long port = 0;

    bool operator==(const Origin&) const = default;
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The scheme, host and port of a web address; nothing for any other kind of URL or a port that is not a
// number.
std::optional<Origin> originOf(const std::string& url) {
    const auto parts = WebViewURL::parse(url);
    if (!parts || !parts->authority || (parts->scheme != "http" && parts->scheme != "https")) return std::nullopt;
    std::string hostPort = *parts->authority;
    if (const auto at = hostPort.rfind('@'); at != std::string::npos) hostPort.erase(0, at + 1);

    // An IPv6 literal holds colons of its own.
    const std::size_t hostEnd = hostPort.rfind(']');
    const std::size_t colon = hostPort.find(':', hostEnd == std::string::npos ? 0 : hostEnd);
    Origin origin{parts->scheme, lower(hostPort.substr(0, colon)), parts->scheme == "https" ? 443 : 80};
    if (origin.host.empty()) return std::nullopt;
    if (colon != std::string::npos && colon + 1 < hostPort.size()) {
        const std::string port = hostPort.substr(colon + 1);
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        origin.port = std::stol(port);
    }
    return origin;
}

std::string percentDecoded(const std::string& text) {
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!decoded) return {};
    std::string result(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    return result;
}

HomeCommandBridge::Command act(HomeCommandBridge::Action action) {
    HomeCommandBridge::Command command;
    command.action = action;
    return command;
}

}  // namespace

HomeCommandBridge::Command HomeCommandBridge::decide(const Navigation& navigation) {
    if (navigation.appOwnLoad) return act(Action::Load);
    const WebViewNavigation& request = navigation.request;
    const auto parts = WebViewURL::parse(request.url);
    if (!parts) return act(Action::Load);
    const std::string path = percentDecoded(parts->path);
    if (path.find(kMarker) == std::string::npos) return act(Action::Load);

    // From here on the navigation is never loaded.
    const std::optional<Origin> entry = originOf(navigation.entryURL);
    if (!entry || originOf(request.url) != entry) return act(Action::Nothing);
    if (request.mainFrame == false) return act(Action::Nothing);
    // A foreign page's redirect must not pass for the page that followed a link to it.
    const std::string& asker = request.redirect ? request.redirectedFrom : request.requester;
    if (originOf(asker) != entry) return act(Action::Nothing);

    Value object = Value::fromJson(std::string_view(path).substr(std::string_view(kMarker).size()));
    if (!object.isDictionary()) return act(Action::ReloadHome);
    const Value method = object["method"];
    if (method.isBlank()) return act(Action::Nothing);

    if (method.text() == kOpenWebview) {
        const Value url = object["url"];
        if (!url.isText() || !WebViewURL::isWebAddress(url.text())) return act(Action::Nothing);
        Command open = act(Action::OpenPage);
        open.url = url.text();
        return open;
    }

    for (const char* field : kEnvelopeFields) object.remove(field);
    Command call = act(Action::CallFunction);
    call.method = method.text();
    call.parameters = object;
    call.resumesSuite = call.method == kResumeFunction;
    return call;
}
