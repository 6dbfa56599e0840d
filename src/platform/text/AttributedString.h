#pragma once
// UTF-8 text with attributes over ranges counted in UTF-16 units, as the app counts them.
// Ranges past the end are clipped; nothing here throws or crashes on a bad range.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/TextAttributes.h"
#include "platform/text/TextRange.h"

namespace platform {

class AttributedString {
public:
    // A stretch of text with the same attributes. Runs cover the text without gaps, in order.
    struct Run {
        TextRange range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    // The font of characters without a font attribute, as the platform draws them: system font 12.
    static Font defaultFont() { return Font::system(12); }

    AttributedString() = default;
    // Invalid UTF-8 in `text` is replaced by U+FFFD.
    explicit AttributedString(const std::string& text, const TextAttributes& attributes = {});

    const std::string& text() const { return text_; }
    std::size_t length() const { return length_; }  // UTF-16 units
    bool empty() const { return text_.empty(); }

    // Sets the attributes that `attributes` sets over `range` (clipped to the text); others stay.
    void addAttributes(TextRange range, const TextAttributes& attributes);
    void addFont(TextRange range, const Font& font);
    void addForegroundColor(TextRange range, const Color& color);
    void addLineSpacing(TextRange range, double spacing);
    void addAlignment(TextRange range, TextAlignment alignment);
    void addUnderline(TextRange range, bool underline = true);
    void addLink(TextRange range, const std::string& url);

    // Attributes at a UTF-16 index (empty past the end); `effectiveRange` receives the run's range.
    TextAttributes attributesAt(std::size_t index, TextRange* effectiveRange = nullptr) const;
    const std::vector<Run>& runs() const { return runs_; }

    void append(const AttributedString& other);
    void append(const std::string& text, const TextAttributes& attributes = {});

    // A copy where every attribute not set takes its value from `base` (a label's font and colour).
    AttributedString withDefaults(const TextAttributes& base) const;
    // The characters of `range` (clipped) with their attributes.
    AttributedString substring(TextRange range) const;

    bool operator==(const AttributedString& other) const { return text_ == other.text_ && runs_ == other.runs_; }

private:
    std::size_t splitAt(std::size_t index);  // index of the run starting at `index`
    void mergeEqualNeighbours();

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

}  // namespace platform
