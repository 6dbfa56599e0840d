#pragma once
// The engine of every screen that pages through questions (the practice screen, the timed test, the
// answer analysis and the note detail). It owns the pages (QuestionPager: the paging root and its
// tables), the top bar with its counter and favourite star, the bottom bar over the pages' feet and
// whether it hides on each page, the touch lock of a page change, the favourite toggle with its guest
// check, note writing and the other page actions. A screen keeps only its own rules: which pages to build
// when, what the counter and the bottom button say, what a tap on a row does, and where it goes next.
//
// The page pieces measure with the app's one measurer, at the main screen's width, in this screen's view.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/text/AttributedString.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "practice/BottomBarStates.h"
#include "practice/FavouriteToggle.h"
#include "practice/QuestionPageHost.h"
#include "practice/QuestionPager.h"
#include "practice/TouchLock.h"
#include "platform/UsingPlatform.h"

class MaterialPage;
class QuestionTable;
namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

class QuestionScreen : public ViewController, public QuestionPageHost, public ScrollViewDelegate {
public:
    // The swiping pagers' (practice, answer analysis) shared measures: the bottom bar, the pause before a
    // page's neighbours are built, the bars' fade.
    static constexpr double kBottomBarHeight = 49;
    static constexpr double kPageBuildDelay = 0.1;
    static constexpr double kBarFade = 0.3;

    ~QuestionScreen() override;

    const std::shared_ptr<Button>& topCollectBtn() const { return topCollectBtn_; }
    const std::shared_ptr<Label>& showNumlab() const { return showNumlab_; }
    const std::shared_ptr<View>& bottomBar() const { return bar_; }
    const std::shared_ptr<Button>& bottomButton() const { return button_; }
    std::shared_ptr<QuestionTable> tableOf(std::size_t q) const { return pages_.tableOf(q); }
    std::shared_ptr<MaterialPage> materialPageAt(std::size_t page) const { return pages_.materialPageAt(page); }

    // QuestionPageHost: what every question screen answers alike.
    QuestionLookups& pageLookups() const override { return *lookups(); }
    const TextMeasurer& pageMeasurer() const override;
    double pageScreenWidth() const override;
    // The width of this screen's view (the main screen's before it is built).
    double pageViewWidth() const override;
    void pagePointTapped(const std::string& pointId) override;
    void pageAuthorTapped(std::size_t q) override;
    void pageWriteNote(std::size_t q) override;
    void pageAllNotes(std::size_t q) override;
    void pageReportError(std::size_t q) override;
    void pageCollectTapped(std::size_t q, const std::shared_ptr<Button>& button) override;
    void pageBottomBarHidden(bool hidden) override;
    bool pageIsBottomBarHidden() const override;

protected:
    // What a page change keeps from taking touches, and for how long: the bottom button for the bar's
    // fade, unless the screen asks for the whole screen.
    struct ChangeLock {
        double seconds = kBarFade;
        bool wholeScreen = false;
    };
    // The top bar's geometry: `height` high, its controls from `controlsTop` down to the bar's foot.
    struct TopBarStyle {
        double height = 0;
        double controlsTop = 0;
        bool boldTitle = false;
    };

    QuestionScreen();
    explicit QuestionScreen(ChangeLock lock);

    // The screen's own state, read by the engine.
    virtual std::shared_ptr<QuestionLookups> lookups() const = 0;
    // The info page on show, and the question on show (none on an empty list or off the questions).
    virtual std::size_t shownPage() const { return 0; }
    virtual std::optional<std::size_t> shownQuestion() const { return std::nullopt; }
    // The counter's text for the question on show.
    virtual AttributedString counterText() const { return AttributedString(); }
    // The top bar was redrawn for `shown`.
    virtual void topBarRefreshed(std::optional<std::size_t> /*shown*/) {}
    // Whether notes and favourites ask a guest to complete the account first.
    virtual bool asksGuest() const { return true; }
    // A note was saved or a favourite changed.
    virtual void questionChanged(std::size_t /*q*/) {}

    // The counter "group item total": the item large in the theme's accent, the rest small and grey.
    static AttributedString counterText(const std::string& group, const std::string& item, const std::string& total);

    QuestionPager& pages() { return pages_; }
    const QuestionPager& pages() const { return pages_; }
    // The paging root, `pageCount` pages of `frame`'s width; every page shows its bottom bar.
    const std::shared_ptr<ScrollView>& makePager(Rect frame, int tag, std::size_t pageCount);
    // Drops every page, the pager and the bottom bar.
    void clearPages();
    void reloadQuestion(std::size_t q) const { pages_.reloadQuestion(q); }

    // The top bar: the back arrow (`back`), the title, the counter and the favourite star of the question
    // on show (hidden until there is one).
    std::shared_ptr<View> makeTopBar(double width, const TopBarStyle& style, const std::string& title,
                                     std::function<void()> back);
    void refreshTopBar();

    // The bottom bar lying over the pages' feet, shown as the page on show left it.
    void setBottomBar(std::shared_ptr<View> bar, std::shared_ptr<Button> button);
    // The page on show (or its question) changed: touches pause for the lock while the bottom bar fades to
    // that page's own state.
    void shownPageChanged();

    std::shared_ptr<QuestionScreen> sharedScreen();

private:
    // Fades a bar out (hidden at the end) or in (shown at once).
    static void fadeBar(const std::shared_ptr<View>& bar, bool hidden);
    // Hides or shows the bottom bar for the page on show.
    void setBottomBarHidden(bool hidden);
    // The guest is asked to complete the account instead.
    bool guestStopped();
    void toggleFavourite(std::size_t q);
    void noteSaved(std::size_t q, const Value& qid, const Value& note);

    QuestionPager pages_{*this, {}};
    ChangeLock changeLock_;
    TouchLock lock_;
    BottomBarStates barStates_;
    FavouriteToggle favourite_;
    std::shared_ptr<Label> showNumlab_;
    std::shared_ptr<Button> topCollectBtn_;
    std::shared_ptr<View> bar_;
    std::shared_ptr<Button> button_;
};
