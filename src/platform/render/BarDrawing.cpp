/*
 * Paints bar backgrounds and bar buttons with cairo in each view's own coordinates. The navigation
 * bar fills with its background image or tint, grows upward over the status bar strip when it sits
 * right below it, and ends with its shadow image or a grey hairline. The tab bar draws only a
 * hairline along its top. A tab button centres its image in a 30-point slot near its top and puts
 * its title in a 14-point line near its bottom.
 */
#include "platform/render/BarDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ControlDrawing.h"
#include "platform/render/ImageDrawing.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextDrawing.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

namespace platform {

namespace {
Color barShadow() { return Color::gray(0.7); }
constexpr double kTabImageSide = 30;
constexpr double kTabTitleHeight = 14;
}  // namespace

Color BarDrawing::navigationBarColor(const NavigationBar& bar) {
    return bar.barTintColor().value_or(Color::gray(0.97));
}

void BarDrawing::paintNavigationBar(cairo_t* cr, NavigationBar& bar) {
    const Size size = bar.bounds().size;
    Rect background(Point{}, size);
    // A bar right under the status bar paints the status bar's strip too.
    const double statusBar = Application::shared().statusBarHeight();
    const Rect inWindow = bar.convertRectTo(Rect(Point{}, size), nullptr);
    // A top within half a point of the status bar height counts. With a 20-point status bar and a
    // bar at y 20.3, the background starts at y -20 and grows 20 points taller.
    if (statusBar > 0 && std::fabs(inWindow.y() - statusBar) < 0.5)
        background = Rect(0, -statusBar, size.width, size.height + statusBar);
    if (bar.backgroundImage()) ImageDrawing::drawStretched(cr, *bar.backgroundImage(), background);
    else Shapes::fill(cr, background, navigationBarColor(bar));
    if (bar.shadowImage()) {
        const Size shadow = bar.shadowImage()->size();
        // A shadow image of zero height draws nothing, and no hairline either.
        if (shadow.height > 0)
            ImageDrawing::drawStretched(cr, *bar.shadowImage(), Rect(0, size.height, size.width, shadow.height));
    } else {
        Shapes::horizontalLine(cr, 0, size.width, size.height, Shapes::hairline(cr), barShadow());
    }
}

void BarDrawing::paintBackButton(cairo_t* cr, const Button& button) {
    constexpr double kChevronWidth = 12;
    constexpr double kChevronHeight = 21;
    constexpr double kStroke = 3;
    const double midY = button.bounds().height() / 2;
    // Drawn before the button's own painting, at x 1 and centred vertically. In a 44-point-high
    // button, the 12 by 21 chevron starts at y 11.5.
    Shapes::chevron(cr, Rect(1, midY - kChevronHeight / 2, kChevronWidth, kChevronHeight), false,
                    button.currentTitleColor(), kStroke);
    ControlDrawing::paintButton(cr, button);
}

void BarDrawing::paintTabBar(cairo_t* cr, const TabBar& bar) {
    Shapes::horizontalLine(cr, 0, bar.bounds().width(), 0, Shapes::hairline(cr), barShadow());
}

void BarDrawing::paintTabButton(cairo_t* cr, const Button& button, const TabBar& bar, int index) {
    // An index outside the bar's items paints nothing, neither image nor title.
    if (index < 0 || index >= static_cast<int>(bar.items().size())) return;
    const TabBarItem& item = *bar.items()[static_cast<std::size_t>(index)];
    const Size size = button.bounds().size;
    const bool selected = button.isSelected();
    const Color color = button.currentTitleColor();
    if (auto image = button.currentImage()) {
        // In an 80-point-wide button, the slot starts at x 25, 3 points below the top.
        const Rect box(size.width / 2 - kTabImageSide / 2, 3, kTabImageSide, kTabImageSide);
        // Pictures larger than the slot are fitted into it; smaller ones keep their size.
        const Size natural = image->size();
        const ContentMode mode = natural.width > kTabImageSide || natural.height > kTabImageSide
                                     ? ContentMode::ScaleAspectFit
                                     : ContentMode::Center;
        const Rect rect = ImageDrawing::placement(natural, box, mode);
        const ImageRendering rendering = selected ? item.selectedImageRendering() : item.imageRendering();
        // Template images take the title colour, so they follow the selected state. Other images
        // keep their colours and fill the rect that placement chose.
        if (rendering == ImageRendering::Template) ImageDrawing::drawTinted(cr, *image, rect, color);
        else ImageDrawing::draw(cr, *image, rect, ContentMode::ScaleToFill);
    }
    // The title line sits 2 points above the bottom: in a 49-point-high button it starts at y 33.
    TextDrawing::paintLine(cr, button.currentTitle(), button.titleLabel()->font(), color,
                           Rect(0, size.height - kTabTitleHeight - 2, size.width, kTabTitleHeight),
                           TextAlignment::Center);
}

}  // namespace platform
