/*
 * Lets tests act on the app's window as a user would and read back what it shows. Each query lays
 * out the window and walks its view tree afresh through ScreenWalker, so answers reflect the
 * screen as it is now; text lookups go through matches, which prefers views showing exactly the
 * text. Each action that reaches the app (a tap, typing, a drag, an alert answer) ends in
 * afterEvent, which runs the main loop's pending tasks and lays out again, so the next query sees
 * the action's effects. The window is the one the driver was given, or else the application's key
 * window. dump renders the whole screen as text lines.
 */
#include "tests/support/driver/ScreenDriver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Painter.h"
#include "platform/text/AttributedString.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Banner.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Responder.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/driver/ReadingOrder.h"
#include "tests/support/driver/ScreenWalker.h"
#include "tests/support/driver/TapRouter.h"

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Only newline, carriage return and tab become backslash sequences, so each dumped text stays on
// one line; every other character, backslashes included, passes through unchanged, so "a\nb" comes
// out as the five characters a, \, n, b.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

// The separator goes only between parts, so {"OK", "Cancel"} with ", " gives "OK, Cancel" and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

Point centreOf(const Rect& r) { return Point{r.midX(), r.midY()}; }

// An enabled scroll view scrolls along an axis when its content plus both insets exceeds its
// bounds there, or when it is set to bounce on that axis anyway: content height 560 with insets 20
// and 20 in bounds 600 does scroll vertically, while 500 with no insets and no bounce does not.
bool scrollsAlong(const ScrollView& s, bool horizontal) {
    if (!s.isScrollEnabled()) return false;
    const EdgeInsets in = s.contentInset();
    if (horizontal)
        return s.contentSize().width + in.left + in.right > s.bounds().width() || s.alwaysBounceHorizontal();
    return s.contentSize().height + in.top + in.bottom > s.bounds().height() || s.alwaysBounceVertical();
}

// One full page of the view's own bounds, with the finger's sign: swiping left on a view 375 wide
// gives (-375, 0).
Point pageTranslation(const View& scrollView, SwipeDirection direction) {
    const Size size = scrollView.bounds().size;
    switch (direction) {
    case SwipeDirection::Left: return Point{-size.width, 0};
    case SwipeDirection::Right: return Point{size.width, 0};
    case SwipeDirection::Up: return Point{0, -size.height};
    case SwipeDirection::Down: return Point{0, size.height};
    }
    return Point{};
}

bool isHorizontal(SwipeDirection d) { return d == SwipeDirection::Left || d == SwipeDirection::Right; }

// Only an alert has a message; for an action sheet the message stays empty.
ChoiceInfo infoOf(const ChoiceView& choice) {
    ChoiceInfo info;
    info.title = choice.title();
    info.buttons = choice.buttonTitles();
    if (auto* alert = dynamic_cast<const AlertView*>(&choice)) {
        info.isAlert = true;
        info.message = alert->message();
    } else {
        info.isAlert = false;
    }
    return info;
}

// The visible views that show text, in reading order: the text lines of dump().
std::vector<const ViewOnScreen*> textsInReadingOrder(const std::vector<ViewOnScreen>& views) {
    std::vector<const ViewOnScreen*> shown;
    for (const auto& entry : views)
        if (entry.isVisible() && !ScreenWalker::textOf(*entry.view).empty()) shown.push_back(&entry);
    return ReadingOrder::sorted(std::move(shown));
}

// A ProgressHUD that is still in the tree but not visible does not count.
bool showsHud(const std::vector<ViewOnScreen>& views) {
    return std::any_of(views.begin(), views.end(), [](const ViewOnScreen& entry) {
        return dynamic_cast<ProgressHUD*>(entry.view.get()) && entry.isVisible();
    });
}

// Descends from a controller through each navigation controller's top and each tab bar's selected
// tab, keeping the deepest navigation controller met, and stops at the first controller that is
// neither; a tab bar whose selected tab is a navigation controller yields that one.
std::shared_ptr<NavigationController> nearestNavigation(std::shared_ptr<ViewController> c) {
    std::shared_ptr<NavigationController> found;
    while (c) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) {
            found = nav;
            c = nav->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(c)) {
            c = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return found;
}

}  // namespace

// Looked up on each call, so a driver without its own window follows the key window as it changes.
std::shared_ptr<Window> ScreenDriver::window() const {
    return window_ ? window_ : Application::shared().keyWindow();
}

// Layout comes first so the frames and visibility the walk reports are current; with no window the
// walk is empty.
std::vector<ViewOnScreen> ScreenDriver::walk() {
    auto w = window();
    if (!w) return {};
    w->layoutIfNeeded();
    return ScreenWalker::walk(w);
}

// Runs what the event posted to the main loop, then lays out again so the next walk sees its
// outcome.
void ScreenDriver::afterEvent() {
    RunLoop::main().runPending();
    if (auto w = window()) w->layoutIfNeeded();
}

std::vector<const ViewOnScreen*> ScreenDriver::matches(const std::vector<ViewOnScreen>& views, const std::string& text,
                                                       Visibility visibility) const {
    // A view showing exactly the text, seen or not, rules out views that merely contain it: a covered
    // button is not mistaken for a visible message that mentions its title.
    std::vector<const ViewOnScreen*> exact, containing;
    // anyExact counts exact matches whether seen or not, so with Visible a hidden "Save" button
    // and a visible "Save changes" label give no match at all. Views with no text are skipped, and
    // an empty search text never counts as contained, since it would be found in every string.
    bool anyExact = false;
    for (const auto& entry : views) {
        const std::string shown = ScreenWalker::textOf(*entry.view);
        if (shown.empty()) continue;
        const bool isExact = shown == text;
        anyExact = anyExact || isExact;
        if (visibility == Visibility::Visible && !entry.isVisible()) continue;
        if (isExact) exact.push_back(&entry);
        else if (!text.empty() && shown.find(text) != std::string::npos) containing.push_back(&entry);
    }
    return anyExact ? exact : containing;
}

// Of several matches the last one in walk order is returned.
std::shared_ptr<View> ScreenDriver::find(const std::string& text, Visibility visibility) {
    auto views = walk();
    auto found = matches(views, text, visibility);
    return found.empty() ? nullptr : found.back()->view;
}

// Unlike find, all matches are returned, sorted into reading order rather than walk order.
std::vector<std::shared_ptr<View>> ScreenDriver::findAll(const std::string& text, Visibility visibility) {
    auto views = walk();
    std::vector<std::shared_ptr<View>> result;
    for (const auto* entry : ReadingOrder::sorted(matches(views, text, visibility))) result.push_back(entry->view);
    return result;
}

// Searches from the end of the walk and returns the first tagged view found there; Any also takes
// views that are not visible.
std::shared_ptr<View> ScreenDriver::findTag(int tag, Visibility visibility) {
    auto views = walk();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (it->view->tag() == tag && (visibility == Visibility::Any || it->isVisible())) return it->view;
    return nullptr;
}

// The type name must equal typeName exactly; results come in reading order.
std::vector<std::shared_ptr<View>> ScreenDriver::findType(const std::string& typeName, Visibility visibility) {
    auto views = walk();
    std::vector<const ViewOnScreen*> found;
    for (const auto& entry : views)
        if (entry.view->typeName() == typeName && (visibility == Visibility::Any || entry.isVisible()))
            found.push_back(&entry);
    std::vector<std::shared_ptr<View>> result;
    for (const auto* entry : ReadingOrder::sorted(found)) result.push_back(entry->view);
    return result;
}

// Compares by pointer identity against a fresh walk and returns a copy of the view's entry; a null
// view, or one not in the window's tree, gives nothing.
std::optional<ViewOnScreen> ScreenDriver::locate(const std::shared_ptr<View>& view) {
    if (!view) return std::nullopt;
    for (auto& entry : walk())
        if (entry.view == view) return entry;
    return std::nullopt;
}

bool ScreenDriver::isVisible(const std::shared_ptr<View>& view) {
    auto entry = locate(view);
    return entry && entry->isVisible();
}

std::vector<std::string> ScreenDriver::visibleTexts() {
    auto views = walk();
    std::vector<std::string> texts;
    for (const auto* entry : textsInReadingOrder(views)) texts.push_back(ScreenWalker::textOf(*entry->view));
    return texts;
}

// Links in visible rich-text labels are tried before any view, from the end of the walk; a link
// counts only when its text equals the search text exactly. Otherwise the visible matches are
// tapped at the centre of the part that is seen, so a partly covered view is hit where it shows.
// When nothing visible matches, a search over all views turns the failure into a reason the view
// is not visible.
DriverResult ScreenDriver::tap(const std::string& text) {
    auto views = walk();
    // A link of a rich-text label with exactly this text is tapped as that link.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto* rich = dynamic_cast<RichTextLabel*>(it->view.get());
        if (!rich || !it->isVisible()) continue;
        const auto& links = rich->links();
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (rich->richText().attributedText().substring(links[i].range).text() != text) continue;
            rich->tapLink(i);
            afterEvent();
            return DriverResult::success();
        }
    }
    auto found = matches(views, text, Visibility::Visible);
    if (found.empty()) {
        auto anywhere = matches(views, text, Visibility::Any);
        if (anywhere.empty()) return DriverResult::failure("no view shows " + quoted(text));
        return DriverResult::failure(quoted(text) + " is not visible: " + anywhere.back()->whyNotVisible());
    }
    return tapAt(centreOf(found.back()->visibleRect));
}

// The first visible tagged view from the end of the walk is tapped; the first hidden one met is
// kept only to explain a failure.
DriverResult ScreenDriver::tapTag(int tag) {
    auto views = walk();
    const ViewOnScreen* hidden = nullptr;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (it->view->tag() != tag) continue;
        if (it->isVisible()) return tapAt(centreOf(it->visibleRect));
        if (!hidden) hidden = &*it;
    }
    if (hidden)
        return DriverResult::failure("the view tagged " + std::to_string(tag) +
                                     " is not visible: " + hidden->whyNotVisible());
    return DriverResult::failure("no view is tagged " + std::to_string(tag));
}

DriverResult ScreenDriver::tapView(const std::shared_ptr<View>& view) {
    auto entry = locate(view);
    if (!entry) return DriverResult::failure("the view is not in the window");
    if (!entry->isVisible()) return DriverResult::failure(view->typeName() + " is not visible: " + entry->whyNotVisible());
    return tapAt(centreOf(entry->visibleRect));
}

// The tap goes through TapRouter at a window point, and afterEvent runs whether or not the tap
// landed.
DriverResult ScreenDriver::tapAt(Point point) {
    auto w = window();
    if (w) w->layoutIfNeeded();
    DriverResult result = TapRouter::tap(w, point);
    afterEvent();
    return result;
}

// A page link matches when it equals href or ends with it, so href "page2.html" matches
// "docs/page2.html"; a link shorter than href is passed over. Only visible web views are searched,
// from the end of the walk, and the first match is clicked.
DriverResult ScreenDriver::tapWebLink(const std::string& href) {
    auto views = walk();
    bool anyPage = false;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto web = std::dynamic_pointer_cast<WebView>(it->view);
        if (!web || !it->isVisible()) continue;
        anyPage = true;
        for (const auto& link : web->page().links()) {
            if (link != href && (link.size() < href.size() || link.compare(link.size() - href.size(), href.size(), href) != 0))
                continue;
            web->clickLink(link);
            afterEvent();
            return DriverResult::success();
        }
    }
    return DriverResult::failure(anyPage ? "no link to " + quoted(href) + " on the page"
                                         : "no web view is visible");
}

// Typing goes to the first responder, which must be a TextInput; afterEvent runs even when the
// input refused some characters, so what was taken is in place before the failure is reported.
DriverResult ScreenDriver::typeText(const std::string& text) {
    auto responder = Responder::firstResponder();
    auto* input = dynamic_cast<TextInput*>(responder.get());
    if (!input) return DriverResult::failure("no text input has the keyboard");
    bool all = input->typeText(text);
    afterEvent();
    return all ? DriverResult::success()
               : DriverResult::failure("the " + responder->typeName() + " refused some of " + quoted(text));
}

// Fails when there was nothing to delete, after the loop has still been run.
DriverResult ScreenDriver::deleteBackward() {
    auto responder = Responder::firstResponder();
    auto* input = dynamic_cast<TextInput*>(responder.get());
    if (!input) return DriverResult::failure("no text input has the keyboard");
    bool deleted = input->deleteBackward();
    afterEvent();
    return deleted ? DriverResult::success() : DriverResult::failure("nothing was deleted");
}

// Return is always reported as a success once a text input has the keyboard.
DriverResult ScreenDriver::pressReturn() {
    auto responder = Responder::firstResponder();
    auto* input = dynamic_cast<TextInput*>(responder.get());
    if (!input) return DriverResult::failure("no text input has the keyboard");
    input->pressReturn();
    afterEvent();
    return DriverResult::success();
}

// Hit-tests the window's centre and climbs through superviews to the nearest scroll view that
// scrolls along the swipe's axis, so a horizontal pager inside a vertical list is found for a left
// swipe while the list is passed over.
DriverResult ScreenDriver::swipe(SwipeDirection direction) {
    auto w = window();
    if (!w) return DriverResult::failure("there is no window to swipe");
    w->layoutIfNeeded();
    const Point centre{w->bounds().width() / 2, w->bounds().height() / 2};
    for (auto v = w->hitTest(centre); v; v = v->superview()) {
        auto* scroll = dynamic_cast<ScrollView*>(v.get());
        if (scroll && scrollsAlong(*scroll, isHorizontal(direction))) return swipe(v, direction);
    }
    return DriverResult::failure(std::string("no scroll view under the centre of the screen scrolls ") +
                                 (isHorizontal(direction) ? "horizontally" : "vertically"));
}

// Any view other than a scroll view is refused before anything moves.
DriverResult ScreenDriver::swipe(const std::shared_ptr<View>& view, SwipeDirection direction) {
    if (!std::dynamic_pointer_cast<ScrollView>(view)) return DriverResult::failure("only a scroll view can be swiped");
    return drag(view, pageTranslation(*view, direction));
}

// The driver holds its own reference so the view lives through the drag even if what the drag sets
// off drops the caller's. A scroll view is dragged directly; any other view uses the first enabled
// pan recognizer on itself or its nearest ancestor that has one, and that recognizer's outcome
// alone decides the result.
DriverResult ScreenDriver::drag(const std::shared_ptr<View>& view, Point translation) {
    if (!view) return DriverResult::failure("no view to drag");
    auto keep = view;
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view)) {
        bool moved = scroll->simulateUserDrag(translation);
        afterEvent();
        return moved ? DriverResult::success() : DriverResult::failure("the scroll view does not scroll");
    }
    for (auto v = view; v; v = v->superview()) {
        for (const auto& r : v->gestureRecognizers()) {
            auto pan = std::dynamic_pointer_cast<PanGestureRecognizer>(r);
            if (!pan || !pan->isEnabled()) continue;
            bool dragged = pan->simulateDrag(translation, 4);
            afterEvent();
            return dragged ? DriverResult::success() : DriverResult::failure("the drag did not begin");
        }
    }
    return DriverResult::failure(view->typeName() + " has no pan gesture to drag");
}

// A non-empty title overrides index and becomes the button's position, after which the index is
// checked against the button count. The button's own simulated tap is tried first, and clickButton
// only when that tap is not taken.
DriverResult ScreenDriver::answer(bool alert, int index, const std::string& title) {
    std::shared_ptr<ChoiceView> choice;
    if (alert) choice = AlertView::topAlert();
    else choice = ActionSheet::topSheet();
    const std::string kind = alert ? "alert" : "action sheet";
    if (!choice) return DriverResult::failure("no " + kind + " is shown");
    if (!title.empty()) {
        const auto& titles = choice->buttonTitles();
        auto it = std::find(titles.begin(), titles.end(), title);
        if (it == titles.end())
            return DriverResult::failure("the " + kind + " has no button " + quoted(title) + " (it has " +
                                         joined(titles, ", ") + ")");
        index = static_cast<int>(it - titles.begin());
    }
    if (index < 0 || index >= choice->numberOfButtons())
        return DriverResult::failure("the " + kind + " has no button " + std::to_string(index) + " (it has " +
                                     std::to_string(choice->numberOfButtons()) + ")");
    // The button's own tap, as the finger gives it.
    const auto& button = choice->buttons()[static_cast<std::size_t>(index)];
    bool answered = button->simulateTap() || choice->clickButton(index);
    afterEvent();
    return answered ? DriverResult::success() : DriverResult::failure("the " + kind + " did not take the answer");
}

// The title-based forms pass -1, which answer replaces with the found button's position.
DriverResult ScreenDriver::answerAlert(int buttonIndex) { return answer(true, buttonIndex, ""); }
DriverResult ScreenDriver::answerAlert(const std::string& buttonTitle) { return answer(true, -1, buttonTitle); }
DriverResult ScreenDriver::answerSheet(int buttonIndex) { return answer(false, buttonIndex, ""); }
DriverResult ScreenDriver::answerSheet(const std::string& buttonTitle) { return answer(false, -1, buttonTitle); }

std::optional<ChoiceInfo> ScreenDriver::topAlert() const {
    auto alert = AlertView::topAlert();
    if (!alert) return std::nullopt;
    return infoOf(*alert);
}

std::optional<ChoiceInfo> ScreenDriver::topSheet() const {
    auto sheet = ActionSheet::topSheet();
    if (!sheet) return std::nullopt;
    return infoOf(*sheet);
}

// The history of every banner BannerPresenter has recorded, unlike currentBanner, which gives only
// the one showing now.
std::vector<BannerPresenter::Record> ScreenDriver::banners() const { return BannerPresenter::history(); }

std::optional<BannerPresenter::Record> ScreenDriver::currentBanner() const {
    auto banner = BannerPresenter::currentBanner();
    if (!banner) return std::nullopt;
    return BannerPresenter::Record{banner->kind(), banner->title(), banner->subtitle()};
}

bool ScreenDriver::hudVisible() { return showsHud(walk()); }

// With a navigation controller reachable from the top controller, its whole stack is listed in its
// viewControllers order; otherwise only the visible controller, and nothing without a window or
// controller.
std::vector<NavigationEntry> ScreenDriver::navigationStack() const {
    auto w = window();
    if (!w) return {};
    std::vector<NavigationEntry> entries;
    if (auto nav = nearestNavigation(w->topViewController())) {
        for (const auto& c : nav->viewControllers()) entries.push_back(NavigationEntry{c->typeName(), c->title()});
    } else if (auto visible = w->visibleViewController()) {
        entries.push_back(NavigationEntry{visible->typeName(), visible->title()});
    }
    return entries;
}

// A controller without a title is listed by its type name.
std::vector<std::string> ScreenDriver::navigationTitles() const {
    std::vector<std::string> titles;
    for (const auto& e : navigationStack()) titles.push_back(e.title.empty() ? e.typeName : e.title);
    return titles;
}

// Moves the main run loop's time on by the given seconds, then lays out so the window reflects
// what ran.
void ScreenDriver::advance(double seconds) {
    RunLoop::main().advance(seconds);
    if (auto w = window()) w->layoutIfNeeded();
}

// realSeconds bounds real waiting time; layout happens even when the loop was still busy.
DriverResult ScreenDriver::waitIdle(double realSeconds) {
    bool idle = RunLoop::main().runUntilIdle(realSeconds);
    if (auto w = window()) w->layoutIfNeeded();
    if (idle) return DriverResult::success();
    std::ostringstream message;
    message << "the run loop was still busy after " << realSeconds << " s";
    return DriverResult::failure(message.str());
}

// Writes the window's size, full-screen pictures by image name, the texts in reading order with
// their view types, the current banner, each visible alert or sheet, a hud line and the navigation
// stack, one item per line.
std::string ScreenDriver::dump() {
    auto w = window();
    if (!w) return "no window\n";
    auto views = walk();
    std::ostringstream out;
    out << "screen " << std::lround(w->bounds().width()) << "x" << std::lround(w->bounds().height()) << "\n";
    // Full-screen pictures (a splash, intro pages) carry no text, so they are named by their image.
    const Rect screen = w->bounds();
    for (const auto& entry : views) {
        auto* picture = dynamic_cast<ImageView*>(entry.view.get());
        if (!picture || !entry.isVisible() || !picture->image() || picture->image()->name().empty()) continue;
        const Rect& seen = entry.visibleRect;
        // Half a point of slack on each edge: a visible rect from 0.3 to 374.8 in a window 375
        // wide still counts as full screen.
        if (seen.minX() > screen.minX() + 0.5 || seen.minY() > screen.minY() + 0.5 ||
            seen.maxX() < screen.maxX() - 0.5 || seen.maxY() < screen.maxY() - 0.5)
            continue;
        out << "[ImageView] " << escaped(picture->image()->name()) << "\n";
    }
    for (const auto* entry : textsInReadingOrder(views))
        out << "[" << entry->view->typeName() << "] " << escaped(ScreenWalker::textOf(*entry->view)) << "\n";
    if (auto banner = currentBanner()) {
        out << "banner: " << (banner->kind == BannerKind::Error ? "error " : "success ") << escaped(banner->title);
        if (!banner->subtitle.empty()) out << " | " << escaped(banner->subtitle);
        out << "\n";
    }
    for (const auto& choice : ChoiceView::visibleChoices()) {
        ChoiceInfo info = infoOf(*choice);
        std::vector<std::string> buttons;
        for (const auto& b : info.buttons) buttons.push_back(escaped(b));
        if (info.isAlert)
            out << "alert: " << escaped(info.title) << " | " << escaped(info.message)
                << " | buttons: " << joined(buttons, ", ") << "\n";
        else
            out << "sheet: " << escaped(info.title) << " | buttons: " << joined(buttons, ", ") << "\n";
    }
    if (showsHud(views)) out << "hud\n";
    auto stack = navigationStack();
    if (!stack.empty()) {
        std::vector<std::string> parts;
        for (const auto& e : stack)
            parts.push_back(e.title.empty() ? "(" + e.typeName + ")" : escaped(e.title) + " (" + e.typeName + ")");
        out << "navigation: " << joined(parts, " > ") << "\n";
    }
    return out.str();
}

DriverResult ScreenDriver::snapshot(const std::string& path, double scale) {
    auto w = window();
    if (!w) return DriverResult::failure("there is no window to snapshot");
    // A scale of zero or less falls back to the main screen's scale.
    Painter painter(scale > 0 ? scale : Screen::main().scale());
    if (!painter.writePng(*w, path)) return DriverResult::failure("could not write " + path);
    return DriverResult::success();
}
