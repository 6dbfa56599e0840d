/*
 * Reads an HTML document into a flat summary: its first title, its visible text, and its links
 * with their texts. It does this in one left-to-right scan over the tags, without building a tree.
 * Comments and the contents of script, style and title stay out of the text, and a few block tags
 * add a space. Entities are decoded only once each piece is complete, through decodeEntities(),
 * which attribute() also uses for attribute values.
 */
#include "platform/ui/WebViewPage.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "platform/foundation/AsciiText.h"
#include "platform/text/MarkupSpace.h"
#include "platform/text/Utf16.h"
#include "platform/ui/WebViewURL.h"

namespace platform {

namespace {

// Drops leading and trailing spaces and turns each run into a single space, so "  a \n b  "
// becomes "a b".
std::string collapseWhiteSpace(const std::string& text) {
    std::string out;
    bool pendingSpace = false;
    for (char c : text) {
        if (isMarkupSpace(c)) {
            pendingSpace = !out.empty();
        } else {
            if (pendingSpace) out += ' ';
            pendingSpace = false;
            out += c;
        }
    }
    return out;
}

// The value of attribute `name` inside a tag's text (after the tag name), if present.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (isMarkupSpace(tag[i]) || tag[i] == '/')) ++i;
        std::size_t start = i;
        while (i < tag.size() && !isMarkupSpace(tag[i]) && tag[i] != '=' && tag[i] != '/') ++i;
        std::string key = AsciiText::lower(tag.substr(start, i - start));
        // An empty key means a stray '=' or the end of the tag; stepping one character past it
        // keeps the loop moving.
        if (key.empty()) {
            ++i;
            continue;
        }
        while (i < tag.size() && isMarkupSpace(tag[i])) ++i;
        std::string value;
        // An attribute written without '=' has the value "".
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && isMarkupSpace(tag[i])) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                char quote = tag[i++];
                std::size_t end = tag.find(quote, i);
                // An unclosed quote takes the rest of the tag as the value.
                if (end == std::string::npos) end = tag.size();
                value = tag.substr(i, end - i);
                i = end + 1;
            } else {
                std::size_t valueStart = i;
                while (i < tag.size() && !isMarkupSpace(tag[i])) ++i;
                value = tag.substr(valueStart, i - valueStart);
            }
        }
        // The first attribute with that name wins.
        if (key == name) return WebViewPage::decodeEntities(value);
    }
    return std::nullopt;
}

}  // namespace

WebViewPage::WebViewPage(std::string url, const std::string& html) : url_(std::move(url)) {
    const std::string lowered = AsciiText::lower(html);
    std::string visible;
    std::size_t i = 0;
    bool titleFound = false;
    // Where the open link's text begins in `visible`; npos while no link is open.
    std::size_t linkStart = std::string::npos;
    // Sets the last link's text from everything visible since the link opened.
    auto closeLink = [&] {
        if (linkStart == std::string::npos) return;
        linkTexts_.back() = collapseWhiteSpace(decodeEntities(visible.substr(linkStart)));
        linkStart = std::string::npos;
    };
    while (i < html.size()) {
        if (html[i] != '<') {
            std::size_t next = html.find('<', i);
            // Text is kept raw here; entities are decoded when text_ and the link texts are made.
            visible += html.substr(i, next == std::string::npos ? std::string::npos : next - i);
            i = next == std::string::npos ? html.size() : next;
            continue;
        }
        // Comments are skipped; one with no "-->" swallows the rest of the document.
        if (lowered.compare(i, 4, "<!--") == 0) {
            std::size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        std::size_t close = html.find('>', i);
        // A '<' with no later '>' ends the scan, and what follows it is dropped.
        if (close == std::string::npos) break;
        std::string inside = html.substr(i + 1, close - i - 1);
        std::size_t nameEnd = 0;
        // The name stops at a space or at a '/' after its first character, so "/a" stays whole and
        // "br/" gives "br".
        while (nameEnd < inside.size() && !isMarkupSpace(inside[nameEnd]) && inside[nameEnd] != '>' &&
               (nameEnd == 0 || inside[nameEnd] != '/'))
            ++nameEnd;
        std::string name = AsciiText::lower(inside.substr(0, nameEnd));
        i = close + 1;
        if (name == "a") {
            // A new <a> ends any open link, since links do not nest.
            closeLink();
            // An <a> without href adds no link, and its text counts only as page text.
            if (auto href = attribute(inside.substr(nameEnd), "href")) {
                links_.push_back(WebViewURL::resolve(url_, *href));
                linkTexts_.emplace_back();
                linkStart = visible.size();
            }
        } else if (name == "/a") {
            closeLink();
        } else if (name == "script" || name == "style" || name == "title") {
            // The closing tag is found in the lower-cased copy, so "</TITLE>" also matches.
            std::size_t end = lowered.find("</" + name, i);
            std::string content = html.substr(i, end == std::string::npos ? std::string::npos : end - i);
            // Only the first title counts.
            if (name == "title" && !titleFound) {
                title_ = collapseWhiteSpace(decodeEntities(content));
                titleFound = true;
            }
            // An unclosed script, style or title ends the scan.
            if (end == std::string::npos) break;
            std::size_t endClose = html.find('>', end);
            i = endClose == std::string::npos ? html.size() : endClose + 1;
        } else if (name == "br" || name == "p" || name == "/p" || name == "div" || name == "/div" || name == "li") {
            // Keeps "a<br>b" from reading as "ab".
            visible += ' ';
        }
    }
    // A link still open at the end takes the text up to the end.
    closeLink();
    text_ = collapseWhiteSpace(decodeEntities(visible));
}

std::string WebViewPage::decodeEntities(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        std::size_t semicolon = text.find(';', i);
        // More than 10 characters from '&' to ';' means the '&' is kept as plain text.
        if (semicolon == std::string::npos || semicolon - i > 10) {
            out += text[i++];
            continue;
        }
        std::string entity = text.substr(i + 1, semicolon - i - 1);
        std::optional<std::uint32_t> code;
        // "&#;" has size 1 and so is not read as a number.
        if (entity.size() > 1 && entity[0] == '#') {
            bool hex = entity[1] == 'x' || entity[1] == 'X';
            std::string digits = entity.substr(hex ? 2 : 1);
            bool ok = !digits.empty();
            for (char c : digits)
                ok = ok &&
                     (hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)));
            // Every character must be a digit of the chosen base, so "&#12a;" stays literal.
            if (ok) code = static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10) & 0x1FFFFF);
        } else if (entity == "amp") {
            code = '&';
        } else if (entity == "lt") {
            code = '<';
        } else if (entity == "gt") {
            code = '>';
        } else if (entity == "quot") {
            code = '"';
        } else if (entity == "apos") {
            code = '\'';
        } else if (entity == "nbsp") {
            code = 0xA0;
        }
        // An unknown or malformed entity such as "&copy;" is kept as written, one character at a
        // time.
        if (!code) {
            out += text[i++];
            continue;
        }
        Utf16::appendUtf8(out, *code == 0 ? U'\uFFFD' : static_cast<char32_t>(*code));  // as HTML reads "&#0;"
        i = semicolon + 1;
    }
    return out;
}

}  // namespace platform
