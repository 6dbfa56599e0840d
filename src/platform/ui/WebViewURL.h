#pragma once
// The URL handling a web view needs: checking a URL the app asks it to load, resolving a page's links
// against the page's address (RFC 3986), and writing them the way a browser sends them.

#include <optional>
#include <string>

namespace platform {

class WebViewURL {
public:
    struct Parts {
        std::string scheme;  // lower case
        std::optional<std::string> authority;
        std::string path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };

    // Nothing when the text is not an absolute URL: no scheme, or a space, control, non-ASCII or
    // unwise character ("<>\"{}|\\^`"), or a "%" without two hex digits.
    static std::optional<Parts> parse(const std::string& url);
    static bool isValid(const std::string& url) { return parse(url).has_value(); }
    // An http or https URL: the only kind the app opens when the address comes from server data.
    static bool isWebAddress(const std::string& url) {
        const auto parts = parse(url);
        return parts && (parts->scheme == "http" || parts->scheme == "https");
    }
    static std::string compose(const Parts& parts);

    // `reference` (as written in a page) against the page's address; the result is percent-encoded where a
    // browser would encode it (spaces, quotes, braces, non-ASCII). Empty when `base` is not a URL.
    static std::string resolve(const std::string& base, const std::string& reference);
    // The URL without its fragment, which is what is fetched and cached.
    static std::string withoutFragment(const std::string& url);
    // The app's one web-address encoder, for addresses from server data and page links: every byte a
    // URL may not hold (a space, a control, non-ASCII, "<>\"{}|\\^`") and every "%" that does not start
    // a valid %XX escape become %XX; valid escapes are kept, so an escaped address is not escaped twice.
    static std::string escaped(const std::string& text);

private:
    static std::string removeDotSegments(const std::string& path);
};

}  // namespace platform
