#pragma once
// What tests read of a long text's layout: its lines as laid out, and the layouts a change made.
//
//   LongTextLayoutTestApi::LaidOut laidOut(layout);   // what the text holds now
//   layout.update(...);
//   laidOut.lines();                                  // lines laid out since

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/text/LongTextLayout.h"

namespace platform {

class LongTextLayoutTestApi {
    using Block = LongTextLayout::Block;
    using Span = LongTextLayout::Span;

public:
    // A line: where it starts (bytes of the text) and its box; an empty paragraph is one empty line.
    struct Line {
        std::size_t start = 0;
        double left = 0;
        double top = 0;
        double height = 0;
        double width = 0;
    };

    // Every line of the text, top to bottom.
    static std::vector<Line> lines(const LongTextLayout& layout) {
        std::vector<Line> out;
        for (const Span& span : layout.spans_) {
            if (!span.block) {
                out.push_back(Line{span.start, 0, span.top, span.height, 0});
                continue;
            }
            const TextLayout::Line& first = span.block->lines[span.first];
            for (std::size_t i = span.first; i < span.end; ++i) {
                const TextLayout::Line& line = span.block->lines[i];
                out.push_back(
                    Line{span.lineStart(i), line.left, span.top + line.top - first.top, line.height, line.width});
            }
        }
        return out;
    }

    // The layouts made after it was made: it holds every layout the text held then, so that those the
    // text holds later and it does not were made since, each a new object. Layouts dropped as soon as
    // made are not among them: a cut one that settled no line (laid out again longer), and one from
    // inside a paragraph that broke its lines otherwise than before (laid out again from the start).
    class LaidOut {
    public:
        explicit LaidOut(const LongTextLayout& layout) : layout_(layout), before_(blocks(layout)) {}

        // Layouts made since.
        std::size_t layouts() const { return made().size(); }
        // The lines those layouts hold, each laid out once by them.
        std::size_t lines() const {
            std::size_t count = 0;
            for (const Block* block : made()) count += block->lines.size();
            return count;
        }

    private:
        std::vector<const Block*> made() const {
            std::vector<const Block*> out;
            for (const auto& block : blocks(layout_))
                if (std::find(before_.begin(), before_.end(), block) == before_.end() &&
                    std::find(out.begin(), out.end(), block.get()) == out.end())
                    out.push_back(block.get());
            return out;
        }

        const LongTextLayout& layout_;
        std::vector<std::shared_ptr<const Block>> before_;
    };

private:
    static std::vector<std::shared_ptr<const Block>> blocks(const LongTextLayout& layout) {
        std::vector<std::shared_ptr<const Block>> out;
        for (const Span& span : layout.spans_)
            if (span.block) out.push_back(span.block);
        return out;
    }
};

}  // namespace platform
