#pragma once
// Makes the explicit directional formatting characters of a text safe for the shaping library. The bidi
// code under Pango (FriBidi 1.0.8) corrupts its own stack when an isolate opens while an embedding past
// the nesting depth is pending and its PDI then closes it: the isolate level goes below zero and indexes
// its arrays backwards. A text whose every embedding, override and isolate stays within the depth never
// takes that path, so each one that would pass it, and each terminator that would only close such an
// overflow, is replaced by a character of the same UTF-8 length without directional effect. Byte offsets
// and UTF-16 counts stay those of the original text.
#include <array>
#include <string>

namespace platform {

class BidiControlLimiter {
public:
    // The deepest embedding level the bidi algorithm defines (max_depth of UAX #9): past it, the algorithm
    // only counts overflows, and the library's counting is what fails.
    static constexpr int kMaxDepth = 125;

    // Neutralises, in place, what would overflow the depth, paragraph by paragraph. Whether a character
    // stays depends only on its paragraph's text up to it, so a text limited whole and limited paragraph
    // by paragraph agree.
    static void limit(std::string& text);

private:
    // Whether the character `c` stays; updates the paragraph's state.
    bool keeps(char32_t c);
    bool keepsInitiator(int newLevel, bool isolate);
    bool keepsPopDirectionalFormatting();
    bool keepsPopDirectionalIsolate();
    void startParagraph();

    struct Entry {
        int level = 0;
        bool isolate = false;
    };
    // Each entry raises the level by at least one, so the depth bounds the stack.
    std::array<Entry, kMaxDepth + 1> stack_{};
    int size_ = 0;
    int level_ = 0;
    int overflowIsolates_ = 0;
    int overflowEmbeddings_ = 0;
    int validIsolates_ = 0;
};

}  // namespace platform
