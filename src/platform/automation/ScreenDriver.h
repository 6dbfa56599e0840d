#pragma once
// Drives the screens as a user would, for screen tests and the executable's scripted mode: finds what
// the screen shows, taps, types, swipes, answers alerts, reads banners, the progress HUD and the
// navigation stack, moves the run loop's clock, dumps the screen as text and snapshots it as a PNG.
//
// The driver works on the application's key window (or the window it was given) and the main run loop.
// What counts as visible is ScreenWalker's rule: not hidden or transparent, not clipped away or off the
// screen, not covered by an opaque view or a dimmed modal backdrop painted after it. It acts only as a
// person does: touches sent to the window at the place on screen where the view is seen (Finger), keys
// sent to the window for the first responder, and the answer of the system's image picker. After each
// action the run loop runs what is ready now (no time passes) and the window is laid out, as the phone
// does between events. Failures (nothing shows the text, a covered view, no alert, a tap nobody takes)
// come back as a DriverResult with a clear message, never a crash.
//
// dump() format, one item per line, UTF-8, sections in this order:
//
//   screen WIDTHxHEIGHT
//   [ImageView] NAME             each visible picture that fills the whole screen, by its image's name
//                                (a bundle image's name, a downloaded one's URL), back to front
//   [TypeName] text              one line per visible view that shows text of its own (its displayText;
//                                a web view's page text, unless the web view is too small to show a
//                                line), in reading order: by rows from top to bottom
//                                (views whose vertical centres lie within 4 points share a row), each row
//                                left to right; line breaks inside a text appear as \n
//   banner: error|success TITLE[ | SUBTITLE]          the banner on screen now, if any
//   alert: TITLE | MESSAGE | buttons: B0, B1, ...     each shown alert, bottom to top
//   sheet: TITLE | buttons: B0, B1, ...               each shown action sheet, bottom to top
//   hud                                               when a progress HUD is visible
//   navigation: TITLE (Type) > TITLE (Type) > ...     the navigation stack nearest the visible screen,
//                                                     root first; a screen without a title shows (Type)
//
// Sizes are whole points; text is shown as is (no quoting).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/DriverResult.h"
#include "platform/automation/ViewOnScreen.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/BannerPresenter.h"

namespace platform {

class View;
class Window;
struct KeyEvent;

enum class Visibility { Visible, Any };
// The way the finger moves: a swipe to the left shows the next page of a horizontal pager.
enum class SwipeDirection { Left, Right, Up, Down };

struct NavigationEntry {
    std::string typeName;
    std::string title;
};

// An alert or action sheet on screen.
struct ChoiceInfo {
    bool isAlert = true;
    std::string title;
    std::string message;  // alerts only
    std::vector<std::string> buttons;
};

class ScreenDriver {
public:
    // Follows the application's key window, whichever it is at each step.
    ScreenDriver() = default;
    explicit ScreenDriver(std::shared_ptr<Window> window) : window_(std::move(window)) {}

    std::shared_ptr<Window> window() const;

    // Finding. Text matches exactly first; only when no view at all shows exactly the text, views whose
    // text contains it.
    // find() gives the topmost match (painted last), findAll() every match in reading order.
    std::shared_ptr<View> find(const std::string& text, Visibility visibility = Visibility::Visible);
    std::vector<std::shared_ptr<View>> findAll(const std::string& text, Visibility visibility = Visibility::Visible);
    std::shared_ptr<View> findTag(int tag, Visibility visibility = Visibility::Visible);
    // By typeName(), in reading order.
    std::vector<std::shared_ptr<View>> findType(const std::string& typeName,
                                                Visibility visibility = Visibility::Visible);
    bool shows(const std::string& text) { return find(text) != nullptr; }
    bool isVisible(const std::shared_ptr<View>& view);
    // Where a view is and what hides it; none when it is not in the window.
    std::optional<ViewOnScreen> locate(const std::shared_ptr<View>& view);
    // The visible texts in reading order (the text lines of dump() without their type names).
    std::vector<std::string> visibleTexts();

    // Taps, each at the centre of the visible part of what it names. tap(text) taps a rich-text link
    // with exactly that text, else the topmost visible place showing the text: a view's own text, any
    // segment's title, a text field's placeholder (a table row shows its text in its cell's labels).
    // The finger lands where the window's hit-test says, as a person's would.
    DriverResult tap(const std::string& text);
    DriverResult tapTag(int tag);
    DriverResult tapView(const std::shared_ptr<View>& view);
    DriverResult tapAt(Point pointInWindow);
    // The topmost visible view showing the picture of that name (an image view's image, a button's image
    // or background image): image-only buttons such as back arrows.
    DriverResult tapImage(const std::string& name);
    // Follows a link: one of a visible rich-text label with exactly that text (tapped where it is drawn),
    // else one of the page in the topmost visible web view whose text is `text`, or whose address is or
    // ends with it (the page engine reports it as a clicked link; pages are not laid out here).
    DriverResult tapLink(const std::string& text);

    // The keyboard: keys for the first responder, each character through its delegate.
    DriverResult typeText(const std::string& text);
    DriverResult deleteBackward();
    DriverResult pressReturn();

    // A finger dragging one page (the scroll view's own width or height) on the topmost scroll view under
    // the screen's centre that scrolls that way, from that centre.
    DriverResult swipe(SwipeDirection direction);
    DriverResult swipe(const std::shared_ptr<View>& scrollView, SwipeDirection direction);
    // A finger dragging by `translation` from the centre of the visible part of `view` (or from a point):
    // whatever takes drags there (a scroll view, a pan recognizer) follows it.
    DriverResult drag(const std::shared_ptr<View>& view, Point translation);
    DriverResult drag(const std::string& text, Point translation);  // from where tap(text) would tap
    DriverResult dragTag(int tag, Point translation);
    DriverResult dragFrom(Point pointInWindow, Point translation);
    // Two fingers pinching the visible centre of `view` to `scale` times their distance apart.
    DriverResult pinch(const std::shared_ptr<View>& view, double scale);

    // The system's image picker shown on top: the person chooses the picture in the file (PNG or JPEG),
    // or backs out.
    DriverResult pickImage(const std::string& path);
    DriverResult cancelImagePicker();

    // Alerts and action sheets, answered as the user taps their buttons (the topmost one).
    DriverResult answerAlert(int buttonIndex);
    DriverResult answerAlert(const std::string& buttonTitle);
    DriverResult answerSheet(int buttonIndex);
    DriverResult answerSheet(const std::string& buttonTitle);
    std::optional<ChoiceInfo> topAlert() const;
    std::optional<ChoiceInfo> topSheet() const;

    // Banners raised in this process, in order, and the one on screen now.
    std::vector<BannerPresenter::Record> banners() const;
    std::optional<BannerPresenter::Record> currentBanner() const;
    bool hudVisible();
    // The navigation stack nearest the visible screen (through presented screens and selected tabs),
    // root first; a single entry for a visible screen outside any navigation controller.
    std::vector<NavigationEntry> navigationStack() const;
    // Titles of navigationStack(), or type names where a screen has no title.
    std::vector<std::string> navigationTitles() const;

    // Time: the run loop's clock moves (manual clock in tests); waitIdle waits in real time for requests
    // in flight and what is due (RunLoop::runUntilIdle).
    void advance(double seconds);
    DriverResult waitIdle(double realSeconds = 10);

    std::string dump();
    // The painter's picture of the window at the screen's scale.
    DriverResult snapshot(const std::string& path, double scale = 0);

private:
    std::vector<ViewOnScreen> walk();
    void afterEvent();
    std::vector<const ViewOnScreen*> matches(const std::vector<ViewOnScreen>& views, const std::string& text,
                                             Visibility visibility) const;
    DriverResult answer(bool alert, int index, const std::string& title);
    DriverResult tapSeen(const ViewOnScreen& entry);
    // Where a person sees the text (or the tagged view), or why it cannot be seen.
    DriverResult whereSeen(const std::vector<ViewOnScreen>& views, const std::string& text, Point& centre) const;
    DriverResult whereSeen(const std::vector<ViewOnScreen>& views, int tag, Point& centre) const;
    DriverResult key(const KeyEvent& key, const std::string& refusal);

    std::shared_ptr<Window> window_;
};

}  // namespace platform
