/*
 * Runs a timed test on screen. viewDidLoad makes a TestSession from dataDic_ and a TestClock, then
 * the header, a root scroll two pages wide (the question pager, then the end page's table) and the
 * centre button, so setDataDic and setTitName must come before the view loads. Each move goes
 * through a session call that answers with what to show (a Move, a JumpTarget, a page or question
 * number); the screen then scrolls, builds and tears down pages through the session's page cache,
 * and sets the counter, clock and button title. The answer sheet is built only on first need;
 * answers are sent as chosen, and the hand-in sends all of them and pushes the report.
 */
#include "practice/YDStartTestVC.h"

#include <cmath>

#include "core/Theme.h"
#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/AttributedTexts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "practice/SuiteReply.h"
#include "practice/TestAnswerSheet.h"
#include "practice/TestClock.h"
#include "practice/TestIntroView.h"
#include "practice/QuestionLookups.h"
#include "practice/MaterialPage.h"
#include "practice/QuestionTable.h"
#include "practice/ReleaseRunner.h"
#include "practice/ReviewOpener.h"
#include "practice/YDPauseTestVC.h"
#include "platform/UsingPlatform.h"

namespace {

// Used both for the button's frame and for the end page's bottom inset.
constexpr double kCenterButtonHeight = 49;
// Room below the last row of numbers on the end page.
constexpr double kSheetTail = 100;

Color accentColor() { return Theme::colour(Theme::bgcolor_2, Color::fromHex(0x3ab878)); }

// Gives 0 for a width that is not positive (NaN included) or an offset bounced before the start;
// otherwise the truncated offset over the width, floored: offset 749.6 at width 375 gives 749 /
// 375 = 1.99, so page 1, and 750 gives page 2.
std::size_t pageAt(const ScrollView& scroll, double width) {
    if (!(width > 0) || scroll.contentOffset().x < 0) return 0;
    return static_cast<std::size_t>(std::trunc(std::trunc(scroll.contentOffset().x) / width));
}

}  // namespace

// A page change or a single choice keeps the whole screen from taking touches, not only the button.
YDStartTestVC::YDStartTestVC() : QuestionScreen(ChangeLock{kTouchLock, true}) {}
// The suite's tree and the session that reads it end off the main thread; the clock's timers and the
// pages (views) end here.
YDStartTestVC::~YDStartTestVC() {
    ReleaseRunner::shared().release(std::move(session_));
    ReleaseRunner::shared().release(std::move(dataDic_));
}

std::shared_ptr<YDStartTestVC> YDStartTestVC::sharedSelf() { return self<YDStartTestVC>(); }

void YDStartTestVC::viewDidLoad() {
    const double width = view()->frame().width();
    const double height = view()->frame().height();
    view()->setBackgroundColor(Color::fromHex(0xf7f7f7));
    // The screen draws its own header; with the interactive pop off, the back arrow's confirmation
    // in popVC is how the screen is left.
    setPrefersNavigationBarHidden(true);
    navigationItem()->setHidesBackButton(true);
    Application::shared().setStatusBarStyle(StatusBarStyle::Default, true);
    setAutomaticallyAdjustsScrollViewInsets(false);
    setInteractivePopDisabled(true);

    // Must exist before the init calls below: the pager's page count and the end header's time
    // label read it.
    session_ = std::make_unique<TestSession>(SuiteReply(dataDic_), nullptr);
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Each answer the session reports is sent at once; the weak handle lets a late report after
    // the screen is gone do nothing.
    session_->setOnAnswer([weak](const std::string& no, const std::string& answer) {
        if (auto self = std::static_pointer_cast<YDStartTestVC>(weak.lock())) self->submitOneTestAnswer(no, answer);
    });
    clock_ = std::make_unique<TestClock>();

    initHeader(width);
    initRootScroll(width, height);
    initCenterButton(width, height);
}

void YDStartTestVC::initHeader(double width) {
    auto titleView = std::make_shared<View>(Rect(0, 0, width, 64));
    titleView->setBackgroundColor(Color::white());
    auto line = std::make_shared<View>(Rect(0, 63.5, width, 0.5));
    line->setBackgroundColor(Color::fromHex(0xdddddd));
    titleView->addSubview(line);

    std::weak_ptr<ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<YDStartTestVC>(weak.lock()); };
    auto back = std::make_shared<Button>(Rect(0, 20, 50, 44));
    back->addSubview(std::make_shared<ImageView>(Rect(15, 11, 12, 22)));
    // The image view just added is the button's last subview.
    std::static_pointer_cast<ImageView>(back->subviews().back())->setImage(Image::named("arrow_green"));
    back->addTarget(ControlEvent::TouchUpInside, [self](const std::shared_ptr<Control>&) {
        if (auto screen = self()) screen->popVC();
    });
    titleView->addSubview(back);

    auto title = std::make_shared<Label>(Rect(40, 20, width - 170, 44));
    title->setText(titName_);
    title->setFont(Font::system(15));
    titleView->addSubview(title);

    cnum_ = std::make_shared<Label>(Rect(width - 120, 20, 70, 44));
    cnum_->setTextAlignment(TextAlignment::Right);
    cnum_->setTextColor(Color::fromHex(0x808080));
    cnum_->setFont(Font::system(16));
    titleView->addSubview(cnum_);

    rightBtn_ = std::make_shared<Button>(Rect(width - 50, 20, 50, 44));
    // Hidden until a question page shows (setCnumHidden); its title is cleared to transparent, so
    // only the icon is seen.
    rightBtn_->setHidden(true);
    rightBtn_->setTitle("开始");
    rightBtn_->setTitleColor(Color::clear());
    rightBtn_->titleLabel()->setFont(Font::system(16));
    auto rightImage = std::make_shared<ImageView>(Rect(15, 12, 20, 20));
    // The icon is loaded only when the theme gives a non-empty URL.
    if (const std::string pauseIcon = Theme::iconURL("test_pause"); !pauseIcon.empty())
        rightImage->setImageWithURL(pauseIcon);
    rightBtn_->addSubview(rightImage);
    rightBtn_->addTarget(ControlEvent::TouchUpInside, [self](const std::shared_ptr<Control>&) {
        if (auto screen = self()) screen->rightBtnAction();
    });
    titleView->addSubview(rightBtn_);
    view()->addSubview(titleView);
}

void YDStartTestVC::initRootScroll(double width, double height) {
    const double rootHeight = height - 64;
    rootScroll_ = std::make_shared<ScrollView>(Rect(0, 64, width, rootHeight));
    rootScroll_->setTag(kRootTag);
    rootScroll_->setPagingEnabled(true);
    rootScroll_->setShowsHorizontalScrollIndicator(false);
    rootScroll_->setShowsVerticalScrollIndicator(false);
    rootScroll_->setBackgroundColor(std::nullopt);
    // Page 0 is the question pager, page 1 the end table placed at x = width.
    rootScroll_->setContentSize({2 * width, 0});
    // This screen is the delegate, so the root scroll's stops reach scrollViewDidEndDecelerating;
    // sharedSelf needs the screen to be held by a shared pointer by now.
    rootScroll_->setDelegate(sharedSelf());

    rootScroll_->addSubview(makePager(Rect(0, 0, width, rootHeight), kPagerTag, session_->pages().pageCount()));
    // The first page now, its neighbour a moment later (or when the test moves on): the opening lays out
    // no question table.
    buildAround(0, kPageBuildDelay);

    endView_ = TestAnswerSheet::makeTable(Rect(width, 0, width, rootHeight), makeEndHeader(width));
    endView_->setShowsVerticalScrollIndicator(false);
    // The bottom button lies over the end page's foot: the answer sheet scrolls clear of it.
    endView_->setContentInset(EdgeInsets{0, 0, kCenterButtonHeight, 0});
    rootScroll_->addSubview(endView_);
    view()->addSubview(rootScroll_);
}

std::shared_ptr<View> YDStartTestVC::makeEndHeader(double width) {
    auto header = std::make_shared<View>(Rect(0, 0, width, TestAnswerSheet::kFirstTitleY));
    useTimelab_ = std::make_shared<Label>(Rect(15, 20, width - 30, 44));
    useTimelab_->setBackgroundColor(Color::white());
    useTimelab_->setTextAlignment(TextAlignment::Center);
    useTimelab_->setFont(Font::system(16));
    // A zero reading until setUseTotalTimer writes the used minutes on reaching the end page.
    useTimelab_->setText(session_->timeLabel("0"));
    header->addSubview(useTimelab_);
    return header;
}

void YDStartTestVC::layOutAnswerSheet() {
    // Runs once: later calls find answerSheet_ set, and before initRootScroll there is no table to
    // fill.
    if (answerSheet_ || !endView_) return;
    std::weak_ptr<ViewController> weak = weak_from_this();
    answerSheet_ = std::make_shared<TestAnswerSheet>(
        session_->sheetSections(), sheetItemReader(), kSheetTail, [weak](const std::string& no) {
            if (auto self = std::static_pointer_cast<YDStartTestVC>(weak.lock())) self->selectedItemAction(no);
        });
    answerSheet_->show(*endView_);
}

std::function<TestSession::SheetItem(std::size_t q)> YDStartTestVC::sheetItemReader() {
    // The reader also goes to the pause screen; once this screen is gone it gives an empty
    // SheetItem.
    std::weak_ptr<YDStartTestVC> weak = sharedSelf();
    return [weak](std::size_t q) {
        const auto self = weak.lock();
        return self ? self->session_->sheetItem(q) : TestSession::SheetItem{};
    };
}

std::map<std::string, std::shared_ptr<Button>> YDStartTestVC::buttonArray() {
    layOutAnswerSheet();
    // An empty map when no table exists yet to build the sheet in.
    return answerSheet_ ? answerSheet_->buttonsOnScreen() : std::map<std::string, std::shared_ptr<Button>>{};
}

void YDStartTestVC::initCenterButton(double width, double height) {
    centerBtn_ = std::make_shared<Button>(Rect(0, height - kCenterButtonHeight, width, kCenterButtonHeight));
    centerBtn_->setTitle(TestSession::kStartTitle);
    centerBtn_->setTitleColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    centerBtn_->setBackgroundColor(accentColor());
    centerBtn_->titleLabel()->setFont(Font::system(16));
    std::weak_ptr<ViewController> weak = weak_from_this();
    centerBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        if (auto self = std::static_pointer_cast<YDStartTestVC>(weak.lock())) self->centerBtnAction();
    });
    view()->addSubview(centerBtn_);
    // The centre button is the test's bottom bar: it fades on the pages where a divider hides it.
    setBottomBar(centerBtn_, centerBtn_);
}

// --- Counter, clock and the bottom button's title ---

void YDStartTestVC::setCnumHidden(bool hidden, bool rightHidden) {
    // The clock runs only while the counter shows, so time counts on question pages only; intro
    // and end pages pause it.
    cnum_->setHidden(hidden);
    rightBtn_->setHidden(rightHidden);
    if (hidden) clock_->pause();
    else clock_->run();
    // The bottom title is read back from the session on each change of page state.
    centerBtn_->setTitle(session_->centerTitle());
}

void YDStartTestVC::setCurrenNum(const std::string& no) {
    setCnumHidden(false, false);
    // The shown no in accent at 20 points, then the question count in grey: no "3" of 40 questions
    // reads "3 / 40".
    cnum_->setAttributedText(AttributedTexts::twoParts(Value(no), accentColor(), Font::system(20),
                                                       Value(" / " + std::to_string(session_->pages().questionCount())),
                                                       Color::fromHex(0x808080), Font::system(14)));
}

void YDStartTestVC::showCurrentPage() {
    // Intro pages hide the counter and pause button, which also pauses the clock.
    if (session_->isQuestionShown()) setCurrenNum(session_->shownNo());
    else setCnumHidden(true, true);
}

// --- Moving through the test ---

void YDStartTestVC::centerBtnAction() {
    // The session decides what the bottom button does; a hand-in only asks for confirmation and
    // returns without reporting a page change.
    const TestSession::Move move = session_->centerBtnAction();
    switch (move.kind) {
    case TestSession::Move::Kind::HandIn: showAlertView(); return;
    case TestSession::Move::Kind::SubPage:
        // Within a material page the pager stays put and only the material's inner pager moves.
        if (auto material = materialPageAt(move.page)) material->showQuestion(move.subPage, true);
        setCurrenNum(session_->shownNo());
        break;
    case TestSession::Move::Kind::Page: moveToPage(move.page); break;
    case TestSession::Move::Kind::EndPage:
        accessDoneView();
        // A test with no pages stops here without reporting a page change.
        if (session_->pages().pageCount() == 0) return;
        break;
    }
    shownPageChanged();
}

void YDStartTestVC::moveToPage(std::size_t page) {
    // The pager slides to the page while it is built, so the target is in place as it comes into
    // view.
    scroll()->setContentOffset({static_cast<double>(page) * view()->frame().width(), 0}, true);
    initQuestionViewWithIndex(page);
    showCurrentPage();
    // The next page and the teardown wait out the touch lock; the teardown centres on the
    // session's current index when the delay ends, not on `page`.
    after(kTouchLock, bindWeak(this, [page](YDStartTestVC& self) {
              self.initQuestionViewWithIndex(page + 1);
              self.removeViewWithIndex(self.session_->currenIndex());
          }));
}

void YDStartTestVC::accessDoneView() {
    // The sheet is filled before the root scroll slides to it; setCnumHidden then pauses the
    // clock, so the time written next stops at arrival on the end page.
    layOutAnswerSheet();
    session_->showEndPage();
    setCnumHidden(true, true);
    setUseTotalTimer();
}

void YDStartTestVC::setUseTotalTimer() {
    useTimelab_->setText(session_->timeLabel(clock_->usedMinutes()));
    // Page 1 of the root scroll is the end page.
    rootScroll_->setContentOffset({view()->frame().width(), 0}, true);
}

void YDStartTestVC::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const double width = view()->frame().width();
    if (&scrollView == scroll().get()) {
        const std::size_t page = pageAt(scrollView, width);
        // When the session reports no change of page nothing is rebuilt.
        if (!session_->pagedTo(page)) return;
        shownPageChanged();
        showCurrentPage();
        buildAround(page, 0.1);
        return;
    }
    if (&scrollView == rootScroll_.get()) {
        // Resting on page 1 or beyond means the end page; back on page 0 the session leaves it and
        // the counter, and with it the clock, resume.
        if (pageAt(scrollView, width) >= 1) {
            accessDoneView();
        } else {
            session_->leaveEndPage();
            shownPageChanged();
            showCurrentPage();
        }
        return;
    }
    // Any other scroll is a material's inner pager; only the one on the current page updates the
    // counter, and only when the session gives a new no.
    if (pages().materialPageOf(scrollView) == session_->currenIndex()) {
        if (auto no = session_->subPagedTo(pageAt(scrollView, width))) setCurrenNum(*no);
    }
}

void YDStartTestVC::scrollViewDidScroll(ScrollView& scrollView) {
    // The end page comes into view.
    if (&scrollView == rootScroll_.get() && scrollView.contentOffset().x > 0) layOutAnswerSheet();
}

void YDStartTestVC::buildAround(std::size_t page, double delay) {
    // Built pages are skipped through the page cache, so repeated calls are cheap; pages away from
    // `page` are torn down before the neighbours are built after the delay.
    initQuestionViewWithIndex(page);
    removeViewWithIndex(page);
    after(delay, bindWeak(this, [page](YDStartTestVC& self) {
              self.initQuestionViewWithIndex(page + 1);
              // Page 0 has no page before it.
              if (page > 0) self.initQuestionViewWithIndex(page - 1);
          }));
}

void YDStartTestVC::selectedItemAction(const std::string& no) {
    // A no the session cannot place is ignored.
    if (auto target = session_->jumpTo(no)) showTargetView(*target);
}

void YDStartTestVC::showTargetView(const TestSession::JumpTarget& target) {
    const double width = view()->frame().width();
    buildAround(target.page, 0.3);
    // Leaves the end page at once, without animation, and slides the pager to the target's page.
    rootScroll_->setContentOffset({0, 0}, false);
    scroll()->setContentOffset({static_cast<double>(target.page) * width, 0}, true);
    shownPageChanged();
    // A material page jumps straight to the target question's inner page.
    if (auto material = materialPageAt(target.page)) material->showQuestion(target.subPage, false);
    setCurrenNum(target.no);
}

// --- Answers ---

void YDStartTestVC::optionChosen(std::size_t q, const std::string& key) {
    // The session gives nothing for a tap it ignores; otherwise it says whether the test moves on.
    const auto tap = session_->chooseOption(TestPageList::noText(pageQuestion(q)), key);
    if (!tap) return;
    if (tap->moveOn) shownPageChanged();
    reloadQuestion(q);
    refreshSheet(TestPageList::noText(pageQuestion(q)));
    if (!tap->moveOn) return;
    // A choice that moves on acts as a bottom-button tap 0.1 s later, after the chosen row has
    // redrawn.
    after(0.1, bindWeak(this, &YDStartTestVC::centerBtnAction));
}

void YDStartTestVC::refreshSheet(const std::string& no) {
    // An unbuilt sheet needs no repaint: it reads each question's state through sheetItemReader
    // when built.
    if (answerSheet_) answerSheet_->repaint(no, session_->answers().isAnswered(no));
}

void YDStartTestVC::submitOneTestAnswer(const std::string& no, const std::string& answer) {
    // Fire and forget: the hand-in carries every answer again.
    ApiCall("submit_test_answer", Value::dictionary({{"suit_id", session_->suitId()},
                                                     {"question_no", no},
                                                     {"answer", answer},
                                                     {"used_time", clock_->usedMinutes()}}))
        .silently()
        .send();
}

// --- Pause, hand-in and exit ---

void YDStartTestVC::rightBtnAction() {
    // The clock stands while the pause screen is up; it is sent the total time used, in seconds.
    clock_->pause();
    auto pause = std::make_shared<YDPauseTestVC>();
    pause->setAnswerSheet(session_->sheetSections(), sheetItemReader());
    pause->setUseTotalTimer(clock_->totalTime());
    pause->setTest_time_limit(session_->testTimeLimit().text());
    pause->setAllowBool(session_->allowBool());
    // The pause screen is presented by this one: its blocks must not hold it.
    std::weak_ptr<YDStartTestVC> weak = sharedSelf();
    pause->itemBlock = [weak](const std::string& no) {
        if (auto self = weak.lock()) self->selectedItemAction(no);
    };
    pause->starTimerBlock = [weak] {
        if (auto self = weak.lock()) self->clock_->run();
    };
    // Shows the end page and asks to hand in 0.1 s later, after the pause screen's dismissal has
    // begun.
    pause->doneTestBlock = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->accessDoneView();
        self->after(0.1, bindWeak(self.get(), &YDStartTestVC::showAlertView));
    };
    // Presented in its own navigation stack, whose bar the pause screen styles.
    presentViewController(NavigationController::create(pause), true);
}

void YDStartTestVC::showAlertView() {
    auto alert =
        std::make_shared<AlertView>("提示", session_->handInMessage(), "取消", std::vector<std::string>{"确定"});
    auto self = sharedSelf();
    // Index 1 is "确定"; "取消" leaves the test running.
    alert->on_click = [self](int index) {
        if (index != 1) return;
        // Paused, not stopped: after a failed hand-in a question page counts again.
        self->clock_->pause();
        self->submitTestAllAnswer();
    };
    alert->show();
}

void YDStartTestVC::submitTestAllAnswer() {
    std::shared_ptr<View> hud;
    // The loading indicator covers the navigation stack's view when there is one.
    if (auto navigation = navigationController()) hud = navigation->view();
    auto self = sharedSelf();
    ApiCall("submit_test_suit", Value::dictionary({{"suit_id", session_->suitId()},
                                                   {"suit_answers", session_->suitAnswers()},
                                                   {"used_time", clock_->usedMinutes()}}))
        .indicatorOn(hud)
        .forScreen(self)
        .send([self](const Value& data) {
            // Only a successful hand-in stops the clock; on failure it stays paused.
            self->clock_->stop();
            const TestSession& session = *self->session_;
            const TestPageList& pages = session.pages();
            TestHandIn handIn;
            handIn.title = self->titName_;
            handIn.report = data;
            handIn.groups = session.groups();
            handIn.answers = session.answers().totalAnswerarray();
            handIn.lookups = session.lookups();
            handIn.questions = pages.questArray();
            handIn.groupIntros = pages.groupIntroDic();
            handIn.groupQuestions = pages.groupQuestDic();
            handIn.usedMinutes = self->clock_->usedMinutes();
            handIn.timeLimit = session.testTimeLimit();
            auto report = ReviewOpener::shared().testReport(handIn);
            auto navigation = self->navigationController();
            // The report is pushed only when one is made and the screen is still in a navigation
            // stack.
            if (report && navigation) navigation->pushViewController(report, true);
        });
}

void YDStartTestVC::popVC() {
    auto alert = std::make_shared<AlertView>("提示", "是否确认退出本次考试", "取消", std::vector<std::string>{"确定"});
    auto self = sharedSelf();
    alert->on_click = [self](int index) {
        if (index != 1) return;
        // Restores the light status bar for the screen below before popping, then stops the clock
        // and posts kUpdateSub.
        Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
        if (auto navigation = self->navigationController()) navigation->popViewController(true);
        self->clock_->stop();
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    };
    alert->show();
}

// --- Pages ---

Value YDStartTestVC::pageQuestion(std::size_t q) const { return session_->pages().questionAt(q); }

std::string YDStartTestVC::pageLiveAnswer(std::size_t q) const {
    // Test answers are kept by the question's no, not by its running index.
    return session_->answers().answer(TestPageList::noText(pageQuestion(q)));
}

std::shared_ptr<QuestionLookups> YDStartTestVC::lookups() const { return session_->lookups(); }

std::size_t YDStartTestVC::shownPage() const { return session_->currenIndex(); }

void YDStartTestVC::pageRowTapped(std::size_t q, std::size_t section, std::size_t row) {
    // Only the options answer: the stem and the empty row under them do nothing.
    if (section != 0 || row == 0) return;
    const Value question = pageQuestion(q);
    // Row 1 is the first option: row 3 reads opt[2]; an entry that is not a dictionary is ignored.
    const Value option = question["opt"][row - 1];
    if (!option.isDictionary()) return;
    optionChosen(q, option["k"].serverText());
}

void YDStartTestVC::initQuestionViewWithIndex(std::size_t page) {
    // The page cache reports whether the page still needed building; a built page is left alone.
    if (!session_->pageCache().markBuilt(page)) return;
    const TestPageList& list = session_->pages();
    const Value entry = list.tmArray()[page];
    if (list.isIntroPage(page)) {
        const double width = pages().pageWidth();
        auto intro =
            TestIntroView::create(Rect(static_cast<double>(page) * width, 0, width, scroll()->frame().height()),
                                  entry["title"], entry["desc"]);
        // The intro view is tagged with its page index.
        intro->setTag(static_cast<int>(page));
        scroll()->addSubview(intro);
        return;
    }
    const Value questions = list.questionsOfPage(page);
    // A page's questions run on from its first question's running index: a page holding no_g 12,
    // 13 and 14 is built from 12 with a count of 3.
    const auto first = static_cast<std::size_t>(questions[0]["no_g"].intValue());
    // The test's pages have no bar over their feet: the centre button sits below the pager.
    pages().buildPage(page, first, questions.count(), entry, list.isMaterialPage(page), std::nullopt, false);
}

void YDStartTestVC::removeViewWithIndex(std::size_t page) {
    // The cache gives the pages to drop when `page` is shown; each is removed from the pager.
    for (std::size_t gone : session_->pageCache().tearDownAround(page)) pages().removePage(gone);
}
