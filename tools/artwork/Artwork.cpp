/*
 * Builds the catalogue of app images, each a Picture holding a name, a size and a closure that
 * paints it onto an ArtworkCanvas. catalogue only records the closures; nothing is drawn until a
 * caller runs them. Families of images come from small tables that are looped over: option badges
 * for positions 1 to 8 per state, tab icons in a normal and a selected colour, list icons paired
 * by index with colours, and share discs. One-off drawings cover the rest. The helpers share the
 * colour constants; badges scale marks from a 30-wide design, while other drawings use absolute
 * coordinates for their own canvas size.
 */
#include "Artwork.h"

#include <cairo.h>

#include <cmath>
#include <iterator>
#include <optional>

#include "ArtworkCanvas.h"
#include "ArtworkFigures.h"
#include "platform/render/Shapes.h"
#include "platform/UsingPlatform.h"

namespace {

// The shared palette: kGreen colours selected tabs, right answers, the theme marks and the logo,
// and kRed colours wrong answers.
const Color kGreen = Color::rgb(46, 170, 120);
const Color kLightGreen = Color::rgb(222, 244, 233);
const Color kNightGreen = Color::fromHex(0x0b2e25);
const Color kRed = Color::rgb(230, 80, 70);
const Color kOrange = Color::fromHex(0xf68e42);
const Color kBlue = Color::rgb(64, 140, 230);
const Color kGrey = Color::gray(0.6);
const Color kDarkGrey = Color::gray(0.35);
const Color kWhite = Color::white();

// Option badges: a circle for single choice and true/false, a rounded square for multiple choice.
enum class BadgeShape { Circle, Square };
// fill and ring are optional: a missing fill paints white and a missing ring draws no outline.
// glyph is the colour of the letter or mark in every style.
struct BadgeStyle {
    std::optional<Color> fill;
    std::optional<Color> ring;
    Color glyph;
};

// The size comes from the canvas width, so the same code serves 30- and 32-wide badges. Circle and
// square are inset by 1, which keeps the 1.5-wide ring's half-stroke of 0.75 inside the canvas.
void badge(ArtworkCanvas& c, BadgeShape shape, const BadgeStyle& style, const std::string& glyph) {
    const double side = c.width();
    const double ring = 1.5;
    if (shape == BadgeShape::Circle) {
        c.fillCircle(c.centre(), side / 2 - 1, style.fill.value_or(kWhite));
        if (style.ring) c.strokeCircle(c.centre(), side / 2 - 1, ring, *style.ring);
    } else {
        const Rect r(1, 1, side - 2, side - 2);
        c.fillRoundedRect(r, 6, style.fill.value_or(kWhite));
        if (style.ring) c.strokeRoundedRect(r, 6, ring, *style.ring);
    }
    // True and false are drawn: the font's "√" is a radical sign, not a tick.
    const double k = side / 30;
    // The tick and cross are designed on a 30-wide grid and scaled by k; at side 30, k is 1 and
    // the tick runs from (9, 15.5) down to (13.5, 20) and up to (21.5, 10.5).
    if (glyph == "√") {
        c.polyline({Point{9 * k, 15.5 * k}, Point{13.5 * k, 20 * k}, Point{21.5 * k, 10.5 * k}}, 2.4 * k, style.glyph);
    } else if (glyph == "×") {
        c.polyline({Point{10.5 * k, 10.5 * k}, Point{19.5 * k, 19.5 * k}}, 2.4 * k, style.glyph);
        c.polyline({Point{19.5 * k, 10.5 * k}, Point{10.5 * k, 19.5 * k}}, 2.4 * k, style.glyph);
    } else {
        // Any other glyph is text in a bold font half the side high, centred on the canvas.
        c.text(glyph, Font::boldSystem(side / 2), style.glyph, c.centre());
    }
}

// Position 1 gives "A" and 8 gives "H". judgement falls back to this past position 2, so position
// 3 of a true/false set reads "C".
std::string letter(int position) { return std::string(1, static_cast<char>('A' + position - 1)); }
// True/false options: the first is true, the second false.
std::string judgement(int position) { return position == 1 ? "√" : position == 2 ? "×" : letter(position); }

// Wraps Shapes::chevron so entries pass the stroke width before the colour; right picks the
// direction the chevron points.
void chevron(ArtworkCanvas& c, Rect r, bool right, double width, const Color& color) {
    Shapes::chevron(c.cr(), r, right, color, width);
}

// A list icon: a coloured rounded square with a white mark.
void listIcon(ArtworkCanvas& c, const Color& color, const std::function<void(ArtworkCanvas&)>& mark) {
    // The rounded square fills the whole canvas with radius 5, and the mark is drawn on top of it.
    c.fillRoundedRect(Rect(0, 0, c.width(), c.height()), 5, color);
    mark(c);
}

// Tab icons: outline in grey (normal) or filled shapes in the theme colour (selected).
void tabPencil(ArtworkCanvas& c, const Color& color) {
    // The outline ends where it began, at (6, 19), closing the pencil; the second stroke runs
    // parallel to the pencil's far end.
    c.polyline({Point{6, 19}, Point{17, 8}, Point{19.5, 10.5}, Point{8.5, 21.5}, Point{5.5, 22}, Point{6, 19}}, 1.8,
               color);
    c.polyline({Point{15, 10}, Point{17.5, 12.5}}, 1.8, color);
}
void tabClipboard(ArtworkCanvas& c, const Color& color) {
    c.strokeRoundedRect(Rect(5, 4, 15, 19), 2.5, 1.8, color);
    c.polyline({Point{9, 11}, Point{16, 11}}, 1.8, color);
    c.polyline({Point{9, 15.5}, Point{16, 15.5}}, 1.8, color);
    // The clip is filled after the board's outline so it covers the board's top edge.
    c.fillRoundedRect(Rect(9, 2.5, 7, 3.5), 1.5, color);
}
void tabCompass(ArtworkCanvas& c, const Color& color) {
    c.strokeCircle(c.centre(), 10, 1.8, color);
    // A diamond centred on (12.5, 12.5), which is also the centre of the 25-wide tab canvas, so it
    // sits inside the ring.
    c.fillPolygon({Point{12.5, 6.5}, Point{15, 12.5}, Point{12.5, 18.5}, Point{10, 12.5}}, color);
}
void tabPerson(ArtworkCanvas& c, const Color& color) {
    c.strokeCircle(Point{12.5, 8.5}, 4.5, 1.8, color);
    c.polyline({Point{4.5, 22}, Point{5.5, 18}, Point{9, 15.5}, Point{16, 15.5}, Point{19.5, 18}, Point{20.5, 22}}, 1.8,
               color);
}

// A full-screen page: a flat colour, a mark and a caption.
void page(ArtworkCanvas& c, const Color& background, const std::string& mark, const std::string& caption,
          const std::string& line) {
    c.fill(background);
    c.fillCircle(Point{c.width() / 2, c.height() * 0.38}, 70, kWhite.withAlpha(0.18));
    c.text(mark, Font::boldSystem(64), kWhite, Point{c.width() / 2, c.height() * 0.38});
    c.text(caption, Font::boldSystem(26), kWhite, Point{c.width() / 2, c.height() * 0.62});
    c.text(line, Font::system(15), kWhite.withAlpha(0.85), Point{c.width() / 2, c.height() * 0.62 + 36});
}

// The name and closure are moved into the Picture; each closure must own what it uses, because it
// runs after catalogue returns.
void add(std::vector<Picture>& list, std::string name, Size size, std::function<void(ArtworkCanvas&)> draw) {
    list.push_back(Picture{std::move(name), size, std::move(draw)});
}

}  // namespace

std::vector<Picture> Artwork::catalogue() {
    std::vector<Picture> list;
    // All option badges and the answer-sheet dots share this 30x30 size.
    const Size badgeSize{30, 30};

    // Option badges by state, for positions 1 to 8.
    struct BadgeSet {
        const char* prefix;
        BadgeShape shape;
        BadgeStyle style;
        bool judgement;
    } sets[] = {
        {"n_", BadgeShape::Circle, {std::nullopt, kGrey, kDarkGrey}, false},
        {"r_", BadgeShape::Circle, {kGreen, std::nullopt, kWhite}, false},
        {"w_", BadgeShape::Circle, {kRed, std::nullopt, kWhite}, false},
        {"npd_", BadgeShape::Circle, {std::nullopt, kGrey, kDarkGrey}, true},
        {"rpd_", BadgeShape::Circle, {kGreen, std::nullopt, kWhite}, true},
        {"wpd_", BadgeShape::Circle, {kRed, std::nullopt, kWhite}, true},
        {"dn_", BadgeShape::Square, {std::nullopt, kGrey, kDarkGrey}, false},
        {"dr_", BadgeShape::Square, {kGreen, std::nullopt, kWhite}, false},
        {"dc_", BadgeShape::Square, {kRed, std::nullopt, kWhite}, false},
        // A right option chosen in a wrong answer: right, but not the whole answer.
        {"ddc_", BadgeShape::Square, {kLightGreen, kGreen, kGreen}, false},
    };
    // Ten sets of 8 positions make 80 badges, each named prefix plus position; for example "dc_3"
    // is a red square with a white "C".
    for (const auto& set : sets) {
        for (int position = 1; position <= 8; ++position) {
            const std::string glyph = set.judgement ? judgement(position) : letter(position);
            // set and glyph are captured by value, because the closure outlives this loop's
            // locals.
            add(list, set.prefix + std::to_string(position), badgeSize,
                [set, glyph](ArtworkCanvas& c) { badge(c, set.shape, set.style, glyph); });
        }
    }
    // The one 32x32 badge. Its "?" is drawn as text, and k does not matter because no tick or
    // cross is drawn.
    add(list, "n_no", Size{32, 32}, [](ArtworkCanvas& c) {
        badge(c, BadgeShape::Circle, {std::nullopt, kGrey, kDarkGrey}, "?");
    });

    // Answer-sheet grid: not answered, right, wrong.
    add(list, "dp_k", badgeSize, [](ArtworkCanvas& c) { c.strokeCircle(c.centre(), 15, 1.2, kGrey); });
    // Radius 15 on a 30-wide canvas fills it edge to edge, unlike the inset option badges.
    add(list, "dp_r", badgeSize, [](ArtworkCanvas& c) { c.fillCircle(c.centre(), 15, kGreen); });
    add(list, "dp_w", badgeSize, [](ArtworkCanvas& c) { c.fillCircle(c.centre(), 15, kRed); });

    // Question page parts.
    add(list, "pan_img", Size{73, 20}, [](ArtworkCanvas& c) {
        // The fill sits half a unit inside the outline rectangle, with its radius reduced to
        // match.
        c.fillRoundedRect(Rect(0.5, 0.5, 72, 19), 9.5, Color::gray(0.93));
        c.strokeRoundedRect(Rect(0, 0, 73, 20), 10, 1, Color::gray(0.8));
        for (double y : {7.0, 10.0, 13.0}) c.polyline({Point{27, y}, Point{46, y}}, 1.2, kGrey);
    });
    add(list, "textv_s", Size{20, 17}, [](ArtworkCanvas& c) {
        c.fillPolygon({Point{10, 1}, Point{19, 17}, Point{1, 17}}, kWhite);
        c.polyline({Point{1, 17}, Point{10, 1}, Point{19, 17}}, 1, Color::fromHex(0xe2e2e2));
    });
    add(list, "icon_def", Size{34, 34}, [](ArtworkCanvas& c) {
        c.fillCircle(c.centre(), 17, Color::gray(0.85));
        // Drawn straight with cairo so the person figure can be clipped to the 17-radius disc.
        // save and restore remove the clip again for anything drawn later on this canvas.
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_arc(cr, 17, 17, 17, 0, 2 * M_PI);
        cairo_clip(cr);
        ArtworkFigures::person(c, Point{17, 19}, 30, kWhite);
        cairo_restore(cr);
    });
    add(list, "self_notes", Size{8, 16}, [](ArtworkCanvas& c) {
        // A ribbon shape whose bottom edge is notched up to (4, 12) in the middle; "other_notes"
        // repeats it in blue.
        c.fillPolygon({Point{0, 0}, Point{8, 0}, Point{8, 16}, Point{4, 12}, Point{0, 16}}, kOrange);
    });
    add(list, "other_notes", Size{8, 16}, [](ArtworkCanvas& c) {
        c.fillPolygon({Point{0, 0}, Point{8, 0}, Point{8, 16}, Point{4, 12}, Point{0, 16}}, kBlue);
    });
    add(list, "havepercent", Size{16, 38}, [](ArtworkCanvas& c) {
        // An outlined capsule with an inner bar filling only its lower half, from y 17 to 35.
        c.strokeRoundedRect(Rect(3, 1, 10, 36), 5, 1.2, kGreen);
        c.fillRoundedRect(Rect(5, 17, 6, 18), 3, kGreen);
    });
    add(list, "jia", Size{24, 24}, [](ArtworkCanvas& c) {
        // A plus in a ring, while "jian" is a white minus on a filled disc.
        c.strokeCircle(c.centre(), 11, 1.5, kGreen);
        c.polyline({Point{7, 12}, Point{17, 12}}, 1.8, kGreen);
        c.polyline({Point{12, 7}, Point{12, 17}}, 1.8, kGreen);
    });
    add(list, "jian", Size{24, 24}, [](ArtworkCanvas& c) {
        c.fillCircle(c.centre(), 11, kGreen);
        c.polyline({Point{7, 12}, Point{17, 12}}, 1.8, kWhite);
    });
    add(list, "yuan", Size{24, 24}, [](ArtworkCanvas& c) {
        c.strokeCircle(c.centre(), 8, 1.5, kGreen);
        c.fillCircle(c.centre(), 3.5, kGreen);
    });

    // Arrows and the back button.
    add(list, "arrow_whrite", Size{12, 22}, [](ArtworkCanvas& c) { chevron(c, Rect(1, 1, 10, 20), false, 2, kWhite); });
    // Shown at the right end of a tile as its "more" sign, so it points on into the tile's content.
    add(list, "arrow_whrite_left", Size{9, 18},
        [](ArtworkCanvas& c) { chevron(c, Rect(1, 1, 7, 16), true, 1.8, kWhite); });
    add(list, "arrow_green", Size{12, 22}, [](ArtworkCanvas& c) { chevron(c, Rect(1, 1, 10, 20), false, 2, kGreen); });
    add(list, "arrow_gray", Size{7, 14},
        [](ArtworkCanvas& c) { chevron(c, Rect(0.5, 0.5, 6, 13), true, 1.5, Color::gray(0.7)); });
    // Same rectangle as "arrow_r" below, drawn in the opposite direction.
    add(list, "arrow_l", Size{27, 30}, [](ArtworkCanvas& c) { chevron(c, Rect(9, 6, 9, 18), false, 2, kDarkGrey); });
    add(list, "arrow_r", Size{27, 30}, [](ArtworkCanvas& c) { chevron(c, Rect(9, 6, 9, 18), true, 2, kDarkGrey); });
    // Pull to refresh: the arrow beside the text, pointing down the way the list is pulled.
    add(list, "refresh_arrow", Size{15, 40}, [](ArtworkCanvas& c) {
        // First the shaft, then the head, with its point at the shaft's lower end.
        c.polyline({Point{7.5, 4}, Point{7.5, 35}}, 2, kGrey);
        c.polyline({Point{2.5, 29}, Point{7.5, 35}, Point{12.5, 29}}, 2, kGrey);
    });
    // A 2x1 canvas filled with a single light grey.
    add(list, "showdownbg", Size{2, 1}, [](ArtworkCanvas& c) { c.fill(Color::gray(0.82)); });

    // Tab bar icons: normal and selected.
    struct Tab {
        // draw is a plain function pointer, so the table can name the four tab drawers. Each tab
        // yields name + "_n" in grey and the bare name in green, for example "lx_n" and "lx".
        const char* name;
        void (*draw)(ArtworkCanvas&, const Color&);
    } tabs[] = {{"lx", tabPencil}, {"cy", tabClipboard}, {"zn", tabCompass}, {"gr", tabPerson}};
    for (const auto& tab : tabs) {
        add(list, std::string(tab.name) + "_n", Size{25, 25},
            [tab](ArtworkCanvas& c) { tab.draw(c, Color::gray(0.57)); });
        add(list, tab.name, Size{25, 25}, [tab](ArtworkCanvas& c) { tab.draw(c, kGreen); });
    }

    // Personal centre.
    add(list, "username_bg", Size{60, 34},
        [](ArtworkCanvas& c) { c.fillRoundedRect(Rect(0, 0, 60, 34), 17, kWhite.withAlpha(0.92)); });
    // Indexed alongside marks: entry i colours the picture "icon" + (i + 1).
    const Color iconColours[] = {kGreen,
                                 kBlue,
                                 kOrange,
                                 Color::rgb(120, 110, 220),
                                 Color::rgb(40, 180, 200),
                                 Color::gray(0.55),
                                 Color::rgb(240, 170, 40),
                                 Color::rgb(90, 160, 90),
                                 kRed,
                                 Color::rgb(245, 190, 30),
                                 Color::rgb(200, 120, 60)};
    const std::function<void(ArtworkCanvas&)> marks[] = {
        [](ArtworkCanvas& c) {
            ArtworkFigures::person(c, Point{11, 12}, 16, kWhite);
        },                      // 1 profile
        [](ArtworkCanvas& c) {  // 2 city
            c.fillCircle(Point{11, 9}, 5, kWhite);
            c.fillPolygon({Point{6.5, 11}, Point{15.5, 11}, Point{11, 18}}, kWhite);
        },
        [](ArtworkCanvas& c) { c.strokeRoundedRect(Rect(6, 5, 10, 12), 1.5, 1.5, kWhite); },  // 3 subject
        [](ArtworkCanvas& c) {                                                                // 4 exam date
            c.strokeCircle(Point{11, 11}, 6.5, 1.5, kWhite);
            c.polyline({Point{11, 7.5}, Point{11, 11}, Point{13.5, 12.5}}, 1.5, kWhite);
        },
        [](ArtworkCanvas& c) {  // 5 subjects
            for (double y : {7.0, 11.0, 15.0}) c.polyline({Point{6, y}, Point{16, y}}, 1.5, kWhite);
        },
        [](ArtworkCanvas& c) {
            c.text("i", Font::boldSystem(13), kWhite, Point{11, 11});
        },                      // 6 about
        [](ArtworkCanvas& c) {  // 7 recommend
            c.fillCircle(Point{7, 11}, 2, kWhite);
            c.fillCircle(Point{15, 7}, 2, kWhite);
            c.fillCircle(Point{15, 15}, 2, kWhite);
            c.polyline({Point{15, 7}, Point{7, 11}, Point{15, 15}}, 1.2, kWhite);
        },
        [](ArtworkCanvas& c) {  // 8 feedback
            c.fillRoundedRect(Rect(5, 5.5, 12, 9), 2, kWhite);
            c.fillPolygon({Point{8, 14}, Point{8, 17.5}, Point{11.5, 14}}, kWhite);
        },
        [](ArtworkCanvas& c) {  // 9 wrong questions
            c.polyline({Point{7, 7}, Point{15, 15}}, 1.8, kWhite);
            c.polyline({Point{15, 7}, Point{7, 15}}, 1.8, kWhite);
        },
        [](ArtworkCanvas& c) {
            c.text("★", Font::system(13), kWhite, Point{11, 11});
        },                      // 10 favourites
        [](ArtworkCanvas& c) {  // 11 notes
            c.polyline({Point{7, 15}, Point{14.5, 7.5}, Point{16, 9}, Point{8.5, 16.5}, Point{6.5, 17}, Point{7, 15}},
                       1.3, kWhite);
        },
    };
    static_assert(std::size(iconColours) == std::size(marks));
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        const Color colour = iconColours[i];
        // Both are copied so each closure keeps its own colour and mark after the loop ends.
        const auto mark = marks[i];
        add(list, "icon" + std::to_string(i + 1), Size{22, 22},
            [colour, mark](ArtworkCanvas& c) { listIcon(c, colour, mark); });
    }

    // Sharing targets: coloured discs with the target's first character.
    struct Share {
        // glyph is UTF-8 text drawn bold at size 20, centred on a disc of radius 25 that fills the
        // 50x50 canvas.
        const char* glyph;
        Color colour;
    } shares[] = {{"微", Color::rgb(60, 180, 70)},  {"朋", Color::rgb(100, 190, 60)}, {"Q", Color::rgb(50, 150, 230)},
                  {"空", Color::rgb(250, 190, 40)}, {"腾", Color::rgb(40, 120, 200)}, {"新", Color::rgb(225, 70, 60)},
                  {"邮", Color::gray(0.55)}};
    for (std::size_t i = 0; i < std::size(shares); ++i) {
        const Share share = shares[i];
        add(list, "shareicon" + std::to_string(i + 1), Size{50, 50}, [share](ArtworkCanvas& c) {
            c.fillCircle(c.centre(), 25, share.colour);
            c.text(share.glyph, Font::boldSystem(20), kWhite, c.centre());
        });
    }

    // Empty states, the book tile and the logo.
    add(list, "notzn", Size{100, 90}, [](ArtworkCanvas& c) {
        c.strokeRoundedRect(Rect(22, 10, 46, 60), 4, 2, Color::gray(0.75));
        for (double y : {24.0, 34.0, 44.0}) c.polyline({Point{30, y}, Point{58, y}}, 2, Color::gray(0.82));
        c.strokeCircle(Point{64, 58}, 12, 2.5, Color::gray(0.7));
        c.polyline({Point{72.5, 66.5}, Point{82, 76}}, 3, Color::gray(0.7));
    });
    add(list, "wuxinhao", Size{100, 90}, [](ArtworkCanvas& c) {
        cairo_t* cr = c.cr();
        // Three concentric arcs from -135 to -45 degrees around (50, 70). Since cairo's y axis
        // points down, they sit above the dot. Each arc starts a new path so the arcs are not
        // joined by lines.
        for (double r : {14.0, 26.0, 38.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, 50, 70, r, -M_PI * 0.75, -M_PI * 0.25);
            Shapes::setColor(cr, Color::gray(0.75));
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        c.fillCircle(Point{50, 70}, 4, Color::gray(0.75));
        // A red diagonal struck across the arcs.
        c.polyline({Point{24, 30}, Point{76, 82}}, 3, kRed);
    });
    add(list, "book_b", Size{80, 110}, [](ArtworkCanvas& c) {
        c.fillRoundedRect(Rect(2, 2, 76, 106), 4, kGreen);
        // A darker band along the left edge, drawn over the cover.
        c.fillRoundedRect(Rect(2, 2, 10, 106), 3, Color::rgb(30, 130, 90));
        c.fillRoundedRect(Rect(20, 22, 50, 26), 3, kWhite.withAlpha(0.9));
        c.polyline({Point{26, 30}, Point{64, 30}}, 2, kGreen);
        c.polyline({Point{26, 39}, Point{54, 39}}, 2, kGreen);
    });
    add(list, "app_logo", Size{60, 60}, [](ArtworkCanvas& c) {
        c.fillRoundedRect(Rect(0, 0, 60, 60), 13, kGreen);
        // A white tick six units wide on the green rounded square.
        c.polyline({Point{16, 31}, Point{26, 41}, Point{45, 20}}, 6, kWhite);
    });

    // The splash and the four first-launch pages, dark enough that white and the launch screen's orange
    // (its waiting text, the last page's "GO NOW") read on them at 4.5:1 or more.
    const Size screen{320, 568};
    // The splash centres everything on x 160, half the 320-wide screen: a white rounded square
    // holding a green tick, then two lines of text below it.
    add(list, "log_bg", screen, [](ArtworkCanvas& c) {
        c.fill(kNightGreen);
        c.fillRoundedRect(Rect(120, 190, 80, 80), 18, kWhite);
        c.polyline({Point{141, 231}, Point{155, 245}, Point{181, 215}}, 8, kGreen);
        c.text("Quillora", Font::boldSystem(26), kWhite, Point{160, 310});
        c.text("题库练习 · 模拟考试", Font::system(14), kWhite.withAlpha(0.85), Point{160, 345});
    });
    // The four pages are named "1" to "4" after the digit each shows as its mark.
    add(list, "1", screen, [](ArtworkCanvas& c) { page(c, kNightGreen, "1", "智能练习", "按考点分组，做一题判一题"); });
    add(list, "2", screen,
        [](ArtworkCanvas& c) { page(c, Color::fromHex(0x123a6b), "2", "模拟考试", "限时作答，交卷即出报告"); });
    add(list, "3", screen,
        [](ArtworkCanvas& c) { page(c, Color::fromHex(0x5c2a0c), "3", "错题与笔记", "错题自动收集，随时复习"); });
    add(list, "4", screen,
        [](ArtworkCanvas& c) { page(c, Color::fromHex(0x2a1f5c), "4", "考试指南", "报名、考试信息一手掌握"); });
    // The list keeps insertion order, so pictures come back in the order they are added above.
    return list;
}
