/*
 * Paints the controls whose look follows their state, reading every rectangle (segments, field,
 * title, image, cancel and clear button) from the control itself and drawing in local space, where
 * (0,0) is the view's top-left corner and only the bounds size matters. Fills, strokes, pictures
 * and text go through Shapes, ImageDrawing and TextDrawing. tint() supplies the shared accent
 * colour, and IndicatorDrawing's progress bar uses it too. The class keeps no state.
 * paintSearchBar and paintTextFieldFrame leave the context's colour and line width as they set
 * them, so a caller that needs those values must save the context first.
 */
#include "platform/render/ControlDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ImageDrawing.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextDrawing.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"

namespace platform {

namespace {

// For n pages the row of dots spans (n-1)*16+7 points: 7 for one page, 39 for three.
constexpr double kPageDotDiameter = 7;
constexpr double kPageDotPitch = 16;

// Only the bounds size is used; the bounds origin, which moves subviews, plays no part in a
// control's own look.
Rect localBounds(const View& view) { return Rect(Point{}, view.bounds().size); }

// Only the segment at selectedSegmentIndex() is Selected, so an index outside
// 0..numberOfSegments-1 leaves every segment Normal.
ControlState segmentState(const SegmentedControl& control, int index) {
    return index == control.selectedSegmentIndex() ? ControlState::Selected : ControlState::Normal;
}

}  // namespace

Color ControlDrawing::tint(const View& view) { return view.tintColor().value_or(Color::rgb(0, 122, 255)); }

// Layers go from back to front: the background image stretched over the whole bounds, then the
// image at imageRect(), then the title at titleRect(). Each layer is skipped when it is absent.
void ControlDrawing::paintButton(cairo_t* cr, const Button& button) {
    const Rect b = localBounds(button);
    if (auto background = button.currentBackgroundImage()) ImageDrawing::drawStretched(cr, *background, b);
    if (auto image = button.currentImage()) {
        const Rect rect = button.imageRect();
        // A system button shows its image as a template in the title colour, as bar items do.
        if (button.buttonType() == ButtonType::System)
            ImageDrawing::drawTinted(cr, *image, rect, button.currentTitleColor());
        else ImageDrawing::draw(cr, *image, rect, button.imageView()->contentMode());
    }
    // A button with an empty title draws no text, so a picture-only button shows only its images.
    if (!button.titleLabel()->text().empty())
        TextDrawing::paintLabel(cr, *button.titleLabel(), button.titleRect(), button.currentTitleColor());
}

void ControlDrawing::paintSegmentedControl(cairo_t* cr, const SegmentedControl& control) {
    const Rect b = localBounds(control);
    const Color accent = tint(control);
    // A Normal-state background image makes the whole control custom: each segment draws its
    // state's image, and the built-in selection fill, dividers and outline are all left out.
    const bool custom = control.backgroundImage(ControlState::Normal) != nullptr;
    constexpr double kRadius = 4;
    for (int i = 0; i < control.numberOfSegments(); ++i) {
        const Rect segment = control.segmentRect(i);
        const ControlState state = segmentState(control, i);
        const bool selected = state == ControlState::Selected;
        if (custom) {
            if (auto image = control.backgroundImage(state)) ImageDrawing::drawStretched(cr, *image, segment);
        } else if (selected) {
            // The clip to the whole control's rounded outline rounds only the outer corners of the
            // first and last segments. The restore drops that clip before the next segment is
            // drawn.
            cairo_save(cr);
            Shapes::roundedRect(cr, b, kRadius);
            cairo_clip(cr);
            Shapes::fill(cr, segment, accent);
            cairo_restore(cr);
        }
        // A 1-point accent divider sits at the left edge of every segment except the first.
        if (!custom && i > 0) Shapes::fill(cr, Rect(segment.minX(), 0, 1, b.height()), accent);
        TextAttributes attributes = control.titleTextAttributes(state);
        const Font font = attributes.font.value_or(Font::system(13));
        // The state's own text attributes win when set. Otherwise the title is 13-point system
        // text, white on a filled selected segment and accent-coloured on every other segment,
        // including all segments of a custom control.
        const Color color = attributes.foregroundColor.value_or(selected && !custom ? Color::white() : accent);
        TextDrawing::paintLine(cr, control.titleForSegment(i), font, color, segment.insetBy(4, 0),
                               TextAlignment::Center);
    }
    // The outline is stroked after all segments, so the selected fill cannot cover it.
    if (!custom) Shapes::strokeInside(cr, b, accent, 1, kRadius);
}

void ControlDrawing::paintPageControl(cairo_t* cr, const PageControl& control) {
    const int pages = control.numberOfPages();
    // Nothing is drawn for zero or negative page counts, nor for a single page when
    // hidesForSinglePage() is set.
    if (pages <= 0 || (pages == 1 && control.hidesForSinglePage())) return;
    const Rect b = localBounds(control);
    const double width = (pages - 1) * kPageDotPitch + kPageDotDiameter;
    // x starts at the centre of the first dot so that the row is centred. Three pages in a
    // 100-wide control span 39 points, giving x = 50 - 19.5 + 3.5 = 34, then 50, then 66.
    double x = b.midX() - width / 2 + kPageDotDiameter / 2;
    const Color other = control.pageIndicatorTintColor().value_or(Color::white().withAlpha(0.2));
    const Color current = control.currentPageIndicatorTintColor().value_or(Color::white());
    // A currentPage() outside 0..pages-1 matches no dot, so every dot takes the other colour.
    for (int i = 0; i < pages; ++i, x += kPageDotPitch)
        Shapes::circle(cr, Point{x, b.midY()}, kPageDotDiameter / 2, i == control.currentPage() ? current : other);
}

void ControlDrawing::paintDatePicker(cairo_t* cr, const DatePicker& picker) {
    const Rect b = localBounds(picker);
    constexpr double kBand = 36;
    // The band is 36 points tall and vertically centred. The lower hairline is raised by its own
    // width so that it stays inside the band.
    const Rect band(0, b.midY() - kBand / 2, b.width(), kBand);
    const double line = Shapes::hairline(cr);
    Shapes::horizontalLine(cr, 0, b.width(), band.minY(), line, Color::gray(0.8));
    Shapes::horizontalLine(cr, 0, b.width(), band.maxY() - line, line, Color::gray(0.8));
    // Wheels show their own rows in the band.
    if (!picker.yearWheel())
        TextDrawing::paintLine(cr, picker.displayText(), Font::system(21), Color::black(), band, TextAlignment::Center);
}

Color ControlDrawing::searchBarColor(const SearchBar& bar) {
    return bar.barTintColor().value_or(Color::rgb(201, 201, 206));
}

void ControlDrawing::paintSearchBar(cairo_t* cr, const SearchBar& bar) {
    const Rect b = localBounds(bar);
    if (const auto& image = bar.backgroundImage()) ImageDrawing::drawStretched(cr, *image, b);
    else Shapes::fill(cr, b, searchBarColor(bar));
    const Rect field = bar.fieldRect();
    // The white search field has corners of radius 5.
    Shapes::fill(cr, field, Color::white(), 5);
    // The magnifier: a ring and its handle.
    const Point centre{field.minX() + 13, field.midY() - 1.5};
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, 4.5, 0, 2 * M_PI);
    // The handle starts 3.3 points along each axis from the centre, about 4.67 points out and just
    // past the ring's 4.5 radius, and runs diagonally out to 7 along each axis.
    cairo_move_to(cr, centre.x + 3.3, centre.y + 3.3);
    cairo_line_to(cr, centre.x + 7, centre.y + 7);
    Shapes::setColor(cr, Color::gray(0.56));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The text starts 24 points into the field, clear of the magnifier, and keeps 6 points free on
    // the right. The max(0, …) stops a field narrower than 30 from giving a negative width.
    const Rect textRect(field.minX() + 24, field.minY(), std::max(0.0, field.width() - 30), field.height());
    const bool empty = bar.text().empty();
    TextDrawing::paintLine(cr, empty ? bar.placeholder() : bar.text(), Font::system(14),
                           empty ? TextDrawing::placeholderColor() : Color::black(), textRect, TextAlignment::Left);
    if (bar.showsCancelButton())
        TextDrawing::paintLine(cr, SearchBar::kCancelTitle, Font::system(16), tint(bar), bar.cancelButtonRect(),
                               TextAlignment::Center);
}

void ControlDrawing::paintTextFieldFrame(cairo_t* cr, const TextField& field) {
    const Rect b = localBounds(field);
    switch (field.borderStyle()) {
    case TextBorderStyle::None: break;
    case TextBorderStyle::Line: Shapes::strokeInside(cr, b, Color::black(), 1); break;
    case TextBorderStyle::Bezel: Shapes::strokeInside(cr, b, Color::gray(0.5), 1); break;
    case TextBorderStyle::RoundedRect:
        Shapes::fill(cr, b, Color::white(), 5);
        Shapes::strokeInside(cr, b, Color::gray(0.8), 0.5, 5);
        break;
    }
    // The clear button is 15 points across, centred in clearButtonRect(), whatever that
    // rectangle's size.
    if (!field.isClearButtonShown()) return;
    // The clear button: a grey disc with a white cross, where a tap clears the field.
    const Rect button = field.clearButtonRect();
    const Point centre{button.midX(), button.midY()};
    Shapes::circle(cr, centre, 7.5, Color::gray(0.7));
    cairo_new_path(cr);
    cairo_move_to(cr, centre.x - 3, centre.y - 3);
    cairo_line_to(cr, centre.x + 3, centre.y + 3);
    cairo_move_to(cr, centre.x + 3, centre.y - 3);
    cairo_line_to(cr, centre.x - 3, centre.y + 3);
    Shapes::setColor(cr, Color::white());
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace platform
