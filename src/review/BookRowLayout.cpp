/*
 * Computes frames for one row of a book list from the row width and the book kind. Wrongs rows
 * place the name, count and button insets differently. A connector line at x 20 runs through the
 * row's icon and joins it to its siblings.
 */
#include "review/BookRowLayout.h"

#include <algorithm>
#include <cmath>

#include "review/BookShare.h"

namespace {
constexpr double kLineX = 20;
constexpr double kLineWidth = 0.5;
constexpr double kNameX = 45;
constexpr double kBarY = 44;
constexpr double kBarHeight = 3;
constexpr double kBarGap = 2;
constexpr double kButtonWidth = 40;
}  // namespace

Rect BookRowLayout::nameFrame() const {
    if (book_ == Book::Wrongs) return Rect(kNameX, 15, std::max(0.0, width_ - 100), 22);
    return Rect(kNameX, 0, std::max(0.0, width_ - 130), rowHeight());
}

Rect BookRowLayout::countFrame() const {
    if (book_ == Book::Wrongs) return Rect(width_ - 90, 29, 40, 32);
    return Rect(width_ - 80, 0, 25, rowHeight());
}

Rect BookRowLayout::connectorFrame(int row, int rowCount, bool opened) const {
    const double height = rowHeight();
    const double half = std::floor(height / 2);
    // A single or first row gets a line from its middle down only when opened, and none otherwise.
    // Middle rows get a full-height line, and the last row gets the top half.
    if (rowCount < 2 || row == 0) return opened ? Rect(kLineX, half, kLineWidth, half) : Rect();
    if (row < rowCount - 1) return Rect(kLineX, 0, kLineWidth, height);
    return Rect(kLineX, 0, kLineWidth, half);
}

double BookRowLayout::iconSide(long long level) {
    if (level < 1) return 0;
    // Whole-number division: level 5 gives 4 + 6, level 7 gives 3 + 6.
    const long long side = 24 / level + (level >= 2 ? 6 : 0);
    return static_cast<double>(side);
}

Rect BookRowLayout::iconFrame(long long level) const {
    const double side = iconSide(level);
    // The icon is centred on the connector line and in the row's height: side 10 gives x 15.
    return Rect(kLineX - side / 2, (rowHeight() - side) / 2, side, side);
}

std::string BookRowLayout::iconName(bool hasChildList, bool opened) {
    if (!hasChildList) return "yuan";
    return opened ? "jian" : "jia";
}

std::array<Rect, 3> BookRowLayout::barSegments(const Value& waiting, const Value& going, const Value& gone) const {
    const std::array<double, 3> shares = {BookShare::clamped(waiting) / 100, BookShare::clamped(going) / 100,
                                          BookShare::clamped(gone) / 100};
    // Only positive shares get a segment and a gap; zero shares get an empty rect at the current
    // x. Shares are divided by 100. Width 375 with shares 50, 25 and 0 gives a room of 228,
    // segments 114 wide at x 45 and 57 wide at x 161.
    const auto shown = std::count_if(shares.begin(), shares.end(), [](double share) { return share > 0; });
    const double gaps = shown > 0 ? kBarGap * static_cast<double>(shown - 1) : 0;
    const double room = std::max(0.0, width_ - 100 - kNameX - gaps);
    std::array<Rect, 3> segments;
    double x = kNameX;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        segments[i] = Rect(x, 0, 0, 0);
        if (shares[i] <= 0) continue;
        segments[i] = Rect(x, kBarY, shares[i] * room, kBarHeight);
        x = segments[i].maxX() + kBarGap;
    }
    return segments;
}

Rect BookRowLayout::buttonFrame() const { return Rect(width_ - kButtonWidth, 0, kButtonWidth, rowHeight()); }

EdgeInsets BookRowLayout::buttonImageInsets() const {
    const double vertical = book_ == Book::Wrongs ? 22 : 15;
    // Top and bottom insets are 22 for Wrongs and 15 otherwise; the 15 on the right keeps the
    // image off the row's edge.
    return EdgeInsets{vertical, 5, vertical, 15};
}

// The separator is 1 wide, 50 points from the right edge, at the same top as the button image.
Rect BookRowLayout::separatorFrame() const { return Rect(width_ - 50, book_ == Book::Wrongs ? 22 : 15, 1, 22); }
