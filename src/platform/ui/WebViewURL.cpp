/*
 * Checks, splits, resolves and re-encodes URLs by plain string scanning. parse rejects text
 * holding a forbidden byte or a broken "%" escape, then split cuts it into scheme, authority,
 * path, query and fragment. resolve escapes and splits a page's reference, then merges it with the
 * parsed base. It cleans "." and ".." segments through removeDotSegments and rebuilds the result
 * with compose.
 */
#include "platform/ui/WebViewURL.h"

#include <cctype>
#include <cstring>

#include "platform/foundation/AsciiText.h"

namespace platform {

namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters a URL may not hold as they are.
bool isForbidden(unsigned char c) { return c <= 0x20 || c >= 0x7f || std::strchr("<>\"{}|\\^`", c) != nullptr; }

// Splits without checking characters (references in pages may hold anything).
WebViewURL::Parts split(const std::string& text, bool& hasScheme) {
    WebViewURL::Parts parts;
    std::string rest = text;
    hasScheme = false;
    auto colon = rest.find(':');
    auto firstDelimiter = rest.find_first_of("/?#");
    // A scheme needs a letter first and a colon after it and before any "/", "?" or "#": "a/b:c"
    // and "1x:y" have none and stay whole in the path.
    if (colon != std::string::npos && colon > 0 && (firstDelimiter == std::string::npos || colon < firstDelimiter) &&
        std::isalpha(static_cast<unsigned char>(rest[0]))) {
        bool schemeChars = true;
        for (std::size_t i = 0; i < colon; ++i) {
            char c = rest[i];
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') schemeChars = false;
        }
        if (schemeChars) {
            hasScheme = true;
            parts.scheme = AsciiText::lower(rest.substr(0, colon));
            rest = rest.substr(colon + 1);
        }
    }
    // The fragment is cut before the query, so "a?b#c?d" gives query "b" and fragment "c?d".
    if (auto hash = rest.find('#'); hash != std::string::npos) {
        parts.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string::npos) {
        parts.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    // "//host/p" gives authority "host" and path "/p"; "//host" gives an empty path.
    if (rest.rfind("//", 0) == 0) {
        auto slash = rest.find('/', 2);
        parts.authority = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        rest = slash == std::string::npos ? "" : rest.substr(slash);
    }
    parts.path = rest;
    return parts;
}

}  // namespace

std::optional<WebViewURL::Parts> WebViewURL::parse(const std::string& url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (isForbidden(c)) return std::nullopt;
        // Two characters must follow the "%": "%4" at the end is rejected, "%41" passes.
        if (c == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) return std::nullopt;
    }
    bool hasScheme = false;
    Parts parts = split(url, hasScheme);
    if (!hasScheme) return std::nullopt;
    return parts;
}

std::string WebViewURL::compose(const Parts& parts) {
    std::string url = parts.scheme + ":";
    if (parts.authority) url += "//" + *parts.authority;
    url += parts.path;
    if (parts.query) url += "?" + *parts.query;
    if (parts.fragment) url += "#" + *parts.fragment;
    return url;
}

std::string WebViewURL::resolve(const std::string& base, const std::string& reference) {
    auto baseParts = parse(base);
    if (!baseParts) return "";
    // Blanks around the reference are dropped before escaping, which would otherwise turn them
    // into "%20".
    std::string trimmed = reference;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.erase(0, 1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    bool hasScheme = false;
    Parts ref = split(escaped(trimmed), hasScheme);
    Parts target;
    // A reference with its own scheme is taken whole, only with its dot segments removed.
    if (hasScheme) {
        target = ref;
        target.path = removeDotSegments(ref.path);
    } else {
        target.scheme = baseParts->scheme;
        if (ref.authority) {
            target.authority = ref.authority;
            target.path = removeDotSegments(ref.path);
            target.query = ref.query;
        } else {
            target.authority = baseParts->authority;
            if (ref.path.empty()) {
                target.path = baseParts->path;
                target.query = ref.query ? ref.query : baseParts->query;
            } else {
                if (ref.path.front() == '/') {
                    target.path = removeDotSegments(ref.path);
                } else {
                    std::string merged;
                    if (baseParts->authority && baseParts->path.empty()) {
                        merged = "/" + ref.path;
                    } else {
                        auto slash = baseParts->path.rfind('/');
                        merged = (slash == std::string::npos ? "" : baseParts->path.substr(0, slash + 1)) + ref.path;
                    }
                    target.path = removeDotSegments(merged);
                }
                target.query = ref.query;
            }
        }
        target.fragment = ref.fragment;
    }
    if (target.authority && target.path.empty()) target.path.push_back('/');  // GCC 12 warns (-Wrestrict) on = "/"
    return compose(target);
}

std::string WebViewURL::withoutFragment(const std::string& url) {
    auto hash = url.find('#');
    return hash == std::string::npos ? url : url.substr(0, hash);
}

// Moves segments from input to output front to back. Each "/.." drops output's last segment and
// leading "../" or "./" are dropped, so "/a/b/../c/./d" becomes "/a/c/d".
std::string WebViewURL::removeDotSegments(const std::string& path) {
    std::string input = path;
    std::string output;
    while (!input.empty()) {
        if (input.rfind("../", 0) == 0) {
            input.erase(0, 3);
        } else if (input.rfind("./", 0) == 0) {
            input.erase(0, 2);
        } else if (input.rfind("/./", 0) == 0) {
            input.replace(0, 3, "/");
        } else if (input == "/.") {
            input = "/";
        } else if (input.rfind("/../", 0) == 0 || input == "/..") {
            input = input.size() == 3 ? "/" : input.substr(3);
            auto slash = output.rfind('/');
            output.erase(slash == std::string::npos ? 0 : slash);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            // A leading "/" stays with the segment it starts, so each step moves "/name" as one
            // piece.
            auto next = input.find('/', input.front() == '/' ? 1 : 0);
            output += input.substr(0, next);
            input = next == std::string::npos ? "" : input.substr(next);
        }
    }
    return output;
}

std::string WebViewURL::escaped(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Each failing byte becomes "%" and two upper-case hex digits: a space gives "%20", the
        // byte 0xC3 gives "%C3", "%zz" gives "%25zz".
        bool strayPercent = c == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]));
        if (isForbidden(c) || strayPercent) {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        } else {
            encoded += static_cast<char>(c);
        }
    }
    return encoded;
}

}  // namespace platform
