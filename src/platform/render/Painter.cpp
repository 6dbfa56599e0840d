/*
 * Renders a view tree into a Cairo context and from there into an Image or PNG bytes. paintView
 * walks the tree depth-first. For each view it clips, fills the background, paints the view's own
 * look through the type dispatch in paintContent, recurses into subviews offset by their frame and
 * the bounds origin, and then paints overlays and the border. A view with alpha below 1 is
 * composited once as a group. paintAbove passes a Floor: the walk draws nothing until it reaches
 * the floor view, which it skips along with its subtree, and then draws everything that follows.
 * paint() sizes a pixel surface by scale_ and copies the result into an Image.
 */
#include "platform/render/Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/AtomicFile.h"
#include "platform/render/BarDrawing.h"
#include "platform/render/ControlDrawing.h"
#include "platform/render/ImageDrawing.h"
#include "platform/render/IndicatorDrawing.h"
#include "platform/render/Shapes.h"
#include "platform/render/TableDrawing.h"
#include "platform/render/TextDrawing.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

namespace platform {

namespace {

// A view whose alpha is below this value is skipped along with its subtree, as if it were hidden.
constexpr double kInvisibleAlpha = 0.01;

// Gives the button's position among the bar's item buttons, or -1 when it is not one of them;
// paintTabButton receives that value as it is.
int tabIndexOf(const Button& button, const TabBar& bar) {
    const auto& buttons = bar.itemButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].get() == &button) return static_cast<int>(i);
    return -1;
}

// The view's own look, over its background and under its subviews (local coordinates).
void paintContent(cairo_t* cr, View& view) {
    // The first matching cast wins, so each view is painted by exactly one branch. A type listed
    // after a type it derives from would always take the earlier branch. A Button's look depends
    // on its superview: a tab in a TabBar, the back button in a NavigationBar, and a plain button
    // anywhere else.
    if (auto* button = dynamic_cast<Button*>(&view)) {
        if (auto bar = std::dynamic_pointer_cast<TabBar>(button->superview()))
            BarDrawing::paintTabButton(cr, *button, *bar, tabIndexOf(*button, *bar));
        else if (auto navigationBar = std::dynamic_pointer_cast<NavigationBar>(button->superview());
                 navigationBar && navigationBar->backButton().get() == button)
            BarDrawing::paintBackButton(cr, *button);
        else ControlDrawing::paintButton(cr, *button);
    } else if (auto* label = dynamic_cast<Label*>(&view)) {
        TextDrawing::paintLabel(cr, *label, Rect(Point{}, label->bounds().size));
    } else if (auto* imageView = dynamic_cast<ImageView*>(&view)) {
        if (auto image = imageView->displayedImage())
            ImageDrawing::draw(cr, *image, Rect(Point{}, view.bounds().size), view.contentMode());
    } else if (auto* field = dynamic_cast<TextField*>(&view)) {
        // The frame is painted first so that the text lands on top of it.
        ControlDrawing::paintTextFieldFrame(cr, *field);
        TextDrawing::paintTextField(cr, *field);
    } else if (auto* cell = dynamic_cast<TableViewCell*>(&view)) {
        // A cell paints only its selection here; paintCellOverlay adds the rest after its
        // subviews.
        TableDrawing::paintCellSelection(cr, *cell);
    } else if (auto* navigationBar = dynamic_cast<NavigationBar*>(&view)) {
        BarDrawing::paintNavigationBar(cr, *navigationBar);
    } else if (auto* tabBar = dynamic_cast<TabBar*>(&view)) {
        BarDrawing::paintTabBar(cr, *tabBar);
    } else if (auto* rich = dynamic_cast<RichTextLabel*>(&view)) {
        TextDrawing::paintRichText(cr, *rich);
    } else if (auto* textView = dynamic_cast<TextView*>(&view)) {
        TextDrawing::paintTextView(cr, *textView);
    } else if (auto* searchBar = dynamic_cast<SearchBar*>(&view)) {
        ControlDrawing::paintSearchBar(cr, *searchBar);
    } else if (auto* segmented = dynamic_cast<SegmentedControl*>(&view)) {
        ControlDrawing::paintSegmentedControl(cr, *segmented);
    } else if (auto* pageControl = dynamic_cast<PageControl*>(&view)) {
        ControlDrawing::paintPageControl(cr, *pageControl);
    } else if (auto* picker = dynamic_cast<DatePicker*>(&view)) {
        ControlDrawing::paintDatePicker(cr, *picker);
    } else if (auto* spinner = dynamic_cast<ActivityIndicatorView*>(&view)) {
        IndicatorDrawing::paintActivityIndicator(cr, *spinner);
    } else if (auto* progress = dynamic_cast<ProgressView*>(&view)) {
        IndicatorDrawing::paintProgressView(cr, *progress);
    } else if (auto* ring = dynamic_cast<CircularProgressView*>(&view)) {
        IndicatorDrawing::paintCircularProgress(cr, *ring);
    }
}

// Drawn over the subviews: in content coordinates (scrolled with them) ...
void paintContentOverlay(cairo_t* cr, View& view) {
    if (auto* table = dynamic_cast<TableView*>(&view)) TableDrawing::paintTableOverlay(cr, *table);
}

// ... or in local coordinates.
void paintOverlay(cairo_t* cr, View& view) {
    // The web page is painted over any subviews, in local coordinates.
    if (auto* cell = dynamic_cast<TableViewCell*>(&view)) TableDrawing::paintCellOverlay(cr, *cell);
    else if (auto* web = dynamic_cast<WebView*>(&view)) TextDrawing::paintWebPage(cr, *web);
}

bool finite(const Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Whether a rectangle lies wholly outside what can still be seen.
bool outsideClip(cairo_t* cr, const Rect& f) {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    return f.maxX() <= x0 || f.minX() >= x1 || f.maxY() <= y0 || f.minY() >= y1;
}

// Whether a clipping subview lies wholly outside what can still be seen.
bool outsideClip(cairo_t* cr, const View& subview) {
    // Only clipping subviews are culled this way, because a view that does not clip may still show
    // subviews beyond its frame.
    return subview.clipsToBounds() && outsideClip(cr, subview.frame());
}

}  // namespace

// A scale that is zero, negative, NaN or infinite falls back to 1.
Painter::Painter(double scale) : scale_(scale > 0 && std::isfinite(scale) ? scale : 1) {}

// The colour that stands for the view's whole area. A navigation bar with a background image gives
// that image's top-left pixel made opaque. A search bar without an image gives its bar colour, and
// a rounded-rect text field gives white. Every other case, including a search bar with an image,
// returns backgroundColor(), which may be empty.
std::optional<Color> Painter::fillColor(const View& view) {
    if (auto* bar = dynamic_cast<const NavigationBar*>(&view)) {
        if (bar->backgroundImage()) return bar->backgroundImage()->pixelColor(0, 0).withAlpha(1);
        return BarDrawing::navigationBarColor(*bar);
    }
    if (auto* search = dynamic_cast<const SearchBar*>(&view)) {
        if (!search->backgroundImage()) return ControlDrawing::searchBarColor(*search);
    }
    if (auto* field = dynamic_cast<const TextField*>(&view);
        field && field->borderStyle() == TextBorderStyle::RoundedRect)
        return Color::white();
    return view.backgroundColor();
}

// Says whether paintContent would draw something: text views only when they have text (or a shown
// caret), image views only when they have an image, the listed controls always, and other views
// never.
bool Painter::paintsContent(const View& view) {
    if (auto* label = dynamic_cast<const Label*>(&view)) return !label->text().empty();
    if (auto* imageView = dynamic_cast<const ImageView*>(&view)) return imageView->displayedImage() != nullptr;
    if (auto* rich = dynamic_cast<const RichTextLabel*>(&view)) return !rich->richText().plainText().empty();
    if (auto* textView = dynamic_cast<const TextView*>(&view))
        return !textView->text().empty() || textView->isCaretShown();
    return dynamic_cast<const Button*>(&view) || dynamic_cast<const TextField*>(&view) ||
           dynamic_cast<const NavigationBar*>(&view) || dynamic_cast<const TabBar*>(&view) ||
           dynamic_cast<const SearchBar*>(&view) || dynamic_cast<const SegmentedControl*>(&view) ||
           dynamic_cast<const PageControl*>(&view) || dynamic_cast<const DatePicker*>(&view) ||
           dynamic_cast<const ActivityIndicatorView*>(&view) || dynamic_cast<const ProgressView*>(&view) ||
           dynamic_cast<const CircularProgressView*>(&view) || dynamic_cast<const WebView*>(&view);
}

void Painter::paintView(cairo_t* cr, View& view, Floor* floor) const {
    // Reaching the floor sets passed and skips the floor along with its subtree, so anything the
    // walk draws later lies above it.
    if (floor && &view == floor->view) {
        floor->passed = true;  // the floor and what lies inside it are under what is wanted
        return;
    }
    if (view.isHidden() || view.alpha() < kInvisibleAlpha) return;
    // A frame or scroll position that is not a number would put Cairo into an error state for the
    // whole picture; such a view shows nothing instead (checked before anything moves to it).
    if (!finite(view.frame()) || !finite(view.bounds())) return;
    // above is fixed when the view is entered. An ancestor of the floor, entered before passed
    // flips, skips its background and content but still recurses so that the views above the floor
    // get drawn.
    const bool above = !floor || floor->passed;
    const Rect local(Point{}, view.bounds().size);
    cairo_save(cr);
    const bool group = view.alpha() < 1;
    // The view and its subviews are drawn into a group and blended once at view.alpha(). With
    // alpha 0.5 and two stacked opaque children, only the top child shows, at 50%, rather than a
    // mix of the two.
    if (group) cairo_push_group(cr);
    if (view.clipsToBounds()) {
        cairo_new_path(cr);
        Shapes::roundedRect(cr, local, view.cornerRadius());
        cairo_clip(cr);
    }
    if (above) {
        if (auto background = view.backgroundColor()) Shapes::fill(cr, local, *background, view.cornerRadius());
        paintContent(cr, view);
    }

    cairo_save(cr);
    const Point origin = view.bounds().origin;
    // Subviews are placed in the bounds' coordinate space: a bounds origin of (0, 100) moves every
    // subview up by 100 points.
    cairo_translate(cr, -origin.x, -origin.y);
    // A copy: painting never changes the tree, but a view's accessors may be reentrant.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) {
        if (!finite(subview->frame()) || outsideClip(cr, *subview)) continue;
        // Over a floor, a view of its own with nothing inside that lies outside what is painted is skipped.
        if (floor && floor->passed && subview->subviews().empty() && outsideClip(cr, subview->frame())) continue;
        cairo_save(cr);
        cairo_translate(cr, subview->frame().x(), subview->frame().y());
        paintView(cr, *subview, floor);
        cairo_restore(cr);
    }
    // The content overlay is drawn while the bounds-origin translation is still applied.
    if (!floor || floor->passed) paintContentOverlay(cr, view);
    cairo_restore(cr);

    if (!floor || floor->passed) {
        paintOverlay(cr, view);
        // The border is drawn last, over the subviews and overlays.
        Shapes::strokeInside(cr, local, view.borderColor(), view.borderWidth(), view.cornerRadius());
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
    cairo_restore(cr);
}

void Painter::paintTree(cairo_t* cr, View& root) const {
    // Layout runs first so that frames are current before anything reads them.
    root.layoutIfNeeded();
    paintView(cr, root, nullptr);
}

void Painter::paintAbove(cairo_t* cr, View& root, const View& floor) const {
    root.layoutIfNeeded();
    Floor below{&floor};
    paintView(cr, root, &below);
}

void Painter::paintFrame(cairo_t* cr, View& root) const {
    cairo_save(cr);
    // The scale converts points to pixels. The black fill makes any area without a background come
    // out opaque black.
    cairo_scale(cr, scale_, scale_);
    Shapes::fill(cr, Rect(Point{}, root.bounds().size), Color::black());
    paintTree(cr, root);
    cairo_restore(cr);
}

std::shared_ptr<Image> Painter::paint(View& root) const {
    const Size size = root.bounds().size;
    // Sizes round up, less 1e-6 so that a product only a hair above a whole number does not add a
    // pixel: 320.3 points at scale 2 gives 641 pixels.
    const int width = static_cast<int>(std::ceil(size.width * scale_ - 1e-6));
    const int height = static_cast<int>(std::ceil(size.height * scale_ - 1e-6));
    // An empty or negative size yields nullptr.
    if (width <= 0 || height <= 0) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paintFrame(cr, root);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    auto image = std::make_shared<Image>(width, height, scale_);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are copied one at a time because Cairo's stride may be wider than width*4. A null data
    // pointer skips the copy and leaves every pixel zero.
    for (int y = 0; y < height && data; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::copy_n(row, width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    cairo_surface_destroy(surface);
    // The pixels keep the premultiplied ARGB32 layout Cairo wrote, which is the layout
    // ImageDrawing reads back.
    image->setPixels(std::move(pixels));
    return image;
}

std::string Painter::pngData(View& root) const {
    auto image = paint(root);
    return image ? image->pngData() : std::string();
}

bool Painter::writePng(View& root, const std::string& path) const {
    const std::string bytes = pngData(root);
    // Returns false when nothing was painted or when the atomic write fails, so an empty file is
    // never written.
    return !bytes.empty() && AtomicFile::write(path, bytes);
}

}  // namespace platform
