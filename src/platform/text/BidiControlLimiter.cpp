#include "platform/text/BidiControlLimiter.h"

#include <algorithm>

#include "platform/text/Utf16.h"

namespace platform {

namespace {

constexpr char32_t kLeftToRightEmbedding = 0x202A;
constexpr char32_t kRightToLeftEmbedding = 0x202B;
constexpr char32_t kPopDirectionalFormatting = 0x202C;
constexpr char32_t kLeftToRightOverride = 0x202D;
constexpr char32_t kRightToLeftOverride = 0x202E;
constexpr char32_t kLeftToRightIsolate = 0x2066;
constexpr char32_t kRightToLeftIsolate = 0x2067;
constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

// U+206F NOMINAL DIGIT SHAPES: like the controls it replaces, three bytes, boundary-neutral to the bidi
// algorithm, a combining mark to line breaking and invisible; it asks for what is the default anyway.
// A zero width space would add a break inside words, a word joiner would take away the break after a
// space.
constexpr char kNeutral[] = "\xE2\x81\xAF";

// Paragraph separators of the bidi algorithm: each one ends the explicit embeddings.
bool separatesParagraphs(char32_t c) {
    return c == 0x0A || c == 0x0D || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

int leastEvenAbove(int level) { return (level + 2) & ~1; }
int leastOddAbove(int level) { return (level + 1) | 1; }

}  // namespace

void BidiControlLimiter::limit(std::string& text) {
    BidiControlLimiter limiter;
    limiter.startParagraph();
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf16::decode(text, pos);
        if (!limiter.keeps(c)) text.replace(start, pos - start, kNeutral);
    }
}

void BidiControlLimiter::startParagraph() {
    size_ = 0;
    // A paragraph's base level (0 or 1) comes from its first strong character, which may follow the
    // controls; reckoning from 1 bounds the levels of both.
    level_ = 1;
    overflowIsolates_ = 0;
    overflowEmbeddings_ = 0;
    validIsolates_ = 0;
}

bool BidiControlLimiter::keeps(char32_t c) {
    switch (c) {
    case kLeftToRightEmbedding:
    case kLeftToRightOverride: return keepsInitiator(leastEvenAbove(level_), false);
    case kRightToLeftEmbedding:
    case kRightToLeftOverride: return keepsInitiator(leastOddAbove(level_), false);
    case kLeftToRightIsolate: return keepsInitiator(leastEvenAbove(level_), true);
    case kRightToLeftIsolate: return keepsInitiator(leastOddAbove(level_), true);
    // Its direction comes from text after it: reckoned as the deeper of the two.
    case kFirstStrongIsolate: return keepsInitiator(std::max(leastEvenAbove(level_), leastOddAbove(level_)), true);
    case kPopDirectionalFormatting: return keepsPopDirectionalFormatting();
    case kPopDirectionalIsolate: return keepsPopDirectionalIsolate();
    default:
        if (separatesParagraphs(c)) startParagraph();
        return true;
    }
}

bool BidiControlLimiter::keepsInitiator(int newLevel, bool isolate) {
    if (newLevel > kMaxDepth || overflowIsolates_ > 0 || overflowEmbeddings_ > 0) {
        if (isolate) ++overflowIsolates_;
        else if (overflowIsolates_ == 0) ++overflowEmbeddings_;
        return false;
    }
    stack_[static_cast<std::size_t>(size_++)] = Entry{level_, isolate};
    level_ = newLevel;
    if (isolate) ++validIsolates_;
    return true;
}

bool BidiControlLimiter::keepsPopDirectionalFormatting() {
    // Inside an overflowing isolate a PDF does nothing; once that isolate is gone it would close a kept
    // embedding.
    if (overflowIsolates_ > 0) return false;
    if (overflowEmbeddings_ > 0) {
        --overflowEmbeddings_;
        return false;
    }
    if (size_ > 0 && !stack_[static_cast<std::size_t>(size_ - 1)].isolate)
        level_ = stack_[static_cast<std::size_t>(--size_)].level;
    return true;
}

bool BidiControlLimiter::keepsPopDirectionalIsolate() {
    if (overflowIsolates_ > 0) {
        --overflowIsolates_;
        return false;
    }
    if (validIsolates_ == 0) return true;  // matches nothing: a neutral to the library too
    overflowEmbeddings_ = 0;
    while (!stack_[static_cast<std::size_t>(size_ - 1)].isolate) --size_;
    level_ = stack_[static_cast<std::size_t>(--size_)].level;
    --validIsolates_;
    return true;
}

}  // namespace platform
