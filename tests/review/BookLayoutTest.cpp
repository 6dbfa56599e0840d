// The books' row parts and the wrong-question header for tables of levels, rows and shares: the
// connector, the icon, the bar segments and the state buttons, with shares clamped to 0…100.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "review/BookRowLayout.h"
#include "review/WrongStateLayout.h"
#include "platform/UsingPlatform.h"

namespace {

// This is the table width used by every case except the header cases at 375 and 200.
constexpr double kWidth = 320;

// The four edges are compared within 1e-3 because shares such as 71.4 give fractional widths like
// 123.522.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-3);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-3);
}

// Levels 1 to 5 give sides 24, 18, 14, 12 and 10, level 7 gives 9, and zero or negative levels
// give no icon.
TEST(BookLayoutTest, TheIconShrinksWithTheLevelAndShowsTheRowsState) {
    struct Case {
        long long level;
        double side;
    };
    for (const Case& c :
         {Case{1, 24}, Case{2, 18}, Case{3, 14}, Case{4, 12}, Case{5, 10}, Case{7, 9}, Case{0, 0}, Case{-3, 0}}) {
        EXPECT_EQ(BookRowLayout::iconSide(c.level), c.side) << c.level;
    }
    // Both icons centre on x = 20, where the connector sits: 15.5 + 4.5 and 8 + 12. The Wrongs
    // icon centres at y 32.5 and the Favourites one at y 25, near where their connectors start.
    EXPECT_EQ(BookRowLayout(BookRowLayout::Book::Wrongs, kWidth).iconFrame(7), Rect(15.5, 28, 9, 9));
    EXPECT_EQ(BookRowLayout(BookRowLayout::Book::Favourites, kWidth).iconFrame(1), Rect(8, 13, 24, 24));
    EXPECT_EQ(BookRowLayout::iconName(true, false), "jia");
    EXPECT_EQ(BookRowLayout::iconName(true, true), "jian");
    EXPECT_EQ(BookRowLayout::iconName(false, true), "yuan");
}

// The connector is always at x 20 and 0.5 wide. A lone closed row has none. An opened first row
// runs from 32 down 32 in Wrongs and from 25 down 25 in Favourites. Middle rows span 0 to 65 or 0
// to 50, and last rows 0 to 32 or 0 to 25.
TEST(BookLayoutTest, TheConnectorJoinsTheRowsOfASection) {
    struct Case {
        BookRowLayout::Book book;
        int row, rows;
        bool opened;
        Rect frame;
    };
    using B = BookRowLayout::Book;
    for (const Case& c :
         {Case{B::Wrongs, 0, 1, false, Rect()}, Case{B::Wrongs, 0, 1, true, Rect(20, 32, 0.5, 32)},
          Case{B::Wrongs, 0, 3, true, Rect(20, 32, 0.5, 32)}, Case{B::Wrongs, 1, 3, false, Rect(20, 0, 0.5, 65)},
          Case{B::Wrongs, 2, 3, true, Rect(20, 0, 0.5, 32)}, Case{B::Favourites, 0, 1, true, Rect(20, 25, 0.5, 25)},
          Case{B::Favourites, 1, 3, true, Rect(20, 0, 0.5, 50)},
          Case{B::Favourites, 1, 2, false, Rect(20, 0, 0.5, 25)}}) {
        EXPECT_EQ(BookRowLayout(c.book, kWidth).connectorFrame(c.row, c.rows, c.opened), c.frame)
            << c.row << " of " << c.rows;
    }
}

// The bar starts at x 45, y 44 and is 3 high. Its full length is 175, which is 320 − 45 − 100.
// Each gap of 2 between non-empty segments comes off that length. For [50, 20, 30], 171 is split
// into 85.5, 34.2 and 51.3, at x 45, 132.5 and 168.7. For [71.4, 28.6, 0], 173 gives 123.522 and
// 49.478.
TEST(BookLayoutTest, BarSegmentsFollowTheClampedSharesAndEndAtWidthLess100) {
    struct Case {
        const char* shares;  // waiting, going, gone
        std::array<Rect, 3> segments;
    };
    const BookRowLayout layout(BookRowLayout::Book::Wrongs, kWidth);
    // Empty segments have zero size and sit 2 past the previous end, so 45 + 175 + 2 = 222. Shares
    // below 0 count as 0, shares above 100 count as 100, and "x" or null count as 0.
    const Case cases[] = {
        {"[0, 0, 0]", {Rect(45, 0, 0, 0), Rect(45, 0, 0, 0), Rect(45, 0, 0, 0)}},
        {"[100, 0, 0]", {Rect(45, 44, 175, 3), Rect(222, 0, 0, 0), Rect(222, 0, 0, 0)}},
        {"[0, 0, 100]", {Rect(45, 0, 0, 0), Rect(45, 0, 0, 0), Rect(45, 44, 175, 3)}},
        {"[71.4, 28.6, 0]", {Rect(45, 44, 123.522, 3), Rect(170.522, 44, 49.478, 3), Rect(222, 0, 0, 0)}},
        {"[50, 20, 30]", {Rect(45, 44, 85.5, 3), Rect(132.5, 44, 34.2, 3), Rect(168.7, 44, 51.3, 3)}},
        {"[-20, 100, 0]", {Rect(45, 0, 0, 0), Rect(45, 44, 175, 3), Rect(222, 0, 0, 0)}},
        {"[250, \"x\", null]", {Rect(45, 44, 175, 3), Rect(222, 0, 0, 0), Rect(222, 0, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shares);
        const Value shares = Value::fromJson(c.shares);
        const auto segments = layout.barSegments(shares[0], shares[1], shares[2]);
        for (std::size_t i = 0; i < 3; ++i) expectNear(segments[i], c.segments[i]);
    }
}

// Buttons start at x 15, y 20, are 80 high, stand 2 apart and are at least 60 wide. At 320, the
// spare width is 320 − 30 − 4 − 180 = 106, so [100, 0, 0] gives 60 + 106 = 166. At 375 the spare
// is 161, giving 140.5, 92.2 and 108.3. Shares are not rescaled, so [100, 100, 100] overflows. At
// 200 nothing is spare and each button stays 60.
TEST(BookLayoutTest, HeaderButtonsShareTheWidthByTheClampedShares) {
    struct Case {
        double width;
        const char* shares;
        std::array<double, 3> widths;
    };
    const Case cases[] = {
        {kWidth, "[0, 0, 0]", {60, 60, 60}},
        {kWidth, "[100, 0, 0]", {166, 60, 60}},
        {kWidth, "[71.4, 28.6, 0]", {135.684, 90.316, 60}},
        {kWidth, "[-10, 50, 50]", {60, 113, 113}},
        {kWidth, "[100, 100, 100]", {166, 166, 166}},
        {375, "[50, 20, 30]", {140.5, 92.2, 108.3}},
        {200, "[100, 0, 0]", {60, 60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shares) + " at " + std::to_string(c.width));
        const Value shares = Value::fromJson(c.shares);
        const auto frames = WrongStateLayout::buttonFrames(c.width, shares[0], shares[1], shares[2]);
        double x = 15;
        for (std::size_t i = 0; i < 3; ++i) {
            expectNear(frames[i], Rect(x, 20, c.widths[i], 80));
            x += c.widths[i] + 2;
        }
    }
    // Shares that add up to 100 fill the width to 15 points from its edge.
    const auto frames = WrongStateLayout::buttonFrames(kWidth, Value(71.4), Value(28.6), Value(0));
    // 15 + 135.684 + 2 + 90.316 + 2 + 60 = 305, which is 320 − 15.
    EXPECT_NEAR(frames[2].maxX(), kWidth - 15, 1e-3);
}

}  // namespace
