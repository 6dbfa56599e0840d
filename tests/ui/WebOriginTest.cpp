/*
 * Table-tests `WebOrigin::of`. Scheme and host are lowercased and user info is dropped. An empty
 * port falls back to the scheme default. Bracketed IPv6 hosts are kept. Ports with letters or
 * above 65535 are rejected, as are empty hosts, missing schemes and schemes other than http and
 * https. `authority()` omits a port that equals the scheme default.
 */
#include "platform/ui/WebOrigin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/UsingPlatform.h"

TEST(WebOriginTest, SplitsSchemeHostAndPort) {
    struct Case {
        std::string url;
        std::optional<WebOrigin> origin;
        std::string authority;
    };
    const Case cases[] = {
        {"http://Example.COM/a?b#c", WebOrigin{"http", "example.com", 80}, "example.com"},
        {"HTTPS://user:pw@host:8443/", WebOrigin{"https", "host", 8443}, "host:8443"},
        {"https://host:443", WebOrigin{"https", "host", 443}, "host"},
        {"http://host:/x", WebOrigin{"http", "host", 80}, "host"},
        {"http://[::1]:9000/", WebOrigin{"http", "[::1]", 9000}, "[::1]:9000"},
        {"http://host:80a/", std::nullopt, ""},
        {"http://host:123456/", std::nullopt, ""},
        {"http:///path", std::nullopt, ""},
        {"ftp://host/", std::nullopt, ""},
        {"host:9000/path", std::nullopt, ""},
    };
    for (const auto& [url, origin, authority] : cases) {
        const auto found = WebOrigin::of(url);
        EXPECT_EQ(found, origin) << url;
        // The authority is only checked when parsing succeeded, so failing cases leave it empty.
        if (found) EXPECT_EQ(found->authority(), authority) << url;
    }
}
