/*
 * Builds the guide pictures from a table in which each entry pairs a name with a pixel size and a
 * drawing. catalogue turns every entry into two Pictures: the full picture at half its pixel size
 * in points, and a thumbnail whose longest side is shrunk to kThumbSide pixels. Both share one
 * drawing, which scaled wraps in a lambda that scales the Cairo context from the design's points
 * to the canvas's. Each drawing therefore works only in its design size, placing shapes at fixed
 * points, with textLines standing in for text.
 */
#include "GuideArtwork.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ArtworkCanvas.h"
#include "ArtworkFigures.h"
#include "platform/UsingPlatform.h"

namespace {

const Color kOrange = Color::fromHex(0xf68e42);
const Color kBlue = Color::fromHex(0x4a90e2);
const Color kGreen = Color::fromHex(0x6cbf3c);
const Color kLeaf = Color::fromHex(0x5cb85c);
const Color kRed = Color::fromHex(0xe94e3c);
const Color kAmber = Color::fromHex(0xf5a623);
const Color kPurple = Color::fromHex(0xa05cc9);
const Color kTeal = Color::fromHex(0x45c8b0);
const Color kInk = Color::fromHex(0x333333);
const Color kRule = Color::fromHex(0xd9d9d9);
const Color kWhite = Color::white();

// A drawing in the points of the full picture, `s` wide and high; a thumbnail draws it scaled.
using Drawing = std::function<void(ArtworkCanvas& c, Size s)>;

// Short grey bars standing for lines of text.
void textLines(ArtworkCanvas& c, Rect area, int lines, double thickness, const Color& color) {
    // Bars are spaced so the first sits at the top and the last ends at the bottom: 3 bars of
    // thickness 8 in a 40-high area step by 16, at 0, 16 and 32. A single bar gets step 0 and sits
    // at the top, and a count of zero or less draws nothing.
    const double step = lines > 1 ? (area.height() - thickness) / (lines - 1) : 0;
    for (int i = 0; i < lines; ++i) {
        // The last bar is cut to 60% of the width, like the end of a paragraph.
        const double width = i == lines - 1 ? area.width() * 0.6 : area.width();
        c.fillRoundedRect(Rect(area.x(), area.y() + i * step, width, thickness), thickness / 2, color);
    }
}

// An author's mark: the exam centre, a building with a roof and columns.
void examCentre(ArtworkCanvas& c, Size s) {
    // k maps a 40-unit grid onto the picture's width; for the 40-point author pictures k is 1.
    const double k = s.width / 40;
    c.fillCircle(Point{20 * k, 20 * k}, 20 * k, kOrange);
    c.fillPolygon({Point{9 * k, 16 * k}, Point{20 * k, 9 * k}, Point{31 * k, 16 * k}}, kWhite);
    // Each column is 2.4 wide and centred on its x: at k 1, the first spans 10.3 to 12.7.
    for (double x : {11.5, 17.0, 22.5, 28.0}) c.fillRoundedRect(Rect((x - 1.2) * k, 18 * k, 2.4 * k, 9 * k), 0, kWhite);
    c.fillRoundedRect(Rect(9 * k, 28 * k, 22 * k, 2.6 * k), 0, kWhite);
}

// An author's mark: the teaching team, two people.
void teachingTeam(ArtworkCanvas& c, Size s) {
    const double k = s.width / 40;
    c.fillCircle(Point{20 * k, 20 * k}, 20 * k, kBlue);
    cairo_t* cr = c.cr();
    // Clipping to the disc cuts the figures where they reach past its edge; restore then drops the
    // clip for later drawing.
    cairo_save(cr);
    cairo_arc(cr, 20 * k, 20 * k, 20 * k, 0, 2 * M_PI);
    cairo_clip(cr);
    // The faded figure is drawn first, so the front one overlaps it.
    ArtworkFigures::person(c, Point{26 * k, 23 * k}, 24 * k, kWhite.withAlpha(0.7));
    ArtworkFigures::person(c, Point{16 * k, 25 * k}, 26 * k, kWhite);
    cairo_restore(cr);
}

// A calendar with the sign-up weeks marked, beside the dates.
void calendar(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xeaf6e2));
    c.fillCircle(Point{s.width * 0.92, s.height * 0.1}, 90, kWhite.withAlpha(0.5));
    const Rect page(36, 34, 190, 182);
    // The shadow is the page's shape offset by 4 and 5 at low alpha, painted before the page so it
    // shows only at the lower right.
    c.fillRoundedRect(Rect(page.x() + 4, page.y() + 5, page.width(), page.height()), 12, Color::gray(0, 0.08));
    c.fillRoundedRect(page, 12, kWhite);
    c.fillRoundedRect(Rect(page.x(), page.y(), page.width(), 40), 12, kGreen);
    // The header is rounded on all corners; this square strip over its bottom 12 points hides the
    // lower rounding, so the header meets the page squarely.
    c.fillRoundedRect(Rect(page.x(), page.y() + 28, page.width(), 12), 0, kGreen);
    c.text("11月", Font::boldSystem(20), kWhite, Point{page.midX(), page.y() + 20});
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 7; ++column) {
            // day numbers the 35 cells 0 to 34 row by row; cells 2 to 31 are tinted, 30 in all.
            const int day = row * 7 + column;
            // Cells 18 wide at a 24-point pitch: seven columns span 12 + 6 × 24 + 18 = 174 of the
            // page's 190.
            const Rect cell(page.x() + 12 + column * 24, page.y() + 52 + row * 25, 18, 18);
            const bool signUp = day >= 2 && day <= 31;
            c.fillRoundedRect(cell, 4, signUp ? kGreen.withAlpha(0.28) : Color::fromHex(0xf0f0f0));
        }
    }
    c.text("报名时间", Font::boldSystem(34), kInk, Point{360, 98});
    c.text("11月1日 — 11月30日", Font::system(21), kGreen, Point{360, 146});
    c.fillRoundedRect(Rect(290, 178, 140, 6), 3, kGreen.withAlpha(0.4));
}

// The rules of the exam room: a tall notice with three rules and the papers to bring.
void notice(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xf4ecf9));
    c.fillRoundedRect(Rect(0, 0, s.width, 120), 0, kPurple);
    c.fillCircle(Point{s.width - 20, 20}, 60, kWhite.withAlpha(0.14));
    c.text("考场规则", Font::boldSystem(34), kWhite, Point{s.width / 2, 62});
    // The sheet starts at 100, overlapping the 120-high header by 20.
    const Rect sheet(22, 100, s.width - 44, 270);
    c.fillRoundedRect(sheet, 14, kWhite);
    for (int i = 0; i < 3; ++i) {
        // Rules sit 80 apart, starting 40 into the sheet: at y 140, 220 and 300.
        const double y = sheet.y() + 40 + i * 80;
        c.fillCircle(Point{sheet.x() + 32, y}, 15, kPurple.withAlpha(0.18));
        c.text(std::to_string(i + 1), Font::boldSystem(17), kPurple, Point{sheet.x() + 32, y});
        // Two bars of thickness 8 in a 30-high area step by 22.
        textLines(c, Rect(sheet.x() + 60, y - 14, sheet.width() - 84, 30), 2, 8, kRule);
    }
    // The admission ticket and the identity card.
    const Rect ticket(30, 392, 90, 76);
    c.fillRoundedRect(ticket, 8, kWhite);
    c.strokeRoundedRect(ticket, 8, 2, kPurple);
    textLines(c, Rect(ticket.x() + 12, ticket.y() + 14, 66, 40), 3, 6, kPurple.withAlpha(0.4));
    const Rect card(132, 400, 90, 60);
    c.fillRoundedRect(card, 8, kPurple);
    c.fillCircle(Point{card.x() + 24, card.y() + 30}, 13, kWhite.withAlpha(0.85));
    textLines(c, Rect(card.x() + 44, card.y() + 18, 36, 24), 3, 5, kWhite.withAlpha(0.7));
}

// The wrong-question book open on the desk: ticked and crossed lines and a pencil.
void desk(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xfdf1dc));
    c.fillRoundedRect(Rect(0, s.height - 60, s.width, 60), 0, Color::fromHex(0xf2d3a0));
    const Rect left(46, 40, 150, 200);
    const Rect right(204, 40, 150, 200);
    for (const Rect& sheet : {left, right}) {
        // A shadow under each page is painted before the white page over it.
        c.fillRoundedRect(Rect(sheet.x() + 3, sheet.y() + 5, sheet.width(), sheet.height()), 6, Color::gray(0, 0.08));
        c.fillRoundedRect(sheet, 6, kWhite);
    }
    // The amber strip covers the 8-point gap between the pages, from 196 to 204.
    c.fillRoundedRect(Rect(196, 36, 8, 208), 4, kAmber);
    for (int i = 0; i < 5; ++i) {
        const double y = left.y() + 34 + i * 34;
        // Rows 1 and 3 get a red cross of two diagonal strokes; the others get a green tick.
        const bool wrong = i == 1 || i == 3;
        if (wrong) {
            c.polyline({Point{left.x() + 16, y - 6}, Point{left.x() + 28, y + 6}}, 3, kRed);
            c.polyline({Point{left.x() + 28, y - 6}, Point{left.x() + 16, y + 6}}, 3, kRed);
        } else {
            c.polyline({Point{left.x() + 15, y}, Point{left.x() + 21, y + 6}, Point{left.x() + 31, y - 7}}, 3, kLeaf);
        }
        c.fillRoundedRect(Rect(left.x() + 42, y - 3, 92, 6), 3, kRule);
        // The right page alternates long and short bars.
        c.fillRoundedRect(Rect(right.x() + 16, y - 3, i % 2 == 0 ? 118 : 84, 6), 3, kRule);
    }
    ArtworkFigures::pencil(c, Point{318, 214}, 130, 14, kAmber);
}

// Paperless testing: a screen with a question and four choices, one chosen.
void paperless(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xe3f7f3));
    const Rect screen(40, 46, s.width - 80, 180);
    // The stand is drawn before the screen, so the screen's rounded bottom covers the stand's top.
    c.fillRoundedRect(Rect(s.width / 2 - 14, screen.maxY(), 28, 34), 0, Color::fromHex(0x9fb8b3));
    c.fillRoundedRect(Rect(s.width / 2 - 60, screen.maxY() + 30, 120, 12), 6, Color::fromHex(0x9fb8b3));
    c.fillRoundedRect(screen, 12, kInk);
    const Rect inside(screen.x() + 10, screen.y() + 10, screen.width() - 20, screen.height() - 20);
    c.fillRoundedRect(inside, 6, kWhite);
    c.fillRoundedRect(Rect(inside.x() + 14, inside.y() + 14, 54, 16), 8, kTeal);
    textLines(c, Rect(inside.x() + 78, inside.y() + 18, inside.width() - 96, 8), 1, 8, kRule);
    // Two columns with 14-point margins and a 10-point gap take 38 from the width: in the
    // 320-point design the inside is 220 wide, so each choice is 91.
    const double choiceWidth = (inside.width() - 38) / 2;
    for (int i = 0; i < 4; ++i) {
        const int column = i % 2;
        const int row = i / 2;
        const Rect choice(inside.x() + 14 + column * (choiceWidth + 10), inside.y() + 48 + row * 48, choiceWidth, 36);
        const bool chosen = i == 2;
        c.fillRoundedRect(choice, 8, chosen ? kTeal : Color::fromHex(0xf2f2f2));
        // 'A' + i gives the letters A to D.
        c.text(std::string(1, static_cast<char>('A' + i)), Font::boldSystem(17), chosen ? kWhite : kInk,
               Point{choice.x() + 20, choice.midY()});
    }
}

// Assets by how often they are examined: four bars.
void barChart(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xfdeceb));
    c.text("高频考点", Font::boldSystem(26), kRed, Point{s.width / 2, 42});
    const double base = s.height - 50;
    // The axis is one polyline: down the left side, then along the base 50 above the bottom.
    c.polyline({Point{48, 76}, Point{48, base}, Point{s.width - 40, base}}, 3, kInk.withAlpha(0.5));
    const double heights[] = {150, 110, 170, 80};
    const char* labels[] = {"货币资金", "应收款项", "存货", "固定资产"};
    for (int i = 0; i < 4; ++i) {
        const double x = 78 + i * 90;
        // i % 3 makes the alpha 0.45, 0.6 and 0.75, then 0.45 again for the fourth bar.
        c.fillRoundedRect(Rect(x, base - heights[i], 54, heights[i]), 6, kRed.withAlpha(0.45 + 0.15 * (i % 3)));
        c.text(labels[i], Font::system(13), kInk, Point{x + 27, base + 20});
    }
}

// A stack of books and one standing beside it.
void books(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xe7f0fb));
    c.fillCircle(Point{s.width / 2, 150}, 110, kWhite.withAlpha(0.6));
    const Color shades[] = {kBlue, kOrange, kLeaf, kPurple, kBlue.withAlpha(0.7)};
    double y = s.height - 80;
    for (int i = 0; i < 5; ++i) {
        // Widths come out as 200, 170, 188, 158 and 176, and the books are shifted alternately 8
        // left and 8 right.
        const double width = 200 - (i % 2) * 24 - i * 6;
        const Rect book(s.width / 2 - width / 2 + (i % 2 == 0 ? -8 : 8), y - 38, width, 38);
        c.fillRoundedRect(book, 5, shades[i]);
        c.fillRoundedRect(Rect(book.x() + 12, book.midY() - 3, book.width() * 0.5, 6), 3, kWhite.withAlpha(0.8));
        // Each book is 38 high plus a 4-point gap, so the stack grows upward from 80 above the
        // bottom.
        y -= 42;
    }
    // The floor band starts exactly where the lowest book ends, so drawing it after the stack
    // covers none of the books.
    c.fillRoundedRect(Rect(0, s.height - 80, s.width, 80), 0, Color::fromHex(0xc9dbf2));
    c.text("教材目录", Font::boldSystem(28), kBlue, Point{s.width / 2, 60});
}

// The formula table: a grid of cells with operators.
void formulaTable(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xfef0e6));
    c.text("公式表", Font::boldSystem(30), kOrange, Point{s.width / 2, 52});
    const Rect table(40, 96, s.width - 80, s.height - 136);
    c.fillRoundedRect(table, 12, kWhite);
    const int rows = 5;
    // The rows split the table evenly: the 400-point design's table is 264 high, so each row is
    // 52.8.
    const double rowHeight = table.height() / rows;
    const char* operators[] = {"=", "+", "−", "×", "="};
    for (int row = 0; row < rows; ++row) {
        const double y = table.y() + row * rowHeight;
        // A divider is drawn above every row except the first.
        if (row > 0) c.fillRoundedRect(Rect(table.x() + 12, y - 1, table.width() - 24, 2), 1, kRule);
        c.fillRoundedRect(Rect(table.x() + 24, y + rowHeight / 2 - 5, 90, 10), 5, kOrange.withAlpha(0.5));
        c.text(operators[row], Font::boldSystem(24), kOrange, Point{table.x() + 150, y + rowHeight / 2});
        // The right bar runs from 184 to 30 short of the table's edge: 106 points wide in a
        // 320-wide table.
        c.fillRoundedRect(Rect(table.x() + 184, y + rowHeight / 2 - 5, table.width() - 214, 10), 5, kRule);
    }
}

// Four weeks of study as a road with four stops.
void studyPlan(ArtworkCanvas& c, Size s) {
    c.fill(Color::fromHex(0xe8f5e8));
    c.text("四周备考计划", Font::boldSystem(30), kLeaf, Point{s.width / 2, 70});
    const double y = s.height * 0.56;
    c.polyline({Point{70, y}, Point{s.width - 70, y}}, 8, kLeaf.withAlpha(0.4));
    const char* steps[] = {"通读", "专项", "错题", "模拟"};
    for (int i = 0; i < 4; ++i) {
        // The stops are spread evenly from 70 to 70 short of the width: in the 600-point design,
        // at 70, 223.3, 376.7 and 530.
        const Point stop{70 + i * (s.width - 140) / 3, y};
        c.fillCircle(stop, 34, kLeaf);
        c.fillCircle(stop, 26, kWhite);
        c.text(std::to_string(i + 1), Font::boldSystem(26), kLeaf, stop);
        c.text(steps[i], Font::system(20), kInk, Point{stop.x, stop.y + 62});
    }
}

struct GuidePicture {
    const char* name;
    // catalogue halves these pixel sizes to get the design size in points.
    int width;  // pixels
    int height;
    Drawing draw;
};

// The service's guide_pictures table, with a drawing each.
const GuidePicture kPictures[] = {
    {"author_center", 80, 80, examCentre},
    {"author_team", 80, 80, teachingTeam},
    {"calendar", 1000, 500, calendar},
    {"notice", 500, 1000, notice},
    {"desk", 800, 600, desk},
    {"card", 640, 640, paperless},
    {"grid_1", 900, 600, barChart},
    {"grid_2", 600, 900, books},
    {"grid_3", 800, 800, formulaTable},
    {"grid_4", 1200, 675, studyPlan},
};

// Scales one side by kThumbSide / longest and rounds to the nearest pixel by adding half the
// divisor, with a floor of 1. long long keeps the product from overflowing. For example, 675 of
// 1200 gives (162000 + 600) / 1200 = 135.
int thumbSide(int side, int longest) {
    return std::max(
        1, static_cast<int>((static_cast<long long>(side) * GuideArtwork::kThumbSide + longest / 2) / longest));
}

// `draw` of a picture `design` points big, into a canvas `size` points big.
Picture scaled(std::string name, Size size, Size design, const Drawing& draw) {
    // size, design and a copy of draw are captured by value, so the Picture stays usable after
    // this call returns.
    return Picture{std::move(name), size, [size, design, draw](ArtworkCanvas& c) {
                       // The factor is 1 for a full picture; for the calendar's thumbnail, a 120 ×
                       // 60 canvas over a 500 × 250 design, it is 0.24 on each axis.
                       cairo_scale(c.cr(), size.width / design.width, size.height / design.height);
                       draw(c, design);
                   }};
}

}  // namespace

std::vector<Picture> GuideArtwork::catalogue() {
    std::vector<Picture> list;
    for (const GuidePicture& picture : kPictures) {
        // Drawn at two pixels a point.
        const Size design{picture.width / 2.0, picture.height / 2.0};
        // The full picture's size equals its design, so its scale is 1.
        list.push_back(scaled(std::string("guide/img/") + picture.name, design, design, picture.draw));
        const int longest = std::max(picture.width, picture.height);
        // Pictures already within kThumbSide are not enlarged: the 80-pixel author marks keep
        // their 40 × 40 points as thumbnails.
        const Size thumb = longest <= kThumbSide ? design
                                                 : Size{thumbSide(picture.width, longest) / 2.0,
                                                        thumbSide(picture.height, longest) / 2.0};
        list.push_back(scaled(std::string("guide/thumb/") + picture.name, thumb, design, picture.draw));
    }
    return list;
}
