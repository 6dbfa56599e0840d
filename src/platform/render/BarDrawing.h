#pragma once
// Paints the bars' own looks: the navigation bar's background (reaching up under the status bar, as on
// the phone) and its shadow line, the tab bar's top line, and each tab as the phone lays it out: the
// picture above the title, template pictures filled with the title's colour.

#include "platform/foundation/Color.h"

typedef struct _cairo cairo_t;

namespace platform {

class Button;
class NavigationBar;
class TabBar;

class BarDrawing {
public:
    static void paintNavigationBar(cairo_t* cr, NavigationBar& bar);
    // The bar's tint, else the phone's light grey (a background image paints over it).
    static Color navigationBarColor(const NavigationBar& bar);
    // The bar's back button: its chevron, then its title (when it has room for one).
    static void paintBackButton(cairo_t* cr, const Button& button);
    static void paintTabBar(cairo_t* cr, const TabBar& bar);
    // `button` is the tab bar's button of the item at `index`.
    static void paintTabButton(cairo_t* cr, const Button& button, const TabBar& bar, int index);
};

}  // namespace platform
