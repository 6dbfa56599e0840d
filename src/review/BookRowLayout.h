#pragma once
// Where the parts of a question book's row go, for a row of the wrong-question book (65 points high,
// with a bar split by the three state shares) or of favourites (50 points high, no bar), in a table of
// the given width. Both books draw the same parts: the connector line down the tree at x 20, the
// open/closed icon centred on it (its size falls with the level), the name from x 45, the count, the
// practice button at the right edge and a short separator before it.

#include <array>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class BookRowLayout {
public:
    enum class Book { Wrongs, Favourites };

    BookRowLayout(Book book, double width) : book_(book), width_(width) {}

    double rowHeight() const { return book_ == Book::Wrongs ? 65 : 50; }
    Rect nameFrame() const;
    Rect countFrame() const;
    // The line joining a section's rows: from the centre down under an opened first row, through the
    // middle rows, from the top to the centre in the last row; nothing under a closed single row.
    Rect connectorFrame(int row, int rowCount, bool opened) const;
    // 24 ÷ level in whole numbers, plus 6 below the top level; 0 for a level below 1.
    static double iconSide(long long level);
    Rect iconFrame(long long level) const;
    // "jia" for a closed point, "jian" for an opened one, "yuan" for a leaf.
    static std::string iconName(bool hasChildList, bool opened);
    // The three bar segments (waiting, going, gone) from the shares, each clamped to 0…100: side by side
    // from x 45 with 2-point gaps, 3 points high at y 44; a zero share is an empty segment.
    std::array<Rect, 3> barSegments(const Value& waiting, const Value& going, const Value& gone) const;
    Rect buttonFrame() const;
    EdgeInsets buttonImageInsets() const;
    Rect separatorFrame() const;

private:
    Book book_;
    double width_;
};
