/*
 * Drives the app's window for tests and scripts the way a person would. Every lookup lays out and
 * walks the window afresh, finds views by text, tag, type or picture, and acts through a Finger at
 * the centre of what is seen. After each touch, key or choice, afterEvent runs pending run-loop
 * work and lays out again, so the next step sees the result. Each step reports through a
 * DriverResult whose failure says what was missing, hidden or refused. dump turns what is shown
 * into lines of text.
 */
#include "platform/automation/ScreenDriver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/automation/Finger.h"
#include "platform/automation/ReadingOrder.h"
#include "platform/automation/ScreenWalker.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Painter.h"
#include "platform/services/ImagePickerController.h"
#include "platform/text/AttributedString.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Banner.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Responder.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// No escaping; used only to set texts apart in messages.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Only newline, carriage return and tab become escape pairs, so each dumped item stays on one
// line; every other character passes unchanged.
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

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

Point centreOf(const Rect& r) { return Point{r.midX(), r.midY()}; }

// A disabled scroll view never counts. Otherwise it scrolls along an axis when content plus insets
// exceed its bounds there, or when it always bounces: content 800 high in 600-point bounds scrolls
// vertically.
bool scrollsAlong(const ScrollView& s, bool horizontal) {
    if (!s.isScrollEnabled()) return false;
    const EdgeInsets in = s.contentInset();
    if (horizontal)
        return s.contentSize().width + in.left + in.right > s.bounds().width() || s.alwaysBounceHorizontal();
    return s.contentSize().height + in.top + in.bottom > s.bounds().height() || s.alwaysBounceVertical();
}

// A full page of the view's own size: swiping Left on a 320-wide view moves the finger by -320.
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

ChoiceInfo infoOf(const ChoiceView& choice) {
    ChoiceInfo info;
    info.title = choice.title();
    info.buttons = choice.buttonTitles();
    // Only alerts carry a message; a sheet's message is left unset.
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

// A HUD counts only while it is visible.
bool showsHud(const std::vector<ViewOnScreen>& views) {
    return std::any_of(views.begin(), views.end(), [](const ViewOnScreen& entry) {
        return dynamic_cast<ProgressHUD*>(entry.view.get()) && entry.isVisible();
    });
}

// Follows navigation tops and selected tabs down until a plain controller, and returns the deepest
// navigation controller passed. A tab controller holding a navigation stack gives that stack.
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

// Rounds to one decimal: (12.34, 7) prints as (12.3, 7).
std::string describe(Point p) {
    std::ostringstream out;
    out << "(" << std::round(p.x * 10) / 10 << ", " << std::round(p.y * 10) / 10 << ")";
    return out.str();
}

// A place on screen that shows a text a person may tap: a view's own text, and the texts of its parts.
struct Place {
    const ViewOnScreen* entry;
    std::string text;
    Rect rect;  // window coordinates, what is left of it on screen

    // Visible only when its view is visible and some of its rect remains on screen.
    bool isVisible() const { return entry->isVisible() && !rect.isEmpty(); }
};

// A view's own text gives one place. A segmented control adds each unselected segment, its rect
// shifted by the view's frame origin and clipped to the visible rect. A text field with text adds
// its placeholder over the whole visible rect.
std::vector<Place> placesOf(const std::vector<ViewOnScreen>& views) {
    std::vector<Place> places;
    for (const auto& entry : views) {
        const std::string shown = ScreenWalker::textOf(*entry.view);
        if (!shown.empty()) places.push_back(Place{&entry, shown, entry.visibleRect});
        const Point origin = entry.frame.origin;
        if (auto* segments = dynamic_cast<SegmentedControl*>(entry.view.get())) {
            for (int i = 0; i < segments->numberOfSegments(); ++i) {
                if (i == segments->selectedSegmentIndex()) continue;  // its title is the control's own text
                const Rect part = segments->segmentRect(i).offsetBy(origin.x, origin.y);
                places.push_back(Place{&entry, segments->titleForSegment(i), part.intersection(entry.visibleRect)});
            }
        } else if (auto* field = dynamic_cast<TextField*>(entry.view.get())) {
            if (!field->text().empty() && !field->placeholder().empty())
                places.push_back(Place{&entry, field->placeholder(), entry.visibleRect});
        }
    }
    return places;
}

// A view's picture, by its image's name: an image view's, a button's image or background image.
bool showsPicture(const View& view, const std::string& name) {
    // Matches by image name; a view with no image never matches.
    auto named = [&name](const std::shared_ptr<Image>& image) { return image && image->name() == name; };
    if (auto* picture = dynamic_cast<const ImageView*>(&view)) return named(picture->displayedImage());
    if (auto* button = dynamic_cast<const Button*>(&view))
        return named(button->currentImage()) || named(button->currentBackgroundImage());
    return false;
}

// Matches the link text or the href exactly, or the end of the href: "help.html" matches an href
// ending in "/help.html".
bool linkMatches(const std::string& href, const std::string& linkText, const std::string& wanted) {
    if (linkText == wanted || href == wanted) return true;
    return href.ends_with(wanted);
}

// Where the topmost visible rich-text label draws a link with exactly this text (window coordinates).
std::optional<Point> richTextLinkPoint(const std::vector<ViewOnScreen>& views, const std::string& text) {
    // Walks from the end of the walk's list, so the last-walked label answers first; the point is
    // turned into window coordinates.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto* rich = dynamic_cast<RichTextLabel*>(it->view.get());
        if (!rich || !it->isVisible()) continue;
        const auto& links = rich->links();
        for (std::size_t i = 0; i < links.size(); ++i) {
            // The link's text is the label's text over the link's range, compared exactly.
            if (rich->richText().attributedText().substring(links[i].range).text() != text) continue;
            if (auto point = rich->pointOnLink(i)) return rich->convertPointTo(*point, nullptr);
        }
    }
    return std::nullopt;
}

// The most recently presented picker is found first; no window means no picker.
std::shared_ptr<ImagePickerController> shownImagePicker(const std::shared_ptr<Window>& window) {
    if (!window) return nullptr;
    const auto& presented = window->presentedViewControllers();
    for (auto it = presented.rbegin(); it != presented.rend(); ++it)
        if (auto picker = std::dynamic_pointer_cast<ImagePickerController>(*it)) return picker;
    return nullptr;
}

}  // namespace

// A window set on the driver takes precedence over the key window.
std::shared_ptr<Window> ScreenDriver::window() const { return window_ ? window_ : Application::shared().keyWindow(); }

std::vector<ViewOnScreen> ScreenDriver::walk() {
    auto w = window();
    if (!w) return {};
    // Lays out first, so frames and visibility are current when walked.
    w->layoutIfNeeded();
    return ScreenWalker::walk(w);
}

// Runs whatever the event queued and lays out again, so the following lookup sees the event's
// effect.
void ScreenDriver::afterEvent() {
    RunLoop::main().runPending();
    if (auto w = window()) w->layoutIfNeeded();
}

std::vector<const ViewOnScreen*> ScreenDriver::matches(const std::vector<ViewOnScreen>& views, const std::string& text,
                                                       Visibility visibility) const {
    // A view showing exactly the text, seen or not, rules out views that merely contain it: a covered
    // button is not mistaken for a visible message that mentions its title.
    std::vector<const ViewOnScreen*> exact, containing;
    // Counted before the visibility filter. If the only exact match is hidden, visible views that
    // merely contain the text are not returned, and the result is empty.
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

std::shared_ptr<View> ScreenDriver::find(const std::string& text, Visibility visibility) {
    auto views = walk();
    auto found = matches(views, text, visibility);
    // Returns the last match in walk order.
    return found.empty() ? nullptr : found.back()->view;
}

std::vector<std::shared_ptr<View>> ScreenDriver::findAll(const std::string& text, Visibility visibility) {
    auto views = walk();
    std::vector<std::shared_ptr<View>> result;
    // Reading order, not walk order.
    for (const auto* entry : ReadingOrder::sorted(matches(views, text, visibility))) result.push_back(entry->view);
    return result;
}

std::shared_ptr<View> ScreenDriver::findTag(int tag, Visibility visibility) {
    auto views = walk();
    // Searches from the end of the walk, so the last-walked view with the tag answers.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (it->view->tag() == tag && (visibility == Visibility::Any || it->isVisible())) return it->view;
    return nullptr;
}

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

std::optional<ViewOnScreen> ScreenDriver::locate(const std::shared_ptr<View>& view) {
    if (!view) return std::nullopt;
    // A fresh walk each time; the entry is returned by value, as a snapshot of that walk.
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

DriverResult ScreenDriver::tap(const std::string& text) {
    auto views = walk();
    // A link of a rich-text label with exactly this text is tapped where it is drawn.
    if (auto point = richTextLinkPoint(views, text)) return tapAt(*point);
    Point centre;
    // Fails with the lookup's own message when no place shows the text.
    if (auto found = whereSeen(views, text, centre); !found) return found;
    return tapAt(centre);
}

DriverResult ScreenDriver::whereSeen(const std::vector<ViewOnScreen>& views, const std::string& text,
                                     Point& centre) const {
    // A text shown exactly, seen or not, rules out places that merely contain it: a covered button is not
    // mistaken for a visible message that mentions its title.
    const auto places = placesOf(views);
    std::vector<const Place*> exact, containing;
    for (const auto& place : places) {
        if (place.text == text) exact.push_back(&place);
        else if (!text.empty() && place.text.find(text) != std::string::npos) containing.push_back(&place);
    }
    // Exact places are chosen even when none is visible; the last visible candidate is then tapped
    // at its centre.
    const auto& candidates = exact.empty() ? containing : exact;
    if (candidates.empty()) return DriverResult::failure("no view shows " + quoted(text));
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (!(*it)->isVisible()) continue;
        centre = centreOf((*it)->rect);
        return DriverResult::success();
    }
    // The failure explains the last candidate. A visible view whose place rect is empty is off
    // screen or clipped; otherwise the view gives its own reason.
    const Place& last = *candidates.back();
    const std::string why = last.entry->isVisible() ? "off screen or clipped away" : last.entry->whyNotVisible();
    return DriverResult::failure(quoted(text) + " is not visible: " + why);
}

DriverResult ScreenDriver::tapSeen(const ViewOnScreen& entry) { return tapAt(centreOf(entry.visibleRect)); }

// The last visible view with the tag wins; otherwise the reason comes from the last hidden one in
// walk order.
DriverResult ScreenDriver::whereSeen(const std::vector<ViewOnScreen>& views, int tag, Point& centre) const {
    const ViewOnScreen* hidden = nullptr;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (it->view->tag() != tag) continue;
        if (it->isVisible()) {
            centre = centreOf(it->visibleRect);
            return DriverResult::success();
        }
        if (!hidden) hidden = &*it;
    }
    if (hidden)
        return DriverResult::failure("the view tagged " + std::to_string(tag) +
                                     " is not visible: " + hidden->whyNotVisible());
    return DriverResult::failure("no view is tagged " + std::to_string(tag));
}

DriverResult ScreenDriver::tapTag(int tag) {
    Point centre;
    if (auto found = whereSeen(walk(), tag, centre); !found) return found;
    return tapAt(centre);
}

DriverResult ScreenDriver::tapView(const std::shared_ptr<View>& view) {
    auto entry = locate(view);
    if (!entry) return DriverResult::failure("the view is not in the window");
    // A view outside this walk, or a hidden one, fails with its reason before any touch is sent.
    if (!entry->isVisible())
        return DriverResult::failure(view->typeName() + " is not visible: " + entry->whyNotVisible());
    return tapSeen(*entry);
}

// Like the tag lookup: the last visible view showing the picture is tapped, or else the last
// hidden one in walk order explains why not.
DriverResult ScreenDriver::tapImage(const std::string& name) {
    auto views = walk();
    const ViewOnScreen* hidden = nullptr;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (!showsPicture(*it->view, name)) continue;
        if (it->isVisible()) return tapSeen(*it);
        if (!hidden) hidden = &*it;
    }
    if (hidden)
        return DriverResult::failure("the picture " + quoted(name) + " is not visible: " + hidden->whyNotVisible());
    return DriverResult::failure("no view shows the picture " + quoted(name));
}

DriverResult ScreenDriver::tapAt(Point point) {
    auto w = window();
    if (!w) return DriverResult::failure("there is no window to tap");
    // Layout before the touch, so the hit test uses current frames.
    w->layoutIfNeeded();
    const auto outcome = Finger(w).tap(point);
    afterEvent();
    // No view took the down at all.
    if (!outcome.view) return DriverResult::failure("nothing takes touches at " + describe(point));
    if (outcome.taken) return DriverResult::success();
    // When the touch reached a view but nothing took it, a disabled control on the way up names
    // itself; otherwise the failure names the view that was hit.
    for (auto v = outcome.view; v; v = v->superview()) {
        auto* control = dynamic_cast<Control*>(v.get());
        if (control && !control->isEnabled())
            return DriverResult::failure(control->typeName() + " at " + describe(point) +
                                         " ignored the tap (disabled)");
    }
    return DriverResult::failure("a tap at " + describe(point) + " reached " + outcome.view->typeName() +
                                 ", and nothing there takes taps");
}

DriverResult ScreenDriver::tapLink(const std::string& text) {
    auto views = walk();
    if (auto point = richTextLinkPoint(views, text)) return tapAt(*point);
    // Rich-text labels come first. After them, visible web pages are tried from the end of the
    // walk, and the first matching link is clicked through the page itself, not by a touch.
    bool anyPage = false;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto web = std::dynamic_pointer_cast<WebView>(it->view);
        if (!web || !it->isVisible()) continue;
        anyPage = true;
        const auto& page = web->page();
        for (std::size_t i = 0; i < page.links().size(); ++i) {
            if (!linkMatches(page.links()[i], page.linkTexts()[i], text)) continue;
            web->clickLink(page.links()[i]);
            afterEvent();
            return DriverResult::success();
        }
    }
    // The message tells whether any page was shown at all.
    return DriverResult::failure(anyPage ? "no link to " + quoted(text) + " on the page"
                                         : "no link " + quoted(text) + " is shown");
}

DriverResult ScreenDriver::key(const KeyEvent& key, const std::string& refusal) {
    auto w = window();
    auto responder = Responder::firstResponder();
    // Keys go only to a first responder that takes text input.
    if (!w || !dynamic_cast<TextInput*>(responder.get()))
        return DriverResult::failure("no text input has the keyboard");
    const bool taken = w->sendKey(key);
    afterEvent();
    // A refusal from sendKey is reported with the caller's message.
    return taken ? DriverResult::success() : DriverResult::failure(refusal);
}

DriverResult ScreenDriver::typeText(const std::string& text) {
    auto responder = Responder::firstResponder();
    // Names the first responder's type in the refusal, or "input" when there is none.
    const std::string who = responder ? responder->typeName() : "input";
    return key(KeyEvent::typed(text), "the " + who + " refused some of " + quoted(text));
}

DriverResult ScreenDriver::deleteBackward() { return key(KeyEvent::backspace(), "nothing was deleted"); }

DriverResult ScreenDriver::pressReturn() { return key(KeyEvent::returnKey(), "the return key was refused"); }

DriverResult ScreenDriver::swipe(SwipeDirection direction) {
    auto w = window();
    if (!w) return DriverResult::failure("there is no window to swipe");
    w->layoutIfNeeded();
    // Hit-tests the window's centre and climbs to the first scroll view that scrolls along the
    // swipe's axis, then drags by a page of that view.
    const Point centre{w->bounds().width() / 2, w->bounds().height() / 2};
    for (auto v = w->hitTest(centre); v; v = v->superview()) {
        auto* scroll = dynamic_cast<ScrollView*>(v.get());
        if (scroll && scrollsAlong(*scroll, isHorizontal(direction)))
            return dragFrom(centre, pageTranslation(*scroll, direction));
    }
    return DriverResult::failure(std::string("no scroll view under the centre of the screen scrolls ") +
                                 (isHorizontal(direction) ? "horizontally" : "vertically"));
}

DriverResult ScreenDriver::swipe(const std::shared_ptr<View>& view, SwipeDirection direction) {
    // Only scroll views can be swiped; any other view fails before a touch is sent.
    if (!std::dynamic_pointer_cast<ScrollView>(view)) return DriverResult::failure("only a scroll view can be swiped");
    return drag(view, pageTranslation(*view, direction));
}

DriverResult ScreenDriver::drag(const std::shared_ptr<View>& view, Point translation) {
    if (!view) return DriverResult::failure("no view to drag");
    auto entry = locate(view);
    if (!entry) return DriverResult::failure("the view is not in the window");
    // A finger on the view's own content still drags the view: its recognizers see the touch too.
    const bool coveredByOwnContent = entry->coveredBy && entry->coveredBy->isDescendantOf(*view);
    if (!entry->isVisible() && !coveredByOwnContent)
        return DriverResult::failure(view->typeName() + " is not visible: " + entry->whyNotVisible());
    // The drag starts at the centre of the visible part.
    return dragFrom(centreOf(entry->visibleRect), translation);
}

DriverResult ScreenDriver::drag(const std::string& text, Point translation) {
    Point centre;
    if (auto found = whereSeen(walk(), text, centre); !found) return found;
    return dragFrom(centre, translation);
}

DriverResult ScreenDriver::dragTag(int tag, Point translation) {
    Point centre;
    if (auto found = whereSeen(walk(), tag, centre); !found) return found;
    return dragFrom(centre, translation);
}

DriverResult ScreenDriver::dragFrom(Point point, Point translation) {
    auto w = window();
    if (!w) return DriverResult::failure("there is no window to drag on");
    w->layoutIfNeeded();
    const auto outcome = Finger(w).drag(point, translation);
    afterEvent();
    if (!outcome.view) return DriverResult::failure("nothing takes touches at " + describe(point));
    // Succeeds only when a view took the drag; the outcome is that of the lift.
    if (outcome.taken) return DriverResult::success();
    return DriverResult::failure("a drag from " + describe(point) + " reached " + outcome.view->typeName() +
                                 ", and nothing there takes drags");
}

DriverResult ScreenDriver::pinch(const std::shared_ptr<View>& view, double scale) {
    auto entry = locate(view);
    if (!entry) return DriverResult::failure("the view is not in the window");
    if (!entry->isVisible())
        return DriverResult::failure(view->typeName() + " is not visible: " + entry->whyNotVisible());
    const Rect seen = entry->visibleRect;
    // The fingers start a third of the visible rect's smaller side apart, never less than 20: a
    // 300 by 90 view gives 30, and a 45 by 45 view gives 20.
    Finger(window()).pinch(centreOf(seen), std::max(20.0, std::min(seen.width(), seen.height()) / 3), scale);
    // The pinch's outcome is not checked; it reports success once the events are sent.
    afterEvent();
    return DriverResult::success();
}

DriverResult ScreenDriver::pickImage(const std::string& path) {
    auto picker = shownImagePicker(window());
    if (!picker) return DriverResult::failure("no image picker is shown");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    // Reads the whole file; an unreadable file, or bytes that are not a picture, fail.
    bytes << file.rdbuf();
    auto image = file ? Image::fromData(bytes.str()) : nullptr;
    if (!image) return DriverResult::failure("cannot read a picture from " + path);
    // The picture is named by what follows the last '/': "/tmp/shots/cat.png" gives "cat.png", and
    // a path with no '/' keeps its whole text.
    image->setName(path.substr(path.find_last_of('/') + 1));
    picker->choose(image);
    afterEvent();
    return DriverResult::success();
}

DriverResult ScreenDriver::cancelImagePicker() {
    auto picker = shownImagePicker(window());
    if (!picker) return DriverResult::failure("no image picker is shown");
    picker->cancel();
    afterEvent();
    return DriverResult::success();
}

DriverResult ScreenDriver::answer(bool alert, int index, const std::string& title) {
    std::shared_ptr<ChoiceView> choice;
    // Alerts and sheets are looked up separately, each by its own top.
    if (alert) choice = AlertView::topAlert();
    else choice = ActionSheet::topSheet();
    const std::string kind = alert ? "alert" : "action sheet";
    if (!choice) return DriverResult::failure("no " + kind + " is shown");
    // A non-empty title wins over the index, and it must match a button title exactly.
    if (!title.empty()) {
        const auto& titles = choice->buttonTitles();
        auto it = std::find(titles.begin(), titles.end(), title);
        if (it == titles.end())
            return DriverResult::failure("the " + kind + " has no button " + quoted(title) + " (it has " +
                                         joined(titles, ", ") + ")");
        index = static_cast<int>(it - titles.begin());
    }
    // Also catches the -1 passed with an empty title. The button is then tapped as a view, so a
    // hidden or disabled button fails the way a person's tap would.
    if (index < 0 || index >= choice->numberOfButtons())
        return DriverResult::failure("the " + kind + " has no button " + std::to_string(index) + " (it has " +
                                     std::to_string(choice->numberOfButtons()) + ")");
    // A finger on the button.
    return tapView(choice->buttons()[static_cast<std::size_t>(index)]);
}

// Index callers pass no title; title callers pass -1, which the title lookup replaces.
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

std::vector<BannerPresenter::Record> ScreenDriver::banners() const { return BannerPresenter::history(); }

// The record is built from the banner shown now, not taken from the history.
std::optional<BannerPresenter::Record> ScreenDriver::currentBanner() const {
    auto banner = BannerPresenter::currentBanner();
    if (!banner) return std::nullopt;
    return BannerPresenter::Record{banner->kind(), banner->title(), banner->subtitle()};
}

bool ScreenDriver::hudVisible() { return showsHud(walk()); }

// The whole stack of the nearest navigation controller, or else just the visible controller; no
// window gives an empty list.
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

std::vector<std::string> ScreenDriver::navigationTitles() const {
    std::vector<std::string> titles;
    // Untitled screens are listed by their type name.
    for (const auto& e : navigationStack()) titles.push_back(e.title.empty() ? e.typeName : e.title);
    return titles;
}

void ScreenDriver::advance(double seconds) {
    // Moves the run loop's clock on by the given seconds, then lays out.
    RunLoop::main().advance(seconds);
    if (auto w = window()) w->layoutIfNeeded();
}

DriverResult ScreenDriver::waitIdle(double realSeconds) {
    // The limit is in real seconds; layout runs even when the loop is still busy.
    bool idle = RunLoop::main().runUntilIdle(realSeconds);
    if (auto w = window()) w->layoutIfNeeded();
    if (idle) return DriverResult::success();
    std::ostringstream message;
    message << "the run loop was still busy after " << realSeconds << " s";
    return DriverResult::failure(message.str());
}

// Lines come in a fixed order: screen size, full-screen named pictures, texts in reading order,
// the current banner, each visible choice, the HUD, then the navigation stack.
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
        // A picture counts as full-screen when its visible rect reaches within 0.5 point of every
        // window edge.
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
        else out << "sheet: " << escaped(info.title) << " | buttons: " << joined(buttons, ", ") << "\n";
    }
    if (showsHud(views)) out << "hud\n";
    auto stack = navigationStack();
    if (!stack.empty()) {
        std::vector<std::string> parts;
        parts.reserve(stack.size());
        for (const auto& e : stack)
            parts.push_back(e.title.empty() ? "(" + e.typeName + ")" : escaped(e.title) + " (" + e.typeName + ")");
        out << "navigation: " << joined(parts, " > ") << "\n";
    }
    return out.str();
}

DriverResult ScreenDriver::snapshot(const std::string& path, double scale) {
    auto w = window();
    if (!w) return DriverResult::failure("there is no window to snapshot");
    // A scale of zero or below uses the main screen's scale.
    Painter painter(scale > 0 ? scale : Screen::main().scale());
    if (!painter.writePng(*w, path)) return DriverResult::failure("could not write " + path);
    return DriverResult::success();
}

}  // namespace platform
