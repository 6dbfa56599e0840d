#pragma once
// What of a stretch of a paragraph decides whether its lines can be laid out from one of its line starts
// with a little of the text before it, as a layout of the whole paragraph lays them out.
//
// Pango gives a character of no script of its own (punctuation, digits, spaces, emoji, combining marks)
// the script of the text before it, however far back, and a closing bracket or quote that of its opening
// one; the script picks the fallback font, the shaping and the line height. In a paragraph of one script
// every such character gets that one, wherever its layout begins, when the text laid out holds a character
// of that script. Right-to-left text and direction marks
// are resolved over the whole paragraph, and scripts written without spaces (Thai) are broken into words
// over a whole run: a paragraph that holds them is laid out whole.
#include <string_view>

namespace platform {

class ParagraphScripts {
public:
    static ParagraphScripts of(std::string_view text);
    // Whether `text` holds a character of a script of its own: read up to the first.
    static bool anyScriptIn(std::string_view text);

    // The scripts of both stretches together.
    ParagraphScripts with(const ParagraphScripts& other) const;
    // Whether lines of a paragraph of these scripts, laid out from one of its line starts, are those of the
    // whole paragraph.
    bool allowLayoutFromInside() const { return !whole_ && scripts_ != Scripts::Many; }
    bool hasScript() const { return scripts_ != Scripts::None; }
    // Whether every character has the script it had in a paragraph of `other`'s scripts.
    bool sameAs(const ParagraphScripts& other) const {
        return scripts_ == other.scripts_ && (scripts_ != Scripts::One || script_ == other.script_);
    }

private:
    enum class Scripts { None, One, Many };

    void add(int script);

    Scripts scripts_ = Scripts::None;
    int script_ = 0;
    bool whole_ = false;
};

}  // namespace platform
