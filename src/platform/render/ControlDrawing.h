#pragma once
// Paints the controls whose look is their state: buttons (per-state background image, image and title),
// segmented controls, page controls, date pickers and search bars.

#include "platform/foundation/Color.h"

typedef struct _cairo cairo_t;

namespace platform {

class Button;
class DatePicker;
class PageControl;
class SearchBar;
class SegmentedControl;
class TextField;
class View;

class ControlDrawing {
public:
    static void paintButton(cairo_t* cr, const Button& button);
    static void paintSegmentedControl(cairo_t* cr, const SegmentedControl& control);
    static void paintPageControl(cairo_t* cr, const PageControl& control);
    static void paintDatePicker(cairo_t* cr, const DatePicker& picker);
    static void paintSearchBar(cairo_t* cr, const SearchBar& bar);
    // The search bar's tint, else the phone's grey (a background image paints over it).
    static Color searchBarColor(const SearchBar& bar);
    // A text field's border style and clear button (its text is TextDrawing's).
    static void paintTextFieldFrame(cairo_t* cr, const TextField& field);

    // The accent colour of a view: its tint, else the phone's blue.
    static Color tint(const View& view);
};

}  // namespace platform
