#pragma once
// The scheme, host and port of a web address: what two addresses must share to be the same site, and
// the one place an address is split into them.

#include <optional>
#include <string>

namespace platform {

struct WebOrigin {
    std::string scheme;  // "http" or "https"
    std::string host;    // lower case, without user information
    long port = 0;       // the scheme's own port when none is written

    // Nothing for any other kind of URL, an address without a host, or a port that is not a number.
    static std::optional<WebOrigin> of(const std::string& url);
    // host, or host:port when the port is not the scheme's own.
    std::string authority() const;

    bool operator==(const WebOrigin&) const = default;
};

}  // namespace platform
