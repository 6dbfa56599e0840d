/*
 * Runs the engine shared by every question screen: page building goes to the QuestionPager member,
 * the top bar's counter and star follow the subclass's shownQuestion through refreshTopBar, and
 * the bottom bar's hidden state is kept per page in barStates_. makePager resets those states to
 * the new page count and hands the pager sharedScreen() as its delegate, so it must run once the
 * screen can hand out a shared pointer to itself. Notes and favourites pass guestStopped first.
 * Their completions hold the screen weakly, then reload the question's table and the top bar.
 */
#include "practice/QuestionScreen.h"

#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "core/Theme.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "practice/PointView.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionPageActions.h"
#include "platform/UsingPlatform.h"

// The default lock pauses only the bottom button, for as long as the bar's fade.
QuestionScreen::QuestionScreen() : QuestionScreen(ChangeLock{}) {}

// lock_ takes only the seconds; changeLock_ keeps wholeScreen so shownPageChanged can choose what
// to lock.
QuestionScreen::QuestionScreen(ChangeLock lock) : changeLock_(lock), lock_(lock.seconds) {}

QuestionScreen::~QuestionScreen() = default;

std::shared_ptr<QuestionScreen> QuestionScreen::sharedScreen() { return self<QuestionScreen>(); }

const TextMeasurer& QuestionScreen::pageMeasurer() const { return TextMeasurer::shared(); }

double QuestionScreen::pageScreenWidth() const { return Screen::main().bounds().width(); }

double QuestionScreen::pageViewWidth() const {
    const auto& view = viewIfLoaded();
    // Before the view loads, pages measured early still get a width, the main screen's.
    return view ? view->bounds().width() : pageScreenWidth();
}

// --- Pages ---

const std::shared_ptr<ScrollView>& QuestionScreen::makePager(Rect frame, int tag, std::size_t pageCount) {
    // Set here rather than at construction, where pages_ is built with an empty delegate because
    // the screen cannot yet point at itself.
    pages_.setDelegate(std::static_pointer_cast<ScrollViewDelegate>(sharedScreen()));
    // Every page starts with its bar shown, and states left from an earlier pager of another
    // length are dropped.
    barStates_.reset(pageCount);
    return pages_.makePager(frame, tag, pageCount);
}

void QuestionScreen::clearPages() {
    pages_.clear();
    // The old bar leaves the view so it does not float over a later pager; the resets make the bar
    // methods no-ops until setBottomBar.
    if (bar_) bar_->removeFromSuperview();
    bar_.reset();
    button_.reset();
}

// --- Top bar ---

std::shared_ptr<View> QuestionScreen::makeTopBar(double width, const TopBarStyle& style, const std::string& title,
                                                 std::function<void()> back) {
    const double top = style.controlsTop;
    // The controls' band runs from controlsTop to the foot: a bar 64 high with controls from 20
    // gives a band of 44 and an inset of (44 − 22) / 2 = 11.
    const double height = style.height - style.controlsTop;
    // Icons of 22 points stand in the middle of the controls' height.
    const double inset = (height - 22) / 2;
    auto bar = std::make_shared<View>(Rect(0, 0, width, style.height));
    bar->setBackgroundColor(Color::white());

    auto backButton = std::make_shared<Button>(Rect(0, top, 50, height));
    auto arrow = std::make_shared<ImageView>(Rect(17, inset, 12, 22));
    arrow->setImage(Image::named("arrow_green"));
    backButton->addSubview(arrow);
    // `back` moves into the target; an empty one makes the tap do nothing.
    backButton->addTarget(ControlEvent::TouchUpInside, [back = std::move(back)](const auto&) {
        if (back) back();
    });
    bar->addSubview(backButton);

    // The title runs up to the counter's frame: a subject's chapter with its mode ("货币资金 错题巩固")
    // fits whole on the narrowest screen.
    auto titleLabel = std::make_shared<Label>(Rect(45, top, width - 183, height));
    titleLabel->setFont(style.boldTitle ? Font::boldSystem(16) : Font::system(16));
    titleLabel->setTextColor(Color::fromHex(0x444444));
    titleLabel->setText(title);
    bar->addSubview(titleLabel);

    // The counter ends 38 points from the right edge, leaving room for the 26-point star at width
    // − 36.
    showNumlab_ = std::make_shared<Label>(Rect(width - 138, top, 100, height));
    showNumlab_->setTextAlignment(TextAlignment::Right);
    bar->addSubview(showNumlab_);

    topCollectBtn_ = std::make_shared<Button>(Rect(width - 36, top, 26, height));
    Theme::setStyleIcon(*topCollectBtn_, "shoucang_0", ControlState::Normal);
    Theme::setStyleIcon(*topCollectBtn_, "shoucang_1", ControlState::Selected);
    topCollectBtn_->setImageEdgeInsets(EdgeInsets{inset, 4, inset, 0});
    // Stays hidden until refreshTopBar finds a question on show.
    topCollectBtn_->setHidden(true);
    // The target holds the screen weakly so the star does not keep the screen alive.
    std::weak_ptr<QuestionScreen> weak = sharedScreen();
    topCollectBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        auto self = weak.lock();
        if (!self) return;
        // The question is read at tap time, so the star always acts on the one on show now.
        if (const auto shown = self->shownQuestion()) self->toggleFavourite(*shown);
    });
    bar->addSubview(topCollectBtn_);

    auto line = std::make_shared<View>(Rect(0, style.height - 0.5, width, 0.5));
    line->setBackgroundColor(Color::lightGray());
    bar->addSubview(line);
    return bar;
}

AttributedString QuestionScreen::counterText(const std::string& group, const std::string& item,
                                             const std::string& total) {
    AttributedString text;
    // With no group the counter starts at the large item.
    if (!group.empty()) text.append(group, TextAttributes{Font::system(14), Color::fromHex(0x808080)});
    text.append(item, TextAttributes{Font::system(20), Theme::colour(Theme::bgcolor_2)});
    text.append(total, TextAttributes{Font::system(14), Color::fromHex(0x808080)});
    return text;
}

void QuestionScreen::refreshTopBar() {
    // Nothing to refresh before makeTopBar has built the counter and star.
    if (!showNumlab_ || !topCollectBtn_) return;
    showNumlab_->setAttributedText(counterText());
    const auto shown = shownQuestion();
    topCollectBtn_->setHidden(!shown);
    if (shown) {
        const Value qid = pageQuestion(*shown)["qid"];
        topCollectBtn_->setSelected(lookups()->isCollected(qid));
        // While a toggle for this qid is under way the star takes no taps, so a second toggle
        // cannot start.
        topCollectBtn_->setUserInteractionEnabled(!favourite_.isBusy(qid));
    }
    topBarRefreshed(shown);
}

// --- Bottom bar ---

void QuestionScreen::setBottomBar(std::shared_ptr<View> bar, std::shared_ptr<Button> button) {
    bar_ = std::move(bar);
    button_ = std::move(button);
    // A bar set while its page is stored as hidden starts hidden, with no fade.
    if (bar_ && barStates_.isHidden(shownPage())) {
        bar_->setAlpha(0);
        bar_->setHidden(true);
    }
}

void QuestionScreen::setBottomBarHidden(bool hidden) {
    if (!bar_) return;
    // Kept for the page where it changed, whatever page shows when the fade ends.
    barStates_.set(shownPage(), hidden);
    fadeBar(bar_, hidden);
}

void QuestionScreen::shownPageChanged() {
    if (!bar_ || !button_) return;
    // Touches pause for changeLock_'s seconds on the whole view or on the bottom button alone.
    lock_.lock(changeLock_.wholeScreen ? view() : std::static_pointer_cast<View>(button_));
    // The bar fades to the state stored for the newly shown page, not the old page's.
    fadeBar(bar_, barStates_.isHidden(shownPage()));
}

void QuestionScreen::fadeBar(const std::shared_ptr<View>& bar, bool hidden) {
    // Shown before a fade in so the alpha change can be seen, and hidden only in the completion so
    // a fade out plays to its end.
    if (!hidden) bar->setHidden(false);
    View::animate(
        kBarFade, [bar, hidden] { bar->setAlpha(hidden ? 0 : 0.9); }, [bar, hidden](bool) { bar->setHidden(hidden); });
}

void QuestionScreen::pageBottomBarHidden(bool hidden) { setBottomBarHidden(hidden); }

// The hidden flag is set only when a fade ends, so during a fade out this still reads false.
bool QuestionScreen::pageIsBottomBarHidden() const { return bar_ && bar_->isHidden(); }

// --- Favourites, notes and the page's other actions ---

bool QuestionScreen::guestStopped() {
    // Only a screen that asks guests, with a guest signed in, shows the login; returning true
    // stops the caller's action.
    if (!asksGuest() || !RecordStore::shared().isGuest()) return false;
    AppUtils::ykShowLogin(shared_from_this());
    return true;
}

void QuestionScreen::pageCollectTapped(std::size_t q, const std::shared_ptr<Button>&) { toggleFavourite(q); }

void QuestionScreen::toggleFavourite(std::size_t q) {
    if (guestStopped()) return;
    const Value qid = pageQuestion(q)["qid"];
    // Kept so the completion calls questionChanged only when the collected state really flipped.
    const bool before = lookups()->isCollected(qid);
    std::weak_ptr<QuestionScreen> weak = sharedScreen();
    favourite_.toggle(lookups(), qid, shared_from_this(), [weak, q, qid, before] {
        auto self = weak.lock();
        if (!self) return;
        if (self->lookups()->isCollected(qid) != before) self->questionChanged(q);
        self->reloadQuestion(q);
        self->refreshTopBar();
    });
    // Redrawn at once so the star turns busy before the toggle completes.
    refreshTopBar();
}

void QuestionScreen::pageWriteNote(std::size_t q) {
    if (guestStopped()) return;
    const Value qid = pageQuestion(q)["qid"];
    std::weak_ptr<QuestionScreen> weak = sharedScreen();
    QuestionPageActions::writeNote(shared_from_this(), *lookups(), qid, [weak, q, qid](const Value& note) {
        if (auto self = weak.lock()) self->noteSaved(q, qid, note);
    });
}

void QuestionScreen::noteSaved(std::size_t q, const Value& qid, const Value& note) {
    // The note is stored first so the reload and questionChanged both see it.
    lookups()->setSavedNote(qid, note);
    reloadQuestion(q);
    questionChanged(q);
}

void QuestionScreen::pageAllNotes(std::size_t q) {
    QuestionPageActions::allNotes(shared_from_this(), *lookups(), pageQuestion(q)["qid"]);
}

void QuestionScreen::pageReportError(std::size_t q) {
    QuestionPageActions::reportError(shared_from_this(), pageQuestion(q)["qid"]);
}

void QuestionScreen::pageAuthorTapped(std::size_t q) {
    QuestionPageActions::authorPage(shared_from_this(), pageQuestion(q));
}

void QuestionScreen::pagePointTapped(const std::string& pointId) {
    PointView::showPointWithID(pointId, shared_from_this());
}
