/*
 * Shared editing steps for text inputs, on UTF-8 strings whose positions count UTF-16 units.
 * Typing, deleting and pasting first call beginTyping and hold the input through
 * retainWhileTyping. Every edit then passes through the subclass's applyChange at the end of the
 * text.
 */
#include "platform/ui/TextInput.h"

#include "platform/text/Utf16.h"
#include "platform/ui/Pasteboard.h"

namespace platform {

std::string TextInput::replacing(const std::string& text, TextRange range, const std::string& replacement) {
    TextRange r = range.clippedTo(Utf16::length(text));
    std::size_t begin = Utf16::byteOffset(text, r.location);
    std::size_t end = Utf16::byteOffset(text, r.end());
    return text.substr(0, begin) + replacement + text.substr(end);
}

TextRange TextInput::lastCharacterRange(const std::string& text) {
    std::size_t length = Utf16::length(text);
    if (text.empty()) return TextRange{0, 0};
    // Walk to the start of the last character.
    std::size_t pos = 0, lastStart = 0;
    while (pos < text.size()) {
        lastStart = pos;
        Utf16::decode(text, pos);
    }
    std::size_t start = Utf16::offsetOfByte(text, lastStart);
    return TextRange{start, length - start};
}

std::vector<std::string> TextInput::characters(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        Utf16::decode(text, pos);
        out.push_back(text.substr(start, pos - start));
    }
    return out;
}

bool TextInput::typeText(const std::string& typed) {
    if (!beginTyping()) return false;
    auto keep = retainWhileTyping();
    bool all = true;
    // Each character is a separate applyChange, so the delegate may refuse some; `&& all` sits on
    // the right so every character is still tried.
    for (const auto& ch : characters(typed)) all = applyChange(TextRange{Utf16::length(text()), 0}, ch) && all;
    return all;
}

bool TextInput::deleteBackward() {
    if (text().empty() || !beginTyping()) return false;
    auto keep = retainWhileTyping();
    return applyChange(lastCharacterRange(text()), "");
}

}  // namespace platform

namespace platform {

bool TextInput::paste(Pasteboard& from) {
    if (!beginTyping()) return false;
    // Shares the ownership of the view the input is, so a gone input is seen.
    const std::weak_ptr<TextInput> input(std::shared_ptr<TextInput>(retainWhileTyping(), this));
    // The callback may run later, and then it drops the text unless the input still exists and
    // holds the keyboard.
    from.readText([input](const std::string& text) {
        const auto self = input.lock();
        if (!self || text.empty() || !self->hasKeyboard()) return;
        auto keep = self->retainWhileTyping();
        self->applyChange(TextRange{Utf16::length(self->text()), 0}, text);
    });
    return true;
}

bool TextInput::copy(Pasteboard& to) const {
    // Secure entry never copies.
    if (isSecure() || text().empty()) return false;
    to.writeText(text());
    return true;
}

}  // namespace platform
