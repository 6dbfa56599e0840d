#include "ServiceArtwork.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "ArtworkCanvas.h"
#include "ArtworkFigures.h"
#include "platform/render/Shapes.h"
#include "platform/UsingPlatform.h"

namespace {

// The sample service's theme.
const Color kOrange = Color::fromHex(0xf68e42);
const Color kTeal = Color::fromHex(0x1f9e89);
// The intro pages' inks: dark enough to read at 4.5:1 on their pale papers, the faded line too.
const Color kDeepOrange = Color::fromHex(0x6e2c06);
const Color kDeepTeal = Color::fromHex(0x07463b);
const Color kBlue = Color::fromHex(0x4a90e2);
const Color kGreen = Color::fromHex(0x6cbf3c);
const Color kRed = Color::fromHex(0xe94e3c);
const Color kAmber = Color::fromHex(0xf5a623);
// The project covers' tiles: deep enough to carry their white short names at 4.5:1 or more.
const Color kSprintCover = Color::fromHex(0xb45309);
const Color kPastPapersCover = Color::fromHex(0x2a6db8);
const Color kPurple = Color::fromHex(0xa05cc9);
const Color kGrey = Color::fromHex(0x9b9b9b);
const Color kLightGrey = Color::fromHex(0xbbbbbb);
const Color kInk = Color::fromHex(0x333333);
const Color kWhite = Color::white();

void add(std::vector<Picture>& list, std::string name, Size size, std::function<void(ArtworkCanvas&)> draw) {
    list.push_back(Picture{std::move(name), size, std::move(draw)});
}

void pauseMark(ArtworkCanvas& c) {
    c.fillCircle(c.centre(), c.width() / 2, kBlue);
    const double k = c.width() / 20;
    c.polyline({Point{7.8 * k, 6.5 * k}, Point{7.8 * k, 13.5 * k}}, 2.2 * k, kWhite);
    c.polyline({Point{12.2 * k, 6.5 * k}, Point{12.2 * k, 13.5 * k}}, 2.2 * k, kWhite);
}

// A book standing upright: cover, spine and two lines of a label.
void book(ArtworkCanvas& c, const Color& color) {
    c.strokeRoundedRect(Rect(1.5, 1.5, 12, 17), 2, 1.5, color);
    c.polyline({Point{4.8, 2}, Point{4.8, 18}}, 1.2, color);
    c.polyline({Point{7.5, 7}, Point{11, 7}}, 1.2, color);
    c.polyline({Point{7.5, 10.5}, Point{11, 10.5}}, 1.2, color);
}

// A project's cover: a coloured tile with the project's short name. The light in the top corner stays
// clear of the name, which lies on the tile's own colour.
void cover(ArtworkCanvas& c, const Color& color, const std::string& caption) {
    c.fillRoundedRect(Rect(0, 0, c.width(), c.height()), 12, color);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    Shapes::roundedRect(cr, Rect(0, 0, c.width(), c.height()), 12);
    cairo_clip(cr);
    c.fillCircle(Point{c.width(), 0}, c.width() * 0.27, kWhite.withAlpha(0.16));
    cairo_restore(cr);
    // Pages under the caption, as on a book's cover.
    c.fillRoundedRect(Rect(13, 40, 34, 3), 1.5, kWhite.withAlpha(0.85));
    c.fillRoundedRect(Rect(17, 46, 26, 3), 1.5, kWhite.withAlpha(0.6));
    c.text(caption, Font::boldSystem(17), kWhite, Point{c.width() / 2, 24});
}

// The app's mark: a rounded tile with a tick.
void logo(ArtworkCanvas& c, const Color& color) {
    const double k = c.width() / 60;
    c.fillRoundedRect(Rect(0, 0, c.width(), c.height()), 13 * k, color);
    c.polyline({Point{16 * k, 31 * k}, Point{26 * k, 41 * k}, Point{45 * k, 20 * k}}, 6 * k, kWhite);
}

// A square of modules with the three corner marks of a matrix code; the modules come from a fixed
// sequence, so the picture is the same every time.
void matrixCode(ArtworkCanvas& c) {
    constexpr int kModules = 25;
    const double m = c.width() / (kModules + 4);
    c.fill(kWhite);
    auto module = [&](int x, int y) { c.fillRoundedRect(Rect((x + 2) * m, (y + 2) * m, m, m), 0, kInk); };
    auto finder = [&](int x, int y) {
        c.strokeRoundedRect(Rect((x + 2) * m, (y + 2) * m, 7 * m, 7 * m), 0, m, kInk);
        c.fillRoundedRect(Rect((x + 4) * m, (y + 4) * m, 3 * m, 3 * m), 0, kInk);
    };
    auto inFinder = [](int x, int y) {
        const bool left = x < 8;
        const bool top = y < 8;
        const bool right = x >= kModules - 8;
        const bool bottom = y >= kModules - 8;
        return (left && top) || (right && top) || (left && bottom);
    };
    std::uint32_t state = 0x2545f491;
    for (int y = 0; y < kModules; ++y) {
        for (int x = 0; x < kModules; ++x) {
            state = state * 1664525u + 1013904223u;
            if (!inFinder(x, y) && (state >> 28) % 2 == 1) module(x, y);
        }
    }
    finder(0, 0);
    finder(kModules - 7, 0);
    finder(0, kModules - 7);
}

// The signal arcs crossed out: no network.
void noNetwork(ArtworkCanvas& c) {
    cairo_t* cr = c.cr();
    const Color grey = Color::gray(0.75);
    for (double r : {10.0, 19.0, 28.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 30, 49, r, -M_PI * 0.75, -M_PI * 0.25);
        Shapes::setColor(cr, grey);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    c.fillCircle(Point{30, 49}, 3.4, grey);
    c.polyline({Point{11, 12}, Point{49, 55}}, 2.8, kRed);
}

// A timed paper: a sheet with ticked lines and a clock beside it, on a pale band.
void timedPaper(ArtworkCanvas& c) {
    c.fillRoundedRect(Rect(0, 0, c.width(), c.height()), 12, Color::fromHex(0xe8f5f2));
    cairo_t* cr = c.cr();
    cairo_save(cr);
    Shapes::roundedRect(cr, Rect(0, 0, c.width(), c.height()), 12);
    cairo_clip(cr);
    c.fillCircle(Point{40, 112}, 46, kWhite.withAlpha(0.5));
    c.fillCircle(Point{250, 22}, 34, kWhite.withAlpha(0.5));
    cairo_restore(cr);
    const Rect sheet(92, 18, 86, 108);
    c.fillRoundedRect(Rect(sheet.x() + 3, sheet.y() + 4, sheet.width(), sheet.height()), 6, Color::gray(0, 0.08));
    c.fillRoundedRect(sheet, 6, kWhite);
    c.strokeRoundedRect(sheet, 6, 1, Color::fromHex(0xd6e6e2));
    for (int i = 0; i < 4; ++i) {
        const double y = sheet.y() + 24 + i * 21;
        c.polyline({Point{sheet.x() + 14, y - 1}, Point{sheet.x() + 18, y + 3}, Point{sheet.x() + 25, y - 5}}, 2,
                   i == 2 ? kRed : kTeal);
        c.polyline({Point{sheet.x() + 33, y}, Point{sheet.maxX() - 14, y}}, 3, Color::fromHex(0xcfd8d6));
    }
    const Point clock{196, 92};
    c.fillCircle(clock, 27, kOrange);
    c.fillCircle(clock, 21, kWhite);
    c.polyline({Point{clock.x, clock.y - 13}, clock, Point{clock.x + 10, clock.y + 5}}, 3, kOrange);
    c.fillCircle(clock, 2.5, kOrange);
}

// A campaign page: a flat colour, a ring, a title and a line.
void campaignPage(ArtworkCanvas& c, const Color& background, const Color& ink, const std::string& title,
                  const std::string& line) {
    c.fill(background);
    c.fillCircle(Point{c.width() / 2, c.height() * 0.34}, 78, kWhite.withAlpha(0.55));
    ArtworkFigures::star(c, Point{c.width() / 2, c.height() * 0.34}, 40, ink);
    c.text(title, Font::boldSystem(26), ink, Point{c.width() / 2, c.height() * 0.56});
    c.text(line, Font::system(15), ink.withAlpha(0.8), Point{c.width() / 2, c.height() * 0.56 + 38});
}

}  // namespace

std::vector<Picture> ServiceArtwork::catalogue() {
    std::vector<Picture> list;

    // Navigation bar buttons, white on the bar's colour.
    add(list, "icon/home_slidebar", Size{25, 20}, [](ArtworkCanvas& c) {
        for (double y : {3.5, 10.0, 16.5}) c.polyline({Point{2.5, y}, Point{22.5, y}}, 2.4, kWhite);
    });
    add(list, "icon/home_share", Size{22, 24}, [](ArtworkCanvas& c) {
        c.polyline({Point{7, 10}, Point{3.5, 10}, Point{3.5, 21.5}, Point{18.5, 21.5}, Point{18.5, 10}, Point{15, 10}},
                   1.8, kWhite);
        c.polyline({Point{11, 15}, Point{11, 2.5}}, 1.8, kWhite);
        c.polyline({Point{6.8, 6.7}, Point{11, 2.5}, Point{15.2, 6.7}}, 1.8, kWhite);
    });
    add(list, "icon/gongjuxiang", Size{24, 24}, [](ArtworkCanvas& c) {
        c.strokeRoundedRect(Rect(2.5, 8, 19, 13), 2.5, 1.8, kWhite);
        c.polyline({Point{8.5, 8}, Point{8.5, 4.5}, Point{15.5, 4.5}, Point{15.5, 8}}, 1.8, kWhite);
        c.polyline({Point{3, 13.5}, Point{21, 13.5}}, 1.6, kWhite);
        c.fillRoundedRect(Rect(10, 11.5, 4, 4), 1, kWhite);
    });
    add(list, "icon/arrow_green", Size{12, 22},
        [](ArtworkCanvas& c) { Shapes::chevron(c.cr(), Rect(1, 1, 10, 20), false, kGreen, 2); });
    add(list, "icon/arrow_whrite", Size{12, 22},
        [](ArtworkCanvas& c) { Shapes::chevron(c.cr(), Rect(1, 1, 10, 20), false, kWhite, 2); });

    // Question pages: favourite, error report, exam frequency, the timed test's pause button.
    add(list, "icon/shoucang_0", Size{22, 22}, [](ArtworkCanvas& c) {
        ArtworkFigures::star(c, Point{11, 11.6}, 9.6, kGrey, 1.5);
    });
    add(list, "icon/shoucang_1", Size{22, 22}, [](ArtworkCanvas& c) {
        ArtworkFigures::star(c, Point{11, 11.6}, 10.4, kAmber);
    });
    add(list, "icon/jiucuo", Size{20, 20}, [](ArtworkCanvas& c) {
        c.strokeCircle(c.centre(), 9.5, 1.5, kRed);
        c.polyline({Point{10, 5.5}, Point{10, 11.5}}, 2, kRed);
        c.fillCircle(Point{10, 14.6}, 1.2, kRed);
    });
    add(list, "icon/kaopin", Size{22, 22}, [](ArtworkCanvas& c) {
        ArtworkFigures::star(c, Point{11, 11.6}, 10.4, kAmber);
    });
    // Shown on the knowledge-point page's coloured header.
    add(list, "icon/kaopin_grey", Size{20, 20}, [](ArtworkCanvas& c) {
        ArtworkFigures::star(c, Point{10, 10.6}, 9.4, kWhite.withAlpha(0.92));
    });
    add(list, "icon/test_pause", Size{20, 20}, pauseMark);

    // Practise buttons: on a white row, and white on the knowledge-point page's tiles.
    add(list, "icon/lianxi", Size{25, 25}, [](ArtworkCanvas& c) {
        c.fillCircle(c.centre(), 12.5, kOrange);
        ArtworkFigures::pencil(c, c.centre(), 14, 3.4, kWhite);
    });
    add(list, "icon/lianxi_w", Size{30, 30}, [](ArtworkCanvas& c) {
        c.strokeCircle(c.centre(), 14, 1.6, kWhite);
        ArtworkFigures::pencil(c, c.centre(), 15, 3.6, kWhite);
    });
    add(list, "icon/ctgg_w", Size{30, 30}, [](ArtworkCanvas& c) {
        c.strokeCircle(c.centre(), 14, 1.6, kWhite);
        ArtworkFigures::circularArrow(c, c.centre(), 6.5, 2, kWhite);
    });
    add(list, "icon/jia", Size{24, 24}, [](ArtworkCanvas& c) {
        c.strokeCircle(c.centre(), 11, 1.5, kTeal);
        c.polyline({Point{7, 12}, Point{17, 12}}, 1.8, kTeal);
        c.polyline({Point{12, 7}, Point{12, 17}}, 1.8, kTeal);
    });
    add(list, "icon/jian", Size{24, 24}, [](ArtworkCanvas& c) {
        c.fillCircle(c.centre(), 11, kTeal);
        c.polyline({Point{7, 12}, Point{17, 12}}, 1.8, kWhite);
    });
    add(list, "icon/yuan", Size{24, 24}, [](ArtworkCanvas& c) {
        c.strokeCircle(c.centre(), 8, 1.5, kTeal);
        c.fillCircle(c.centre(), 3.5, kTeal);
    });

    // The side menu and the point lists.
    add(list, "icon/return_up", Size{16, 22}, [](ArtworkCanvas& c) {
        c.polyline({Point{13, 19}, Point{13, 8.5}, Point{3.5, 8.5}}, 1.8, kGrey);
        c.polyline({Point{7.2, 4.8}, Point{3.5, 8.5}, Point{7.2, 12.2}}, 1.8, kGrey);
    });
    add(list, "icon/right_btn", Size{20, 28},
        [](ArtworkCanvas& c) { Shapes::chevron(c.cr(), Rect(7, 7, 7, 14), true, kLightGrey, 1.8); });
    add(list, "icon/subject_1", Size{15, 20}, [](ArtworkCanvas& c) { book(c, kOrange); });
    add(list, "icon/subject_1_white", Size{15, 20}, [](ArtworkCanvas& c) { book(c, kWhite); });

    // The user's mark in the profile header and an author's avatar.
    add(list, "icon/unicon", Size{34, 34}, [](ArtworkCanvas& c) {
        c.fillCircle(c.centre(), 17, kPurple);
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_arc(cr, 17, 17, 17, 0, 2 * M_PI);
        cairo_clip(cr);
        ArtworkFigures::person(c, Point{17, 22}, 28, kWhite);
        cairo_restore(cr);
    });

    // Content pictures.
    add(list, "img/wuxinhao", Size{60, 60}, noNetwork);
    add(list, "img/logo_main", Size{60, 60}, [](ArtworkCanvas& c) { logo(c, kOrange); });
    add(list, "img/logo_partner", Size{60, 60}, [](ArtworkCanvas& c) {
        c.fillRoundedRect(Rect(0, 0, 60, 60), 13, kBlue);
        c.strokeCircle(Point{24, 30}, 13, 4, kWhite);
        c.strokeCircle(Point{36, 30}, 13, 4, kWhite.withAlpha(0.75));
    });
    add(list, "img/share", Size{60, 60}, [](ArtworkCanvas& c) { logo(c, kOrange); });
    add(list, "img/qrcode", Size{100, 100}, matrixCode);
    add(list, "img/project_sprint", Size{60, 60}, [](ArtworkCanvas& c) { cover(c, kSprintCover, "冲刺"); });
    add(list, "img/project_past", Size{60, 60}, [](ArtworkCanvas& c) { cover(c, kPastPapersCover, "真题"); });
    // Wider than the screen, so the tests tab fits it to the page's width.
    add(list, "img/test_intro", Size{280, 140}, timedPaper);

    // The pages of the ended spring campaign and their button.
    add(list, "page/spring-1", Size{320, 568}, [](ArtworkCanvas& c) {
        campaignPage(c, Color::fromHex(0xfde8d9), kDeepOrange, "春季备考计划", "三个月系统备考");
    });
    add(list, "page/spring-2", Size{320, 568},
        [](ArtworkCanvas& c) { campaignPage(c, Color::fromHex(0xe3f3e3), kDeepTeal, "每天三十道题", "坚持到考试"); });
    add(list, "page/spring-close", Size{120, 40}, [](ArtworkCanvas& c) {
        c.fillRoundedRect(Rect(0, 0, 120, 40), 20, kOrange);
        Shapes::chevron(c.cr(), Rect(56, 13, 8, 14), true, kWhite, 2.2);
    });
    return list;
}
