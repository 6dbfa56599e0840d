/*
 * Splits an http or https URL into its scheme, lower-cased host and port, and rebuilds the host
 * text from those parts. When no port is written, https gets 443 and http gets 80.
 */
#include "platform/ui/WebOrigin.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/AsciiText.h"
#include "platform/ui/WebViewURL.h"

namespace platform {

namespace {

long defaultPort(const std::string& scheme) { return scheme == "https" ? 443 : 80; }

}  // namespace

std::optional<WebOrigin> WebOrigin::of(const std::string& url) {
    const auto parts = WebViewURL::parse(url);
    if (!parts || !parts->authority || (parts->scheme != "http" && parts->scheme != "https")) return std::nullopt;
    std::string hostPort = *parts->authority;
    // Only what follows the last '@' is kept, so user information is dropped even when it holds an
    // '@' itself.
    if (const auto at = hostPort.rfind('@'); at != std::string::npos) hostPort.erase(0, at + 1);

    // An IPv6 literal holds colons of its own.
    const std::size_t hostEnd = hostPort.rfind(']');
    // The search starts at the ']', so "[::1]:8080" gives host "[::1]" and port 8080, while
    // "[::1]" alone gives no colon and no port.
    const std::size_t colon = hostPort.find(':', hostEnd == std::string::npos ? 0 : hostEnd);
    WebOrigin origin{parts->scheme, AsciiText::lower(hostPort.substr(0, colon)), defaultPort(parts->scheme)};
    if (origin.host.empty()) return std::nullopt;
    // A trailing colon with nothing after it, as in "host:", keeps the default port.
    if (colon != std::string::npos && colon + 1 < hostPort.size()) {
        const std::string port = hostPort.substr(colon + 1);
        // At most five digits are allowed, so stol cannot overflow: "99999" passes and "123456"
        // gives nothing.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        origin.port = std::stol(port);
    }
    return origin;
}

std::string WebOrigin::authority() const {
    return port == defaultPort(scheme) ? host : host + ":" + std::to_string(port);
}

}  // namespace platform
