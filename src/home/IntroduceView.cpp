/*
 * Builds and runs the intro overlay. needShowPageWithArray stores the page list, lays out one
 * picture per entry in a paging scroll view plus one trailing empty page, fills each page from a
 * bundle name or a server record, then attaches the overlay to the key window. Every close goes
 * through hiddenByTime: it restores the status bar and the PF box, marks `Guide`, fades out, then
 * tearDown detaches everything. currentPhotoNum_ links the scroll callback and showWebView, so a
 * server button resolves its option on the page where scrolling last settled.
 */
#include "home/IntroduceView.h"

#include <cmath>

#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/DeviceFacts.h"
#include "home/ShowWebView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebViewURL.h"
#include "platform/ui/Window.h"
#include "platform/UsingPlatform.h"

namespace {

const Color kOrange = Color::fromHex(0xf68e42);

double numberOf(const Value& value) {
    // Numbers or numeric text; anything else (missing included) reads as 0.
    const double d = value.doubleValue();
    // A non-finite result also reads as 0, so a button frame never carries NaN or infinity.
    return std::isfinite(d) ? d : 0;
}

// The page a server button opens: only a web address; anything else leaves the popup page empty.
std::string webPageURL(const Value& option) {
    // A blank option returns the empty address before isWebAddress is ever asked.
    if (option.isBlank()) return "";
    return WebViewURL::isWebAddress(option.text()) ? option.text() : "";
}

}  // namespace

std::shared_ptr<IntroduceView> IntroduceView::create() { return std::make_shared<IntroduceView>(); }

IntroduceView::IntroduceView() : View(Screen::main().bounds()) { setBackgroundColor(Color::clear()); }

void IntroduceView::needShowPageWithArray(const Value& pages, bool whetherLocation) {
    // Later code looks pages up by index in pages_: addLocalPage, addServerPage and showWebView.
    // Resetting the index makes a rebuilt overlay start on its first page.
    pages_ = pages;
    currentPhotoNum_ = 0;
    // The PF box stays hidden while the overlay shows; hiddenByTime brings it back.
    AppUtils::sharedAppUtils().setHiddenPFBox(true);

    const double width = bounds().width();
    const double height = bounds().height();
    // With 3 pages the content is 4 screens wide: the 3 pictures plus the empty closing page.
    const int count = static_cast<int>(pages.items().size());

    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, width, height));
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    // One empty page after the last: swiping onto it closes the overlay.
    scrollView_->setContentSize(Size{width * (count + 1), height});
    scrollView_->setDelegate(self<IntroduceView>());
    addSubview(scrollView_);

    // With one page no indicator is made, so every later use checks pageControl_ first.
    if (count > 1) {
        pageControl_ = std::make_shared<PageControl>();
        pageControl_->setNumberOfPages(count);
        pageControl_->setUserInteractionEnabled(false);
        pageControl_->setPageIndicatorTintColor(Color::fromHex(0xdcdcdc));
        pageControl_->setCurrentPageIndicatorTintColor(Color::fromHex(0xa3c76f));
        pageControl_->sizeToFit();
        // Centred horizontally, 10 points above the bottom on narrow screens, 20 otherwise.
        pageControl_->setCenter(Point{width / 2, height - (DeviceFacts::isNarrowScreen() ? 10 : 20)});
        addSubview(pageControl_);
    }

    for (int i = 0; i < count; ++i) {
        // Page i starts at width × i; on a 375-wide screen, page 2 starts at x 750.
        auto page = std::make_shared<ImageView>(Rect(width * i, 0, width, height));
        page->setUserInteractionEnabled(true);
        page->setClipsToBounds(true);
        page->setContentMode(ContentMode::ScaleAspectFill);
        page->setBackgroundColor(Color::white());
        if (whetherLocation) {
            // count is passed so the last local page can get the closing button.
            addLocalPage(i, count, page);
        } else {
            addServerPage(i, page);
        }
        scrollView_->addSubview(page);
    }
    // The overlay goes on screen only after every page is built.
    show();
}

void IntroduceView::addLocalPage(int index, int count, const std::shared_ptr<View>& page) {
    auto picture = std::static_pointer_cast<ImageView>(page);
    // The entry's text is used as the bundle image name.
    picture->setImage(Image::named(pages_[index].serverText()));
    // Only the last local page gets the "GO NOW" button.
    if (index != count - 1) return;

    const Size screen = Screen::main().size();
    auto go = Button::create();
    // A 120 × 40 button centred horizontally: on a 375-wide screen x = 127.5, placed 60 (narrow)
    // or 90 points above the bottom.
    go->setFrame(Rect((screen.width - 120) / 2, screen.height - (DeviceFacts::isNarrowScreen() ? 60 : 90), 120, 40));
    go->setTitle("GO NOW");
    go->setTitleColor(kOrange);
    go->titleLabel()->setFont(Font::system(18));
    go->setBorderWidth(2);
    go->setBorderColor(kOrange);
    go->setCornerRadius(4);
    go->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &IntroduceView::hidden));
    page->addSubview(go);
}

void IntroduceView::addServerPage(int index, const std::shared_ptr<View>& page) {
    const Value record = pages_[index];
    // The picture loads from the record's "img" address.
    std::static_pointer_cast<ImageView>(page)->setImageWithURL(record["img"].shownText());
    const Value buttons = record["btn"];
    for (std::size_t j = 0; j < buttons.items().size(); ++j) {
        const Value data = buttons[j];
        auto button = Button::create();
        button->setFrame(getButtonFrameWithData(data));
        // The tag is the button's index in "btn"; showWebView uses it to find the button's
        // "option".
        button->setTag(static_cast<int>(j));
        // Only the "aciton" value "home" closes the overlay directly; any other value, a missing
        // one included, opens a web page.
        if (data["aciton"].serverText() == "home") {
            button->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &IntroduceView::hidden));
        } else {
            button->addTarget(ControlEvent::TouchUpInside,
                              bindWeak(this, [](IntroduceView& overlay, const std::shared_ptr<Control>& sender) {
                                  overlay.showWebView(std::static_pointer_cast<Button>(sender));
                              }));
        }
        // A background image is set only when "btn_img" is present.
        if (!data["btn_img"].isBlank()) button->setBackgroundImageWithURL(data["btn_img"].serverText());
        page->addSubview(button);
    }
}

Rect IntroduceView::getButtonFrameWithData(const Value& button) {
    const Point anchor = getVerticalLocation(button["position"]);
    // Position "B2" on a 375 × 667 screen gives the anchor (187.5, 333.5); x -60, y 100, width
    // 120, height 40 then give Rect(127.5, 433.5, 120, 40).
    return Rect(anchor.x + numberOf(button["x"]), anchor.y + numberOf(button["y"]), numberOf(button["width"]),
                numberOf(button["height"]));
}

Point IntroduceView::getVerticalLocation(const Value& position) {
    // Non-text input becomes "", which fails the length check below and yields the origin.
    const std::string text = position.isText() ? position.string() : "";
    if (text.size() != 2) return Point{0, 0};
    const Size screen = Screen::main().size();
    double y = 0;
    double x = 0;
    switch (text[0]) {
    case 'A': y = 0; break;
    case 'B': y = screen.height / 2; break;
    case 'C': y = screen.height; break;
    // An unknown row letter gives the origin even when the column digit is valid; the same holds
    // for an unknown digit below.
    default: return Point{0, 0};
    }
    switch (text[1]) {
    case '1': x = 0; break;
    case '2': x = screen.width / 2; break;
    case '3': x = screen.width; break;
    default: return Point{0, 0};
    }
    return Point{x, y};
}

void IntroduceView::showWebView(const std::shared_ptr<Button>& button) {
    if (!button) return;
    const Size screen = Screen::main().size();
    // Reads the option on the page given by currentPhotoNum_, which changes only when a scroll
    // settles.
    const Value option = pages_[currentPhotoNum_]["btn"][button->tag()]["option"];
    auto page = ShowWebView::create(Rect(0, 0, screen.width, screen.height));
    page->setUrlString(webPageURL(option));
    Popup::shared()->show(page, false);

    // Clearing the pending closes first leaves a single scheduled close when buttons are tapped
    // repeatedly.
    timers_.invalidateAll();
    timers_.after(kWebPageCloseDelay, bindWeak(this, &IntroduceView::hidden));
}

void IntroduceView::show() {
    auto window = Application::shared().keyWindow();
    // Without a key window the overlay is never attached, and the status bar is left untouched.
    if (!window) return;
    Application::shared().setStatusBarHidden(true, StatusBarAnimation::None);
    setFrame(window->bounds());
    window->addSubview(shared_from_this());
}

void IntroduceView::hidden() { hiddenByTime(kFadeDuration); }

void IntroduceView::hiddenByTime(double seconds) {
    Application::shared().setStatusBarHidden(false, StatusBarAnimation::Fade);
    AppUtils::sharedAppUtils().setHiddenPFBox(false);
    UserDefaults& defaults = UserDefaults::standard();
    // `Guide` stays true after the first close, so later closes only fade.
    if (!defaults.boolForKey("Guide")) {
        NotificationCenter::defaultCenter().post(AppNotifications::kLoadSuccess);
        defaults.setObject("Guide", true);
    }
    // Fades alpha to 0, then tearDown runs when the animation completes.
    View::animate(seconds, bindWeak(this, [](IntroduceView& overlay) { overlay.setAlpha(0); }),
                  bindWeak(this, &IntroduceView::tearDown));
}

void IntroduceView::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const double width = Screen::main().size().width;
    // The index is offset divided by screen width, truncated: offset 750 at width 375 gives 2. A
    // zero width gives 0 and avoids the division.
    currentPhotoNum_ = width > 0 ? static_cast<int>(scrollView.contentOffset().x / width) : 0;
    // An index equal to the page count means the trailing empty page: with 3 pages, offset 1125 at
    // width 375 gives 3.
    if (currentPhotoNum_ == static_cast<int>(pages_.items().size())) {
        if (pageControl_) pageControl_->setHidden(true);
        // The short fade applies because the user has already swiped past the last picture.
        hiddenByTime(kLastPageFadeDuration);
    } else if (pageControl_) {
        pageControl_->setCurrentPage(currentPhotoNum_);
    }
}

void IntroduceView::tearDown() {
    // Cancels a pending close so it cannot fire after teardown.
    timers_.invalidateAll();
    if (scrollView_) {
        scrollView_->removeAllSubviews();
        // The delegate is cleared so the scroll view stops calling back into the overlay.
        scrollView_->setDelegate(std::weak_ptr<ScrollViewDelegate>());
        scrollView_->removeFromSuperview();
    }
    if (pageControl_) pageControl_->removeFromSuperview();
    removeAllSubviews();
    // Leaving the window drops the window's hold on the overlay.
    removeFromSuperview();
}
