#include "platform/text/RichTextMarkup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/AsciiText.h"
#include "platform/text/MarkupSpace.h"
#include "platform/text/Utf16.h"

namespace platform {

namespace {

struct Tag {
    std::string name;  // lower case; "!" for comments and declarations
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;  // names in lower case
};

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<char32_t> numericEntity(std::string_view body) {
    bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
    std::string_view digits = hex ? body.substr(1) : body;
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
    }
    return value == 0 ? U'\uFFFD' : value;  // appendUtf8 replaces surrogates and values out of range
}

// Text with its entities decoded; an entity that is not known stays as written.
std::string decodeEntities(std::string_view text) {
    static const std::map<std::string, char32_t, std::less<>> named = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'}};
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        // An entity is at most ten characters: looking further for its ";" would make "&&&..." quadratic.
        std::size_t semi = text.substr(0, amp + 11).find(';', amp + 1);
        std::optional<char32_t> cp;
        if (semi != std::string_view::npos) {
            std::string_view body = text.substr(amp + 1, semi - amp - 1);
            if (!body.empty() && body[0] == '#') cp = numericEntity(body.substr(1));
            else if (auto it = named.find(AsciiText::lower(body)); it != named.end()) cp = it->second;
        }
        if (cp) {
            Utf16::appendUtf8(out, *cp);
            pos = semi + 1;
        } else {
            out += '&';
            pos = amp + 1;
        }
    }
    return out;
}

// Reads tags out of the markup. A "<" whose tag runs to the end without closing is text, and the next
// "<" is tried; so that no later try walks the same way again, the points between attributes that a
// failed tag passed are remembered (a later tag reaching one fails too), and the last ">" and quotes are
// known up front. Reading every tag of any markup then takes time linear in its length.
class TagReader {
public:
    explicit TagReader(std::string_view s)
        : s_(s), lastGt_(s.rfind('>')), lastCommentEnd_(s.rfind("-->")), lastApostrophe_(s.rfind('\'')),
          lastQuote_(s.rfind('"')), deadEnds_(s.size() + 1, false) {}

    // The tag starting at s[pos] == '<', moving `pos` past it; none (and `pos` unchanged) when the "<"
    // starts no tag and is text.
    std::optional<Tag> read(std::size_t& pos) {
        std::size_t i = pos + 1;
        Tag tag;
        if (i < s_.size() && s_[i] == '!') {
            const bool comment = s_.substr(i).starts_with("!--");
            const std::size_t last = comment ? lastCommentEnd_ : lastGt_;
            if (last == std::string_view::npos || last < i) return std::nullopt;
            const std::string_view end = comment ? "-->" : ">";
            tag.name = "!";
            pos = s_.find(end, i) + end.size();
            return tag;
        }
        if (i < s_.size() && s_[i] == '/') {
            tag.closing = true;
            ++i;
        }
        if (i >= s_.size() || !isAsciiLetter(s_[i])) return std::nullopt;
        std::size_t nameStart = i;
        while (i < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i])) || s_[i] == '-' || s_[i] == ':')) ++i;
        tag.name = AsciiText::lower(s_.substr(nameStart, i - nameStart));

        passed_.clear();
        while (true) {
            if (deadEnds_[i]) return failed();
            passed_.push_back(i);
            while (i < s_.size() && isMarkupSpace(s_[i])) ++i;
            if (i >= s_.size()) return failed();
            if (s_[i] == '>') {
                pos = i + 1;
                return tag;
            }
            if (s_[i] == '/' && i + 1 < s_.size() && s_[i + 1] == '>') {
                tag.selfClosing = true;
                pos = i + 2;
                return tag;
            }
            std::size_t attrStart = i;
            while (i < s_.size() && !isMarkupSpace(s_[i]) && s_[i] != '=' && s_[i] != '>' && s_[i] != '/') ++i;
            if (i == attrStart) {  // a stray character such as "/" or "="
                ++i;
                continue;
            }
            std::string attrName = AsciiText::lower(s_.substr(attrStart, i - attrStart));
            while (i < s_.size() && isMarkupSpace(s_[i])) ++i;
            std::string_view value;
            if (i < s_.size() && s_[i] == '=') {
                ++i;
                while (i < s_.size() && isMarkupSpace(s_[i])) ++i;
                if (i < s_.size() && (s_[i] == '\'' || s_[i] == '"')) {
                    char quote = s_[i++];
                    std::size_t lastQuote = quote == '\'' ? lastApostrophe_ : lastQuote_;
                    if (lastQuote == std::string_view::npos || lastQuote < i) {
                        // An unclosed quote ends with the tag, so the text after the tag stays visible.
                        if (lastGt_ == std::string_view::npos || lastGt_ < i) return failed();
                        std::size_t tagEnd = s_.find('>', i);
                        value = s_.substr(i, tagEnd - i);
                        i = tagEnd;
                    } else {
                        std::size_t close = s_.find(quote, i);
                        value = s_.substr(i, close - i);
                        i = close + 1;
                    }
                } else {
                    std::size_t valueStart = i;
                    while (i < s_.size() && !isMarkupSpace(s_[i]) && s_[i] != '>') ++i;
                    value = s_.substr(valueStart, i - valueStart);
                }
            }
            tag.attributes.emplace(attrName, decodeEntities(value));
        }
    }

private:
    std::nullopt_t failed() {
        for (std::size_t point : passed_) deadEnds_[point] = true;
        return std::nullopt;
    }

    std::string_view s_;
    std::size_t lastGt_, lastCommentEnd_, lastApostrophe_, lastQuote_;
    std::vector<bool> deadEnds_;       // points between attributes from which every tag fails
    std::vector<std::size_t> passed_;  // the points the tag being read has passed
};

std::optional<Color> parseColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return Color::fromHex(static_cast<std::uint32_t>(std::stoul(std::string(text), nullptr, 16)));
}

std::optional<double> parseSize(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !(value > 0) || value > 1000) return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(const RichTextStyle& style) : style_(style) {
        base_.font = style.font;
        base_.foregroundColor = style.textColor;
        base_.alignment = style.alignment;
        base_.lineSpacing = style.lineSpacing;
    }

    RichText run(std::string_view markup) {
        TagReader reader(markup);
        std::size_t pos = 0, textStart = 0;
        while (pos < markup.size()) {
            std::size_t lt = markup.find('<', pos);
            if (lt == std::string_view::npos) break;
            std::size_t tagEnd = lt;
            std::optional<Tag> tag = reader.read(tagEnd);
            if (!tag) {
                pos = lt + 1;  // the "<" is text
                continue;
            }
            appendText(decodeEntities(markup.substr(textStart, lt - textStart)), current());
            handle(*tag);
            pos = textStart = tagEnd;
        }
        appendText(decodeEntities(markup.substr(textStart)), current());
        while (!stack_.empty()) pop();
        std::sort(links_.begin(), links_.end(), [](const RichTextLink& a, const RichTextLink& b) {
            return a.range.location < b.range.location ||
                   (a.range.location == b.range.location && a.range.length > b.range.length);
        });
        return RichText(std::move(out_), std::move(links_));
    }

private:
    struct Element {
        std::string name;
        TextAttributes attributes;  // in effect inside the element
        std::size_t start = 0;
        bool ownsLink = false;  // an <a> with an href of its own
    };

    TextAttributes current() const { return stack_.empty() ? base_ : stack_.back().attributes; }

    void appendText(const std::string& text, const TextAttributes& attributes) {
        if (text.empty()) return;
        if (paragraphPending_ && !out_.empty()) {
            std::size_t before = out_.length();
            out_.append(style_.paragraphReplacement, base_);
            // Elements opened after the paragraph break start after its replacement: they are the ones on
            // top of the stack that start where the text ends.
            for (auto element = stack_.rbegin(); element != stack_.rend() && element->start == before; ++element)
                element->start = out_.length();
        }
        paragraphPending_ = false;
        out_.append(text, attributes);
    }

    void handle(const Tag& tag) {
        const std::string& name = tag.name;
        if (name == "p") {
            paragraphPending_ = true;
        } else if (name == "br") {
            appendText("\n", current());
        } else if (tag.closing) {
            close(name);
        } else if (!tag.selfClosing && (name == "a" || name == "b" || name == "u" || name == "font")) {
            open(tag);
        }
    }

    void open(const Tag& tag) {
        Element element{tag.name, current(), out_.length(), false};
        TextAttributes& attributes = element.attributes;
        Font font = attributes.font.value_or(style_.font);
        if (tag.name == "b") {
            font.bold = true;
            attributes.font = font;
        } else if (tag.name == "u") {
            attributes.underline = true;
        } else if (tag.name == "font") {
            if (auto it = tag.attributes.find("color"); it != tag.attributes.end())
                if (auto color = parseColor(it->second)) attributes.foregroundColor = color;
            if (auto it = tag.attributes.find("size"); it != tag.attributes.end())
                if (auto size = parseSize(it->second)) {
                    font.pointSize = *size;
                    attributes.font = font;
                }
        } else if (auto it = tag.attributes.find("href"); it != tag.attributes.end()) {
            element.ownsLink = true;
            attributes.link = LinkURL(it->second);
            attributes.underline = true;
            if (style_.linkColor) attributes.foregroundColor = style_.linkColor;
        }
        ++openByName_[element.name];
        stack_.push_back(std::move(element));
    }

    // Closes the innermost open element of that name and those opened inside it; a closing tag
    // without an open element is ignored.
    void close(const std::string& name) {
        if (auto open = openByName_.find(name); open == openByName_.end() || open->second == 0)
            return;  // without looking through a deep stack
        auto it = std::find_if(stack_.rbegin(), stack_.rend(), [&](const Element& e) { return e.name == name; });
        if (it == stack_.rend()) return;
        std::size_t depth = static_cast<std::size_t>(it - stack_.rbegin()) + 1;
        for (std::size_t i = 0; i < depth; ++i) pop();
    }

    void pop() {
        const Element& element = stack_.back();
        // A link without an address of its own adds none: the one around it covers its text already.
        if (element.ownsLink && out_.length() > element.start) {
            const TextRange range{element.start, out_.length() - element.start};
            links_.push_back(RichTextLink{range, **element.attributes.link});
        }
        --openByName_[element.name];
        stack_.pop_back();
    }

    const RichTextStyle& style_;
    TextAttributes base_;
    AttributedString out_;
    std::vector<RichTextLink> links_;
    std::vector<Element> stack_;
    std::map<std::string, std::size_t, std::less<>> openByName_;  // elements of each name on the stack
    bool paragraphPending_ = false;
};

}  // namespace

RichText RichTextMarkup::parse(const std::string& markup, const RichTextStyle& style) {
    return Parser(style).run(markup);
}

}  // namespace platform
