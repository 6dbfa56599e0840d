// Web addresses as server data and pages give them: checking, splitting and composing, resolving a
// page's reference against its address, and form-encoding fields (as text: bytes that are not become
// U+FFFD). The input is a base address, a line break, then the reference (also taken as form fields, one
// a line).

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Utf8.h"
#include "platform/net/FormEncoding.h"
#include "platform/ui/WebViewURL.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/UsingPlatform.h"

namespace {

// Two splittings agree only when all five parts match, so a compose-and-parse round trip that
// moves text from one part into another fails here.
bool sameParts(const WebViewURL::Parts& a, const WebViewURL::Parts& b) {
    return a.scheme == b.scheme && a.authority == b.authority && a.path == b.path && a.query == b.query &&
           a.fragment == b.fragment;
}

// Upper case only, so a lower-case escape such as %2f gives -1 and percentDecode refuses the whole
// text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes form encoding as the app writes it: unreserved characters and %XX in upper case only.
std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool unreserved =
            std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            // The two digits make one byte: %4A gives 4 * 16 + 10 = 74, a 'J'; adding 2 here and 1
            // in the loop steps past all three characters.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            // Anything else, such as '+', a raw space, or a '%' without two upper-case digits
            // after it, makes the text unreadable, which checkForm counts as a field not sent as
            // text.
            return std::nullopt;
        }
    }
    return out;
}

void checkAddress(const std::string& url) {
    const auto parts = WebViewURL::parse(url);
    if (WebViewURL::isWebAddress(url))
        FuzzCheck::that(parts && (parts->scheme == "http" || parts->scheme == "https"),
                        "a web address is http or https");
    // This is checked for every input, including ones that do not parse.
    FuzzCheck::that(WebViewURL::withoutFragment(url).find('#') == std::string::npos, "no fragment is left");
    if (!parts) return;
    const std::string composed = WebViewURL::compose(*parts);
    // Composing may change only the first scheme-length bytes, which come from the parsed scheme;
    // every other byte must come back as it was given.
    FuzzCheck::that(composed == parts->scheme + url.substr(parts->scheme.size()), "composing gives the address back");
    const auto again = WebViewURL::parse(composed);
    FuzzCheck::that(again && sameParts(*again, *parts), "a composed address splits the same way");
}

// Well-formed UTF-8 without NUL: the form every field is sent in.
bool isText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        // A NUL counts as length 0, so it is refused the same way as a bad sequence.
        const std::size_t length = text[pos] == '\0' ? 0 : Utf8::sequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

void checkForm(const std::vector<std::string>& lines) {
    HttpRequest::Fields fields;
    // Lines pair up in order as key, then value; an odd last line is dropped, so one line alone
    // gives no fields.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) fields.emplace_back(lines[i], lines[i + 1]);
    const std::string body = FormEncoding::encode(fields);
    std::size_t field = 0;
    // With start allowed to reach body.size(), a body ending in '&' yields a final empty pair,
    // which then fails the key=value check.
    for (std::size_t start = 0; !body.empty() && start <= body.size(); ++field) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = std::string_view(body).substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // This also keeps fields[field] below within range.
        FuzzCheck::that(equals != std::string_view::npos && field < fields.size(), "every field is key=value");
        const auto key = percentDecode(pair.substr(0, equals));
        const auto value = percentDecode(pair.substr(equals + 1));
        FuzzCheck::that(key && isText(*key) && value && isText(*value), "fields go as text");
        // A field that is not text only has to decode to some text; a field that is text has to
        // decode back exactly.
        if (isText(fields[field].first)) FuzzCheck::that(key == fields[field].first, "a key that is text decodes back");
        if (isText(fields[field].second))
            FuzzCheck::that(value == fields[field].second, "a value that is text decodes back");
        start = end + 1;
    }
    FuzzCheck::that(field == fields.size(), "every field is written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string input(FuzzCheck::bytes(data, size));
    const std::size_t newline = input.find('\n');
    const std::string base = input.substr(0, newline);
    // Without a newline the whole input is the base and the reference is empty.
    const std::string reference = newline == std::string::npos ? "" : input.substr(newline + 1);

    checkAddress(base);
    checkAddress(reference);
    const std::string resolved = WebViewURL::resolve(base, reference);
    // A valid base must resolve to a valid address, and an invalid one must resolve to nothing.
    if (WebViewURL::isValid(base)) {
        FuzzCheck::that(WebViewURL::isValid(resolved), "a reference resolves to an address that can be requested");
        checkAddress(resolved);
    } else {
        FuzzCheck::that(resolved.empty(), "nothing resolves against what is not an address");
    }

    std::vector<std::string> lines;
    // Every newline starts a new line, including a trailing one, so "a\nb\n" gives "a", "b" and
    // "". The base line becomes the first key.
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    checkForm(lines);
    return 0;
}
