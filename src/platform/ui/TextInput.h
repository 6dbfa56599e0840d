#pragma once
// What the keyboard talks to: the text inputs (text field, text view, search bar) implement it, and the
// window hands the first responder its keys through it. Each key goes through the input's delegate the
// way a real keystroke would.

#include <memory>
#include <string>
#include <vector>

#include "platform/text/TextRange.h"

namespace platform {

class Pasteboard;

class TextInput {
public:
    virtual ~TextInput() = default;

    virtual const std::string& text() const = 0;
    // Types `text` one character at a time at the end of the current text; a character the delegate
    // refuses is skipped. Returns false when any was refused or the input is not editable.
    virtual bool typeText(const std::string& text);
    // Deletes the last character (through the delegate). False when refused or there was nothing to delete.
    virtual bool deleteBackward();
    // The return key.
    virtual void pressReturn() = 0;
    // Pastes what `from` holds at the end of the text as one change, which the delegate is asked about,
    // once the text has come (on a later turn) and if the input is still being typed into then. Takes
    // the keyboard first: false when the input may not have it.
    bool paste(Pasteboard& from);
    // Puts the whole text on `to` (there is no selection). False for a secure input, which never gives
    // its text away, and for an empty one.
    bool copy(Pasteboard& to) const;
    // Whether the text is a secret (shown as dots, never copied).
    virtual bool isSecure() const { return false; }

    // `text` with the UTF-16 range replaced (the range clipped to the text).
    static std::string replacing(const std::string& text, TextRange range, const std::string& replacement);
    // The UTF-16 range of the last character of `text` (empty at the end when there is none).
    static TextRange lastCharacterRange(const std::string& text);
    // The characters of `text`, each as its own UTF-8 string.
    static std::vector<std::string> characters(const std::string& text);

protected:
    // Takes the keyboard before a key is typed (asking the delegate); false when the input may not have it.
    virtual bool beginTyping() = 0;
    // Holds the input alive while its delegate runs, which may drop the last other reference.
    virtual std::shared_ptr<const void> retainWhileTyping() = 0;
    // Whether the input has the keyboard now.
    virtual bool hasKeyboard() const = 0;
    // Replaces a UTF-16 range of the text when the delegate allows it, and reports the change.
    virtual bool applyChange(TextRange range, const std::string& replacement) = 0;
};

}  // namespace platform
