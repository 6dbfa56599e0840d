/*
 * Draws a practice run from PracticeSession on one horizontally paged root scroll with three
 * columns: the question pager at x 0, the group summary at x w, and a side page at x 2w. Taps and
 * swipes on the questions and the root scroll go to the session, which returns a Step. apply()
 * turns each Step into page builds, question reloads and scrolls, and refreshBars() then retitles
 * every button. Pages are built only near the shown one, after a short delay on open and again
 * after each group ends. The session's on_answer sends each answer it reports, and the hand-in
 * opens the report screen.
 */
#include "practice/YDCSViewController.h"

#include <cmath>

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "practice/MaterialPage.h"
#include "practice/PracticeResume.h"
#include "practice/PracticeSummaryTable.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionTable.h"
#include "practice/ReleaseRunner.h"
#include "practice/ReviewOpener.h"
#include "platform/UsingPlatform.h"

namespace {

// A 50-point square tap target with the 12×22 arrow inset; a touch runs the given action.
std::shared_ptr<Button> backButton(const char* arrow, std::function<void()> action) {
    auto button = std::make_shared<Button>(Rect(0, 14, 50, 50));
    auto image = std::make_shared<ImageView>(Rect(17, 14, 12, 22));
    image->setImage(Image::named(arrow));
    button->addSubview(image);
    button->addTarget(ControlEvent::TouchUpInside, [action = std::move(action)](const auto&) { action(); });
    return button;
}

std::shared_ptr<Label> titleLabel(Rect frame, const Value& title, Color color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::system(16));
    label->setTextColor(color);
    label->setText(title.serverText());
    return label;
}

// Only the frame, background and font size are set here; each caller adds its own title, title
// colour and target.
std::shared_ptr<Button> barButton(Rect frame, Color background, double fontSize) {
    auto button = std::make_shared<Button>(frame);
    button->setBackgroundColor(background);
    button->titleLabel()->setFont(Font::system(fontSize));
    return button;
}

}  // namespace

std::shared_ptr<YDCSViewController> YDCSViewController::create(const Value& inputs) {
    // The openers refuse an empty suite; one that comes anyway opens nothing.
    if (SuiteReply(inputs["dataDic"]).isEmpty()) return nullptr;
    return std::make_shared<YDCSViewController>(inputs);
}

// ispop_ later decides whether a confirmed leave pops one screen or returns to the root.
YDCSViewController::YDCSViewController(const Value& inputs) : ispop_(inputs["ispop"].boolValue()) {
    setPrefersNavigationBarHidden(true);  // the screen draws its own top bars
    SuiteReply suite(inputs["dataDic"]);
    // A resume is built only when the opener sets needSetData; otherwise the session gets none.
    auto resume = inputs["needSetData"].boolValue() ? PracticeResume::build(suite) : std::nullopt;
    session_ = std::make_unique<PracticeSession>(suite, QuestionLookups::create(), resume);
    // A failed answer is not retried: the hand-in carries it.
    session_->on_answer = [](const Value& params) { ApiCall("submit_exercise_answer", params).silently().send(); };
}

// A suite of thousands of questions is a tree of hundreds of thousands of values: it ends off the main
// thread. The pages (views) still end here, after it.
YDCSViewController::~YDCSViewController() { ReleaseRunner::shared().release(std::move(session_)); }

std::shared_ptr<YDCSViewController> YDCSViewController::sharedSelf() { return self<YDCSViewController>(); }

void YDCSViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::fromHex(0xf7f7f7));
    navigationItem()->setHidesBackButton(true);
    // Swipe-back is disabled, so leaving goes through pop()'s confirmation alert from the back
    // buttons.
    setInteractivePopDisabled(true);
    setAutomaticallyAdjustsScrollViewInsets(false);
    // The observers hold a weak pointer, so a notification that arrives after the screen has gone
    // does nothing.
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    auto& center = NotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(AppNotifications::kReloadUser, [weak](const Notification&) {
        if (auto self = weak.lock()) self->reloadAnswered();
    }));
    observers_.push_back(center.addObserver(AppNotifications::kWriteNotesSuccess, [weak](const Notification& note) {
        auto self = weak.lock();
        if (!self) return;
        // Every question whose qid gives the same lookup key as the note's object is reloaded, so
        // several questions sharing one qid all refresh.
        const std::string key = QuestionLookups::keyFor(note.object);
        for (std::size_t q = 0; q < self->session_->questionCount(); ++q)
            if (QuestionLookups::keyFor(self->session_->question(q)["qid"]) == key) self->reloadQuestion(q);
    }));
    buildFrame();
}

void YDCSViewController::buildFrame() {
    Application::shared().setStatusBarStyle(StatusBarStyle::Default, true);
    // The width comes from the view but the height from the screen, so every column spans the full
    // screen height.
    const double w = view()->bounds().width();
    const double h = Screen::main().bounds().height();
    const Value title = session_->suite().title();
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    auto leave = [weak] {
        if (auto self = weak.lock()) self->pop();
    };

    rootScroll_ = std::make_shared<ScrollView>(Rect(0, 0, w, h));
    rootScroll_->setTag(kRootTag);
    rootScroll_->setPagingEnabled(true);
    rootScroll_->setShowsHorizontalScrollIndicator(false);
    rootScroll_->setShowsVerticalScrollIndicator(false);
    rootScroll_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(sharedSelf()));
    // With 2.5 widths of content the largest root offset is 1.5 widths, which
    // scrollViewDidEndDecelerating rounds to index 2 and treats as the summary, as it does index
    // 1.
    rootScroll_->setContentSize(Size{2.5 * w, 0});
    view()->addSubview(rootScroll_);

    // The question area's top bar, under the status strip.
    rootScroll_->addSubview(makeTopBar(w, TopBarStyle{kTopBarHeight, 14, false}, title.serverText(), leave));

    // The group summary.
    auto summaryTop = std::make_shared<View>(Rect(w, 0, w, kTopBarHeight));
    summaryTop->setBackgroundColor(Theme::colour(Theme::bgcolor_1));
    summaryTop->addSubview(backButton("arrow_whrite", leave));
    summaryTop->addSubview(titleLabel(Rect(45, 14, w - 175, 50), title, Theme::colour(Theme::fontcolor_1)));
    rootScroll_->addSubview(summaryTop);
    // The table asks for the figures on every reload; once the controller has gone it gets
    // all-zero figures.
    endTableView_ = PracticeSummaryTable::create(
        Rect(w, kTopBarHeight, w, h - 113),
        [weak] {
            auto self = weak.lock();
            return self ? self->session_->summary() : PracticeSummary(0, 0, 0, 0);
        },
        [weak](std::size_t row) {
            if (auto self = weak.lock()) self->summaryRowTapped(row);
        });
    rootScroll_->addSubview(endTableView_);
    auto summaryBar = std::make_shared<View>(Rect(w, h - kBottomBarHeight, w, kBottomBarHeight));
    summaryBar->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
    summaryBar->setAlpha(0.9);
    // This button and the side page's first button both run submitAction, so either one finishes
    // the group.
    submitBtn_ = barButton(Rect(0, 0, w, kBottomBarHeight), Color::clear(), 16);
    submitBtn_->setTitleColor(Color::white());
    submitBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->submitAction();
    });
    summaryBar->addSubview(submitBtn_);
    rootScroll_->addSubview(summaryBar);

    // The side page, of which only the left half can be scrolled into view.
    auto side = std::make_shared<View>(Rect(2 * w, 0, w, h));
    side->setBackgroundColor(Theme::colour(Theme::bgcolor_7));
    rootScroll_->addSubview(side);
    // Both side buttons start at 2w+20 and are w/2-40 wide, so they end at 2.5w-20 and stay inside
    // the part that can be scrolled into view.
    sideBtn_ = barButton(Rect(2 * w + 20, h / 2 - 70, w / 2 - 40, 34), Theme::colour(Theme::bgcolor_1), 15);
    sideBtn_->setTitleColor(Theme::colour(Theme::fontcolor_1));
    sideBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->submitAction();
    });
    rootScroll_->addSubview(sideBtn_);
    auto back = barButton(Rect(2 * w + 20, h / 2 - 20, w / 2 - 40, 34), Theme::colour(Theme::bgcolor_1), 15);
    back->setTitle("返回");
    back->setTitleColor(Theme::colour(Theme::fontcolor_1));
    back->addTarget(ControlEvent::TouchUpInside, [leave](const auto&) { leave(); });
    rootScroll_->addSubview(back);

    // The question pages are built kPageBuildDelay later, after this frame is in place.
    after(kPageBuildDelay, bindWeak(this, &YDCSViewController::buildPages));
}

void YDCSViewController::buildPages() {
    const double w = view()->bounds().width();
    const double h = Screen::main().bounds().height();
    const double pageHeight = h - kTopBarHeight;

    // One pager column per session page; only the pages near the shown one get content.
    const auto& pager = makePager(Rect(0, kTopBarHeight, w, pageHeight), kPagerTag, session_->pages().count());
    rootScroll_->addSubview(pager);
    // Where the suite (re)opens; the other pages follow as the user comes near them.
    buildPagesAround();
    // Not animated, so a reopened suite lands straight on the session's page.
    pager->setContentOffset(Point{static_cast<double>(session_->page()) * w, 0}, false);

    // Added after the pager so that it lies above it; its y follows the root's height.
    auto bar = std::make_shared<View>(Rect(0, rootScroll_->frame().height() - kBottomBarHeight, w, kBottomBarHeight));
    bar->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
    bar->setAlpha(0.9);
    auto button = barButton(Rect(0, 0, w, kBottomBarHeight), Color::clear(), 16);
    button->setTitleColor(Color::white());
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    button->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        // The session is asked for its step at tap time, so the button's effect follows the
        // session's current state.
        if (auto self = weak.lock()) self->apply(self->session_->bottomButton());
    });
    bar->addSubview(button);
    rootScroll_->addSubview(bar);
    setBottomBar(bar, button);

    endTableView_->reloadData();
    // Opens the root on the summary when the session is already there, otherwise on the questions,
    // without animation.
    rootScroll_->setContentOffset(Point{session_->isOnSummary() ? w : 0, 0}, false);
    // Each group opens on its questions, under dark status-bar text.
    if (!session_->isOnSummary()) Application::shared().setStatusBarStyle(StatusBarStyle::Default, true);
    refreshBars();
}

void YDCSViewController::buildPagesAround() {
    const std::size_t shown = session_->page();
    // Example: shown page 0 builds pages 0 and 1; shown page 5 builds 4, 5 and 6. Indexes past the
    // last page are skipped by buildPage.
    for (std::size_t index = shown == 0 ? 0 : shown - 1; index <= shown + 1; ++index) buildPage(index);
}

void YDCSViewController::buildPage(std::size_t index) {
    const PracticePages& groupPages = session_->pages();
    // Pages already built are left alone, so calling this on every step builds only what is new.
    if (index >= groupPages.count() || pages().isBuilt(index)) return;
    const PracticePages::Page page = groupPages.page(index);
    // A material page opens on the question the session shows on it.
    std::optional<std::size_t> inPage;
    // inPage is the shown question's place within the material. Example: a material whose first
    // question is 12 and which shows question 14 opens on sub-page 2. Plain pages pass nothing.
    if (const auto q = session_->questionShownOn(index); q && page.material) inPage = *q - page.firstQuestion;
    pages().buildPage(index, page.firstQuestion, page.questionCount, session_->groupInfos()[page.info], page.material,
                      inPage);
}

// Drops every built page and rebuilds from the session's pages after the same delay as the first
// open.
void YDCSViewController::clearView() {
    clearPages();
    after(kPageBuildDelay, bindWeak(this, &YDCSViewController::buildPages));
}

void YDCSViewController::apply(const PracticeSession::Step& step) {
    // Pages near the new position are built before any reload or scroll reaches them.
    buildPagesAround();
    for (std::size_t q : step.redraw) reloadQuestion(q);
    if (step.markedRight) endTableView_->reloadData();
    // redrawLater reloads one question a second time, kRedrawDelay after this step.
    if (step.redrawLater) {
        after(PracticeSession::kRedrawDelay,
              bindWeak(this, [q = *step.redrawLater](YDCSViewController& self) { self.reloadQuestion(q); }));
    }
    const double w = view()->bounds().width();
    const auto shown = session_->shownQuestion();
    // Read after the step, so the page and the shown question are where the step left them.
    const auto page = session_->pages().page(session_->page());
    switch (step.move) {
    case PracticeSession::Move::NextInMaterial:
        // Within a material the sub-page scroll is animated. NextPage instead sets the material's
        // question without animation and animates the outer pager.
        if (auto material = materialPageAt(session_->page()); material && shown)
            material->showQuestion(*shown - page.firstQuestion, true);
        shownPageChanged();
        break;
    case PracticeSession::Move::NextPage:
        if (auto material = materialPageAt(session_->page()); material && shown)
            material->showQuestion(*shown - page.firstQuestion, false);
        if (const auto& pager = pages().pager())
            pager->setContentOffset(Point{static_cast<double>(session_->page()) * w, 0}, true);
        shownPageChanged();
        break;
    case PracticeSession::Move::Summary:
        endTableView_->reloadData();
        Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
        rootScroll_->setContentOffset(Point{w, 0}, true);
        break;
    case PracticeSession::Move::None: break;
    }
    refreshBars();
}

AttributedString YDCSViewController::counterText() const {
    const auto counter = session_->counter();
    return QuestionScreen::counterText(counter.group, counter.item, counter.total);
}

// Every title is read from the session on each call, so all the buttons match the latest step.
void YDCSViewController::refreshBars() {
    refreshTopBar();
    if (const auto& button = bottomButton()) button->setTitle(session_->bottomTitle());
    const PracticeSummary summary = session_->summary();
    submitBtn_->setTitle(summary.submitTitle());
    sideBtn_->setTitle(summary.sideTitle());
}

void YDCSViewController::reloadAnswered() {
    // Only questions with a live answer are reloaded.
    for (std::size_t q = 0; q < session_->questionCount(); ++q)
        if (!session_->liveAnswer(q).empty()) reloadQuestion(q);
}

void YDCSViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const double w = view()->bounds().width();
    // Offset divided by width, rounded. Example with w 375: 750 gives 2 and 560 gives 1.
    const auto index = static_cast<std::size_t>(std::lround(scrollView.contentOffset().x / w));
    if (&scrollView == rootScroll_.get()) {
        apply(session_->pagedRoot(index));
        // However the summary is reached, it shows the figures as they are now.
        const bool summary = index >= 1;
        // Indexes 1 and 2 both count as the summary; dark status-bar text returns only at index 0.
        Application::shared().setStatusBarStyle(summary ? StatusBarStyle::LightContent : StatusBarStyle::Default, true);
        if (summary) endTableView_->reloadData();
        return;
    }
    if (&scrollView == pages().pager().get()) {
        apply(session_->pagedToPage(index));
        // Runs after every page swipe, whatever move the step carries.
        shownPageChanged();
        return;
    }
    // Any other scroll view is looked up among the material pages; one that belongs to no material
    // gets no step.
    if (const auto page = pages().materialPageOf(scrollView)) apply(session_->pagedToQuestion(*page, index));
}

void YDCSViewController::pageRowTapped(std::size_t q, std::size_t section, std::size_t row) {
    apply(session_->tapRow(q, section, row));
}

void YDCSViewController::submitAction() {
    const double w = view()->bounds().width();
    // The root scrolls to the summary first, whatever the submit outcome is.
    rootScroll_->setContentOffset(Point{w, 0}, true);
    // HandIn sends the suite and opens the report; any other outcome rebuilds the pages from the
    // session's new state.
    if (session_->submit() == PracticeSession::GroupEnd::HandIn) {
        handIn();
        return;
    }
    clearView();
}

void YDCSViewController::handIn() {
    auto tabs = tabBarController();
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    // The indicator goes on the tab bar's view when there is one.
    ApiCall("submit_exercise_suit", session_->handInParams())
        .forScreen(shared_from_this())
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([weak](const Value& data) {
            auto self = weak.lock();
            // A reply that arrives after the screen has left its navigation stack opens nothing.
            if (!self || !self->navigationController()) return;
            const PracticeSession& session = *self->session_;
            PracticeHandIn handIn;
            handIn.title = session.suite().title();
            handIn.report = data;
            handIn.groups = session.groups();
            handIn.answers = session.totalAnswers();
            handIn.lookups = session.lookups();
            handIn.rightNos = session.allRightNos();
            handIn.questionCount = session.reportQuestionCount();
            // The report is built from the session as it stands when the reply arrives; if no
            // screen comes back, nothing is pushed.
            auto report = ReviewOpener::shared().practiceReport(handIn);
            if (!report) return;
            self->navigationController()->pushViewController(report, true);
            Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
        });
}

void YDCSViewController::summaryRowTapped(std::size_t row) {
    switch (session_->summaryRowTapped(row)) {
    case PracticeSession::SummaryAction::WrongAnalysis: openAnalysis(session_->wrongItems()); break;
    case PracticeSession::SummaryAction::WholeAnalysis: openAnalysis(session_->groupInfos()); break;
    case PracticeSession::SummaryAction::None: break;
    }
}

void YDCSViewController::openAnalysis(const Value& infos) {
    auto navigation = navigationController();
    if (!navigation) return;
    AnalysisRequest request;
    request.infos = infos;
    // The analysis gets the current answers and reloadAnswered as its refresh callback.
    request.answers = session_->currentAnswers();
    request.title = session_->suite().title();
    request.lookups = session_->lookups();
    request.updateData = true;
    request.refresh = bindWeak(this, &YDCSViewController::reloadAnswered);
    auto analysis = ReviewOpener::shared().answerAnalysis(request);
    if (!analysis) return;
    navigation->pushViewController(analysis, true);
    // 0.3 seconds later the root scrolls back to the summary behind the pushed analysis.
    after(0.3, bindWeak(this, [](YDCSViewController& self) {
              self.rootScroll_->setContentOffset(Point{self.view()->bounds().width(), 0}, true);
          }));
}

void YDCSViewController::pop() {
    auto alert = std::make_shared<AlertView>("提示", "是否结束练习？", "取消", std::vector<std::string>{"确定"});
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    alert->on_click = [weak](int index) {
        auto self = weak.lock();
        // Only button index 1 ends the run; any other index, or a controller that has gone, leaves
        // everything as it is.
        if (!self || index != 1) return;
        Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
        if (auto navigation = self->navigationController()) {
            if (self->ispop_) navigation->popViewController(true);
            else navigation->popToRootViewController(true);
        }
        // Posted after every confirmed leave, even when there is no navigation controller to pop.
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    };
    alert->show();
}
