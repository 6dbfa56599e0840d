/*
 * Classifies paragraph text by script with GLib's Unicode tables. `of` walks the UTF-8 text,
 * folding each character that has a script of its own into a None/One/Many state. It marks the
 * paragraph to be laid out whole on a right-to-left character, a direction mark or a
 * complex-context break character. ASCII bytes are read without decoding, and letters among them
 * count as Latin.
 */
#include "platform/text/ParagraphScripts.h"

#include <glib.h>

#include "platform/text/Utf16.h"

namespace platform {

namespace {

bool isRightToLeftOrDirectionMark(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) ||  // right-to-left blocks
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Common, Inherited and Unknown are the values Pango fills in from surrounding text, so they never
// count as a script.
bool isOwnScript(GUnicodeScript script) {
    return script != G_UNICODE_SCRIPT_COMMON && script != G_UNICODE_SCRIPT_INHERITED &&
           script != G_UNICODE_SCRIPT_UNKNOWN;
}

}  // namespace

// Stops at the first character with a script of its own. ASCII digits and punctuation don't count,
// and empty text gives false.
bool ParagraphScripts::anyScriptIn(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (g_ascii_isalpha(static_cast<char>(byte))) return true;
            ++pos;
        } else if (isOwnScript(g_unichar_get_script(Utf16::decode(text, pos)))) {
            return true;
        }
    }
    return false;
}

ParagraphScripts ParagraphScripts::of(std::string_view text) {
    ParagraphScripts scripts;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (g_ascii_isalpha(static_cast<char>(byte))) scripts.add(G_UNICODE_SCRIPT_LATIN);
            ++pos;
            continue;
        }
        const char32_t c = Utf16::decode(text, pos);
        // The loop keeps collecting scripts after this, so a later `with` still compares them.
        if (isRightToLeftOrDirectionMark(c) || g_unichar_break_type(c) == G_UNICODE_BREAK_COMPLEX_CONTEXT)
            scripts.whole_ = true;
        const GUnicodeScript script = g_unichar_get_script(c);
        if (isOwnScript(script)) scripts.add(script);
    }
    return scripts;
}

// Many absorbs everything, and None leaves this side unchanged. For example, Latin with Latin
// stays One, while Latin with Greek becomes Many.
ParagraphScripts ParagraphScripts::with(const ParagraphScripts& other) const {
    ParagraphScripts both = *this;
    both.whole_ = whole_ || other.whole_;
    if (other.scripts_ == Scripts::Many) both.scripts_ = Scripts::Many;
    else if (other.scripts_ == Scripts::One) both.add(other.script_);
    return both;
}

// From None, add(Latin) gives One Latin; a second Latin changes nothing; then Arabic gives Many,
// after which every add is ignored.
void ParagraphScripts::add(int script) {
    if (scripts_ == Scripts::None) {
        scripts_ = Scripts::One;
        script_ = script;
    } else if (scripts_ == Scripts::One && script_ != script) {
        scripts_ = Scripts::Many;
    }
}

}  // namespace platform
