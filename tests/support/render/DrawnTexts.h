#pragma once
// Every text the painter draws on a screen, with the colour it is drawn in and the ground under its
// glyphs, read from the screen's own drawing: what shows comes from the screen walker (views in paint
// order, clipped, hidden and covered ones left out), where each text's glyphs lie from the layout the
// painter draws it with (TextDrawing's), and the ground from the painter's picture of the window: the
// commonest colour in the glyphs' box that is not the ink itself, with what later views paint over the
// box left out. A translucent text, a translucent view and a faint view laid over the text are composed
// as the painter composes them, so the pairs are those of the pixels a user sees; a text under a view the
// screen walker counts as covering is not read.
//
// Web views are read apart: in the window a page engine draws them with the page's own style (the
// painter shows only their plain text), so their pages are listed for the tests that read those styles.
// A view that shows text of a kind the reader cannot place is listed too, so nothing is skipped unseen.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/automation/ScreenWalker.h"
#include "platform/render/Painter.h"
#include "platform/render/TextDrawing.h"
#include "platform/text/AttributedString.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "tests/support/render/Contrast.h"

namespace platform {

struct DrawnText {
    std::string kind;      // the view's type name
    std::string text;      // what it shows (one segment's title for a segmented control)
    contrast::Rgb ink;     // the text's colour as seen
    contrast::Rgb ground;  // the colour under its glyphs
    double ratio() const { return contrast::ratio(ink, ground); }
};

struct DrawnScreen {
    std::shared_ptr<Image> picture;  // the painter's picture the grounds were read from
    std::vector<DrawnText> texts;
    std::vector<std::string> pages;        // the addresses of the web pages shown
    std::vector<std::string> unreadKinds;  // views showing text the reader cannot place
};

class DrawnTexts {
public:
    // Pixels per point of the picture the ground is read from: the grounds are fills and pictures, which
    // one pixel a point shows as the phone's two do, at a quarter of the painting.
    static constexpr double kScale = 1;

    static DrawnScreen read(const std::shared_ptr<View>& root) {
        DrawnScreen screen;
        if (!root) return screen;
        const std::vector<ViewOnScreen> views = ScreenWalker::walk(root);
        screen.picture = Painter(kScale).paint(*root);
        if (!screen.picture) return screen;
        const Image& picture = *screen.picture;
        for (const ViewOnScreen& entry : views) {
            if (!entry.isVisible()) continue;
            const bool showsText = !ScreenWalker::textOf(*entry.view).empty();
            if (auto* web = dynamic_cast<const WebView*>(entry.view.get())) {
                if (showsText) screen.pages.push_back(web->currentURL());
                continue;
            }
            const std::optional<std::vector<Piece>> pieces = piecesOf(*entry.view);
            if (!pieces) {
                if (showsText) screen.unreadKinds.push_back(entry.view->typeName());
                continue;
            }
            for (const Piece& piece : *pieces) {
                if (piece.colour.alpha <= 0) continue;  // drawn clear: nothing shows
                const Rect area = piece.area.offsetBy(entry.frame.x(), entry.frame.y()).intersection(entry.visibleRect);
                if (area.isEmpty()) continue;
                std::vector<Rect> laidOver;
                contrast::Rgb tint{};
                double tintAlpha = 0;
                if (!overlays(views, entry, area, laidOver, tint, tintAlpha)) continue;  // covered
                const std::optional<contrast::Rgb> ground =
                    groundUnder(picture, area, laidOver, contrast::rgb(piece.colour));
                if (!ground) continue;  // wholly under views painted later
                contrast::Rgb ink =
                    contrast::over(contrast::rgb(piece.colour), piece.colour.alpha * entry.opacity, *ground);
                for (std::size_t i = 0; i < 3; ++i) ink[i] = tint[i] + (1 - tintAlpha) * ink[i];
                screen.texts.push_back(DrawnText{entry.view->typeName(), piece.text, ink, *ground});
            }
        }
        return screen;
    }

private:
    // One colour of a view's text and the box of its glyphs, in the view's own coordinates.
    struct Piece {
        Color colour;
        Rect area;
        std::string text;
    };

    static Rect unite(const Rect& a, const Rect& b) {
        if (a.isEmpty()) return b;
        const double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
        return Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
    }

    // The glyph boxes of a layout drawn at `origin`, one for each colour its runs are drawn in (`base` for
    // runs without a colour of their own).
    static void addLayout(const TextLayout& layout, const AttributedString* attributed, const std::string& text,
                          const Color& base, Point origin, std::vector<Piece>& out) {
        std::map<std::string, Piece> byColour;
        const std::size_t length = attributed ? attributed->length() : Utf16::length(text);
        for (std::size_t i = 0; i < length; ++i) {
            const std::optional<Rect> glyph = layout.characterRect(i);
            if (!glyph || glyph->isEmpty()) continue;
            Color colour = base;
            if (attributed)
                if (const auto own = attributed->attributesAt(i).foregroundColor) colour = *own;
            Piece& piece = byColour.try_emplace(colour.hexText(), Piece{colour, Rect(), text}).first->second;
            piece.area = unite(piece.area, glyph->offsetBy(origin.x, origin.y));
        }
        for (auto& [name, piece] : byColour) out.push_back(piece);
    }

    // A label's text laid out in `rect` and centred in it vertically, as the painter draws labels and
    // buttons' titles.
    static void addLabel(const Label& label, Rect rect, const Color& colour, std::vector<Piece>& out) {
        const TextLayout layout = TextDrawing::labelLayout(label, rect.size);
        const Point origin{rect.x(), rect.y() + (rect.height() - layout.size().height) / 2};
        addLayout(layout, label.attributedText(), label.text(), colour, origin, out);
    }

    static Color segmentColour(const SegmentedControl& control, int index) {
        const bool selected = index == control.selectedSegmentIndex();
        const bool custom = control.backgroundImage(ControlState::Normal) != nullptr;
        const TextAttributes attributes =
            control.titleTextAttributes(selected ? ControlState::Selected : ControlState::Normal);
        const Color accent = control.tintColor().value_or(Color::rgb(0, 122, 255));
        return attributes.foregroundColor.value_or(selected && !custom ? Color::white() : accent);
    }

    // The colours and glyph boxes of what the view draws as text; none for a kind the reader cannot place.
    static std::optional<std::vector<Piece>> piecesOf(const View& view) {
        std::vector<Piece> pieces;
        const Rect bounds(Point{}, view.bounds().size);
        if (auto* button = dynamic_cast<const Button*>(&view)) {
            if (std::dynamic_pointer_cast<TabBar>(button->superview())) {
                // A tab's title runs along the bottom of its button, under its picture.
                pieces.push_back(Piece{button->currentTitleColor(), bounds, button->currentTitle()});
            } else if (!button->titleLabel()->text().empty()) {
                addLabel(*button->titleLabel(), button->titleRect(), button->currentTitleColor(), pieces);
            }
        } else if (auto* label = dynamic_cast<const Label*>(&view)) {
            const Color colour = label->isHighlighted() && label->highlightedTextColor()
                                     ? *label->highlightedTextColor()
                                     : label->textColor();
            addLabel(*label, bounds, colour, pieces);
        } else if (auto* rich = dynamic_cast<const RichTextLabel*>(&view)) {
            addLayout(TextDrawing::richTextLayout(*rich), &rich->richText().attributedText(),
                      rich->richText().plainText(), rich->textColor(), Point{}, pieces);
        } else if (auto* field = dynamic_cast<const TextField*>(&view)) {
            if (field->displayText().empty()) return pieces;
            const bool empty = field->text().empty();
            const Color colour = empty ? TextDrawing::placeholderColor() : field->textColor();
            pieces.push_back(Piece{colour, field->textRect(), field->displayText()});
            if (empty && field->attributedPlaceholder())
                for (const auto& run : field->attributedPlaceholder()->runs())
                    if (run.attributes.foregroundColor)
                        pieces.push_back(
                            Piece{*run.attributes.foregroundColor, field->textRect(), field->placeholder()});
        } else if (auto* textView = dynamic_cast<const TextView*>(&view)) {
            if (textView->text().empty()) return pieces;
            pieces.push_back(Piece{textView->textColor(), textView->textRect().intersection(bounds), textView->text()});
        } else if (auto* search = dynamic_cast<const SearchBar*>(&view)) {
            if (search->displayText().empty()) return pieces;
            const bool empty = search->text().empty();
            pieces.push_back(Piece{empty ? TextDrawing::placeholderColor() : Color::black(), search->fieldRect(),
                                   search->displayText()});
        } else if (auto* segmented = dynamic_cast<const SegmentedControl*>(&view)) {
            for (int i = 0; i < segmented->numberOfSegments(); ++i)
                if (!segmented->titleForSegment(i).empty())
                    pieces.push_back(Piece{segmentColour(*segmented, i), segmented->segmentRect(i).insetBy(4, 0),
                                           segmented->titleForSegment(i)});
        } else if (auto* picker = dynamic_cast<const DatePicker*>(&view)) {
            // With wheels the picker's rows are the wheels' own views.
            if (!picker->yearWheel() && !picker->displayText().empty())
                pieces.push_back(Piece{Color::black(), bounds, picker->displayText()});
        } else {
            return std::nullopt;
        }
        return pieces;
    }

    // Whether the view draws something of its own: a button without a picture or a title that shows (a
    // clear one laid over a row to take its taps) draws nothing.
    static bool paintsSomething(const View& view) {
        if (auto* button = dynamic_cast<const Button*>(&view))
            return button->currentBackgroundImage() || button->currentImage() ||
                   (!button->currentTitle().empty() && button->currentTitleColor().alpha > 0);
        return Painter::paintsContent(view);
    }

    // What views painted after `entry` lay over `area`: the places where they paint are left out of the
    // ground; faint fills over all of it tint the text as they tint the ground (`tint` is their colour
    // premultiplied by `tintAlpha`, their opacity together). False when a fill the screen walker counts as
    // covering lies over all of it: the text does not show.
    static bool overlays(const std::vector<ViewOnScreen>& views, const ViewOnScreen& entry, const Rect& area,
                         std::vector<Rect>& laidOver, contrast::Rgb& tint, double& tintAlpha) {
        for (const ViewOnScreen& later : views) {
            if (later.order <= entry.order || later.hidden || !later.visibleRect.intersects(area)) continue;
            const std::optional<Color> fill = Painter::fillColor(*later.view);
            const bool paints = paintsSomething(*later.view);
            if (!paints && !fill) continue;
            const double alpha = fill ? fill->alpha * later.opacity : 0;
            const Rect over = later.visibleRect.intersection(area);
            if (!paints && over == area) {
                if (alpha >= ScreenWalker::kCoveringOpacity) return false;
                const contrast::Rgb colour = contrast::rgb(*fill);
                for (std::size_t i = 0; i < 3; ++i) tint[i] = alpha * colour[i] + (1 - alpha) * tint[i];
                tintAlpha = alpha + (1 - alpha) * tintAlpha;
                continue;
            }
            laidOver.push_back(over);
        }
        return true;
    }

    // The commonest colour of the picture in `area` (points) outside `laidOver`, leaving out the pixels of
    // the ink itself; none when nothing of the area is left.
    static std::optional<contrast::Rgb> groundUnder(const Image& picture, const Rect& area,
                                                    const std::vector<Rect>& laidOver, const contrast::Rgb& ink) {
        const PixelSpan span = pixelsOf(picture, area);
        if (span.width <= 0 || span.height <= 0) return std::nullopt;
        const auto at = [&span](int x, int y) {
            return static_cast<std::size_t>(y - span.y) * static_cast<std::size_t>(span.width) +
                   static_cast<std::size_t>(x - span.x);
        };
        // The pixels whose centres lie under views painted later.
        std::vector<unsigned char> hidden(at(span.x, span.y + span.height), 0);
        for (const Rect& over : laidOver) {
            const PixelSpan covered = pixelsOf(picture, over.intersection(area));
            for (int y = covered.y; y < covered.y + covered.height; ++y)
                for (int x = covered.x; x < covered.x + covered.width; ++x) hidden[at(x, y)] = 1;
        }
        const auto& pixels = picture.pixels();
        std::vector<std::uint32_t> ground;
        std::vector<std::uint32_t> inkLike;
        for (int y = span.y; y < span.y + span.height; ++y) {
            for (int x = span.x; x < span.x + span.width; ++x) {
                if (hidden[at(x, y)]) continue;
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * picture.pixelWidth() + x] & 0xffffff;
                (contrast::sameColour(colourOf(p), ink, kInkDistance) ? inkLike : ground).push_back(p);
            }
        }
        const std::vector<std::uint32_t>& from = ground.empty() ? inkLike : ground;
        if (from.empty()) return std::nullopt;
        return colourOf(commonest(from));
    }

    // The pixels whose centres lie in `area` (points), clipped to the picture.
    struct PixelSpan {
        int x, y, width, height;
    };
    static PixelSpan pixelsOf(const Image& picture, const Rect& area) {
        auto first = [](double edge) { return static_cast<int>(std::ceil(edge * kScale - 0.5)); };
        const int x0 = std::max(0, first(area.minX()));
        const int y0 = std::max(0, first(area.minY()));
        const int x1 = std::min(picture.pixelWidth(), first(area.maxX()));
        const int y1 = std::min(picture.pixelHeight(), first(area.maxY()));
        return PixelSpan{x0, y0, x1 - x0, y1 - y0};
    }

    // The value met most often (the lowest of those met equally often).
    static std::uint32_t commonest(const std::vector<std::uint32_t>& values) {
        std::unordered_map<std::uint32_t, std::size_t> counts;
        counts.reserve(1024);
        for (std::uint32_t value : values) ++counts[value];
        std::uint32_t best = values.front();
        std::size_t bestCount = 0;
        for (const auto& [value, count] : counts) {
            if (count > bestCount || (count == bestCount && value < best)) {
                best = value;
                bestCount = count;
            }
        }
        return best;
    }

    static contrast::Rgb colourOf(std::uint32_t p) {
        return contrast::Rgb{static_cast<double>((p >> 16) & 0xff), static_cast<double>((p >> 8) & 0xff),
                             static_cast<double>(p & 0xff)};
    }

    // A pixel this close to the text's colour (per channel) is its ink, not its ground.
    static constexpr double kInkDistance = 8;
};

}  // namespace platform
