#include "practice/YDCSViewController.h"

#include <cmath>

#include "core/Theme.h"
#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/RecordStore.h"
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
#include "practice/ModelText.h"
#include "practice/PageTheme.h"
#include "practice/PointView.h"
#include "practice/PracticeResume.h"
#include "practice/PracticeSummaryTable.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionPageActions.h"
#include "practice/QuestionTable.h"
#include "practice/ReviewOpener.h"
#include "platform/UsingPlatform.h"

namespace {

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
    label->setText(modelText(title));
    return label;
}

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

YDCSViewController::YDCSViewController(const Value& inputs) : inputs_(inputs) {
    setPrefersNavigationBarHidden(true);  // the screen draws its own top bars
    SuiteReply suite(inputs["dataDic"]);
    auto resume = inputs["needSetData"].boolValue() ? PracticeResume::build(suite) : std::nullopt;
    session_ = std::make_unique<PracticeSession>(suite, QuestionLookups::create(), resume);
    favourite_ = std::make_unique<FavouriteToggle>(session_->lookups());
    // A failed answer is not retried: the hand-in carries it.
    session_->on_answer = [](const Value& params) { ApiCall("submit_exercise_answer", params).silently().send(); };
}

YDCSViewController::~YDCSViewController() = default;

std::shared_ptr<YDCSViewController> YDCSViewController::sharedSelf() {
    return std::static_pointer_cast<YDCSViewController>(shared_from_this());
}

void YDCSViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::fromHex(0xf7f7f7));
    navigationItem()->setHidesBackButton(true);
    setInteractivePopDisabled(true);
    setAutomaticallyAdjustsScrollViewInsets(false);
    pages_.setDelegate(std::static_pointer_cast<ScrollViewDelegate>(sharedSelf()));
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    auto& center = NotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(AppNotifications::kReloadUser, [weak](const Notification&) {
        if (auto self = weak.lock()) self->reloadAnswered();
    }));
    observers_.push_back(center.addObserver(AppNotifications::kWriteNotesSuccess, [weak](const Notification& note) {
        auto self = weak.lock();
        if (!self) return;
        const std::string key = QuestionLookups::keyFor(note.object);
        for (std::size_t q = 0; q < self->session_->questionCount(); ++q)
            if (QuestionLookups::keyFor(self->session_->question(q)["qid"]) == key) self->reloadQuestion(q);
    }));
    buildFrame();
}

void YDCSViewController::buildFrame() {
    Application::shared().setStatusBarStyle(StatusBarStyle::Default, true);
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
    rootScroll_->setContentSize(Size{2.5 * w, 0});
    view()->addSubview(rootScroll_);

    // The question area's top bar.
    auto top = std::make_shared<View>(Rect(0, 0, w, kTopBarHeight));
    top->setBackgroundColor(Color::white());
    top->addSubview(backButton("arrow_green", leave));
    top->addSubview(titleLabel(Rect(45, 14, w - 201, 50), title, Color::fromHex(0x444444)));
    showNumlab_ = std::make_shared<Label>(Rect(w - 138, 14, 100, 50));
    showNumlab_->setTextAlignment(TextAlignment::Right);
    top->addSubview(showNumlab_);
    topCollectBtn_ = std::make_shared<Button>(Rect(w - 36, 14, 26, 50));
    Theme::setStyleIcon(*topCollectBtn_, "shoucang_0", ControlState::Normal);
    Theme::setStyleIcon(*topCollectBtn_, "shoucang_1", ControlState::Selected);
    topCollectBtn_->setImageEdgeInsets(EdgeInsets{14, 4, 14, 0});
    topCollectBtn_->setHidden(true);
    topCollectBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        auto self = weak.lock();
        if (!self) return;
        if (auto q = self->session_->shownQuestion()) self->toggleFavourite(*q);
    });
    top->addSubview(topCollectBtn_);
    auto line = std::make_shared<View>(Rect(0, 63.5, w, 0.5));
    line->setBackgroundColor(Color::lightGray());
    top->addSubview(line);
    rootScroll_->addSubview(top);

    // The group summary.
    auto summaryTop = std::make_shared<View>(Rect(w, 0, w, kTopBarHeight));
    summaryTop->setBackgroundColor(QUILLORA_PAGE_THEME(bgcolor_1));
    summaryTop->addSubview(backButton("arrow_whrite", leave));
    summaryTop->addSubview(titleLabel(Rect(45, 14, w - 175, 50), title, QUILLORA_PAGE_THEME(fontcolor_1)));
    rootScroll_->addSubview(summaryTop);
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
    summaryBar->setBackgroundColor(QUILLORA_PAGE_THEME(bgcolor_2));
    summaryBar->setAlpha(0.9);
    submitBtn_ = barButton(Rect(0, 0, w, kBottomBarHeight), Color::clear(), 16);
    submitBtn_->setTitleColor(Color::white());
    submitBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->submitAction();
    });
    summaryBar->addSubview(submitBtn_);
    rootScroll_->addSubview(summaryBar);

    // The side page, of which only the left half can be scrolled into view.
    auto side = std::make_shared<View>(Rect(2 * w, 0, w, h));
    side->setBackgroundColor(QUILLORA_PAGE_THEME(bgcolor_7));
    rootScroll_->addSubview(side);
    sideBtn_ = barButton(Rect(2 * w + 20, h / 2 - 70, w / 2 - 40, 34), QUILLORA_PAGE_THEME(bgcolor_1), 15);
    sideBtn_->setTitleColor(QUILLORA_PAGE_THEME(fontcolor_1));
    sideBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->submitAction();
    });
    rootScroll_->addSubview(sideBtn_);
    auto back = barButton(Rect(2 * w + 20, h / 2 - 20, w / 2 - 40, 34), QUILLORA_PAGE_THEME(bgcolor_1), 15);
    back->setTitle("返回");
    back->setTitleColor(QUILLORA_PAGE_THEME(fontcolor_1));
    back->addTarget(ControlEvent::TouchUpInside, [leave](const auto&) { leave(); });
    rootScroll_->addSubview(back);

    after(kPageBuildDelay, bindWeak(this, &YDCSViewController::buildPages));
}

void YDCSViewController::buildPages() {
    const double w = view()->bounds().width();
    const double h = Screen::main().bounds().height();
    const double pageHeight = h - kTopBarHeight;
    const PracticePages& pages = session_->pages();
    const Value infos = session_->groupInfos();

    const auto& pager = pages_.makePager(Rect(0, kTopBarHeight, w, pageHeight), kPagerTag, pages.count());
    rootScroll_->addSubview(pager);
    for (std::size_t i = 0; i < pages.count(); ++i) {
        const auto page = pages.page(i);
        pages_.buildPage(i, page.firstQuestion, page.questionCount, infos[page.info], page.material);
    }

    // Where the suite (re)opens.
    pager->setContentOffset(Point{static_cast<double>(session_->page()) * w, 0}, false);
    if (auto material = materialPageAt(session_->page()); material && session_->shownQuestion())
        material->showQuestion(*session_->shownQuestion() - pages.page(session_->page()).firstQuestion, false);

    auto bar = std::make_shared<View>(Rect(0, rootScroll_->frame().height() - kBottomBarHeight, w, kBottomBarHeight));
    bar->setBackgroundColor(QUILLORA_PAGE_THEME(bgcolor_2));
    bar->setAlpha(0.9);
    auto button = barButton(Rect(0, 0, w, kBottomBarHeight), Color::clear(), 16);
    button->setTitleColor(Color::white());
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    button->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->apply(self->session_->bottomButton());
    });
    bar->addSubview(button);
    rootScroll_->addSubview(bar);
    pages_.setBottomBar(bar, button);

    endTableView_->reloadData();
    rootScroll_->setContentOffset(Point{session_->isOnSummary() ? w : 0, 0}, false);
    // Each group opens on its questions, under dark status-bar text.
    if (!session_->isOnSummary()) Application::shared().setStatusBarStyle(StatusBarStyle::Default, true);
    refreshBars();
}

void YDCSViewController::clearView() {
    pages_.clear();
    after(kPageBuildDelay, bindWeak(this, &YDCSViewController::buildPages));
}

void YDCSViewController::apply(const PracticeSession::Step& step) {
    for (std::size_t q : step.redraw) reloadQuestion(q);
    if (step.markedRight) endTableView_->reloadData();
    if (step.redrawLater) {
        after(PracticeSession::kRedrawDelay,
              bindWeak(this, [q = *step.redrawLater](YDCSViewController& self) { self.reloadQuestion(q); }));
    }
    const double w = view()->bounds().width();
    const auto shown = session_->shownQuestion();
    const auto page = session_->pages().page(session_->page());
    switch (step.move) {
    case PracticeSession::Move::NextInMaterial:
        if (auto material = materialPageAt(session_->page()); material && shown)
            material->showQuestion(*shown - page.firstQuestion, true);
        cutoverBottomBar();
        break;
    case PracticeSession::Move::NextPage:
        if (auto material = materialPageAt(session_->page()); material && shown)
            material->showQuestion(*shown - page.firstQuestion, false);
        if (const auto& pager = pages_.pager())
            pager->setContentOffset(Point{static_cast<double>(session_->page()) * w, 0}, true);
        cutoverBottomBar();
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

void YDCSViewController::refreshBars() {
    const auto counter = session_->counter();
    AttributedString text(counter.group, TextAttributes{Font::system(14), Color::gray(0.5)});
    text.append(counter.item, TextAttributes{Font::system(20), QUILLORA_PAGE_THEME(bgcolor_2)});
    text.append(counter.total, TextAttributes{Font::system(14), Color::gray(0.5)});
    showNumlab_->setAttributedText(text);
    if (const auto& button = pages_.bottomButton()) button->setTitle(session_->bottomTitle());
    const PracticeSummary summary = session_->summary();
    submitBtn_->setTitle(summary.submitTitle());
    sideBtn_->setTitle(summary.sideTitle());
    const auto shown = session_->shownQuestion();
    topCollectBtn_->setHidden(!shown);
    if (!shown) return;
    const Value qid = session_->question(*shown)["qid"];
    topCollectBtn_->setSelected(session_->lookups()->isCollected(qid));
    topCollectBtn_->setUserInteractionEnabled(!favourite_->isBusy(qid));
}

void YDCSViewController::reloadAnswered() {
    for (std::size_t q = 0; q < session_->questionCount(); ++q)
        if (!session_->liveAnswer(q).empty()) reloadQuestion(q);
}

void YDCSViewController::setBottomBarHidden(bool hidden) {
    if (!pages_.bottomBar()) return;
    // Stored for the page where it changed, whatever page shows when the fade ends.
    session_->setBottomBarHidden(session_->page(), hidden);
    pages_.fadeBottomBar(hidden);
}

void YDCSViewController::cutoverBottomBar() { pages_.cutoverBottomBar(session_->isBottomBarHidden(session_->page())); }

void YDCSViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const double w = view()->bounds().width();
    const auto index = static_cast<std::size_t>(std::lround(scrollView.contentOffset().x / w));
    if (&scrollView == rootScroll_.get()) {
        apply(session_->pagedRoot(index));
        // However the summary is reached, it shows the figures as they are now.
        const bool summary = index >= 1;
        Application::shared().setStatusBarStyle(summary ? StatusBarStyle::LightContent : StatusBarStyle::Default, true);
        if (summary) endTableView_->reloadData();
        return;
    }
    if (&scrollView == pages_.pager().get()) {
        apply(session_->pagedToPage(index));
        cutoverBottomBar();
        return;
    }
    if (const auto page = pages_.materialPageOf(scrollView)) apply(session_->pagedToQuestion(*page, index));
}

void YDCSViewController::pageRowTapped(std::size_t q, std::size_t section, std::size_t row) {
    apply(session_->tapRow(q, section, row));
}

void YDCSViewController::submitAction() {
    const double w = view()->bounds().width();
    rootScroll_->setContentOffset(Point{w, 0}, true);
    if (session_->submit() == PracticeSession::GroupEnd::HandIn) {
        handIn();
        return;
    }
    clearView();
}

void YDCSViewController::handIn() {
    auto tabs = tabBarController();
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    ApiCall("submit_exercise_suit", session_->handInParams())
        .forScreen(shared_from_this())
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([weak](const Value& data) {
            auto self = weak.lock();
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
    request.answers = session_->currentAnswers();
    request.title = session_->suite().title();
    request.lookups = session_->lookups();
    request.updateData = true;
    request.refresh = bindWeak(this, &YDCSViewController::reloadAnswered);
    auto analysis = ReviewOpener::shared().answerAnalysis(request);
    if (!analysis) return;
    navigation->pushViewController(analysis, true);
    after(0.3, bindWeak(this, [](YDCSViewController& self) {
              self.rootScroll_->setContentOffset(Point{self.view()->bounds().width(), 0}, true);
          }));
}

void YDCSViewController::pop() {
    auto alert = std::make_shared<AlertView>("提示", "是否结束练习？", "取消", std::vector<std::string>{"确定"});
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    alert->on_click = [weak](int index) {
        auto self = weak.lock();
        if (!self || index != 1) return;
        Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
        if (auto navigation = self->navigationController()) {
            if (self->inputs_["ispop"].boolValue()) navigation->popViewController(true);
            else navigation->popToRootViewController(true);
        }
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    };
    alert->show();
}

bool YDCSViewController::isGuest() const {
    return RecordStore::shared().record(RecordStore::kUserInfo)["bool"].boolValue();
}

void YDCSViewController::toggleFavourite(std::size_t q) {
    if (isGuest()) {
        AppUtils::ykShowLogin(shared_from_this());
        return;
    }
    const Value qid = session_->question(q)["qid"];
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    favourite_->toggle(qid, shared_from_this(), [weak, q] {
        auto self = weak.lock();
        if (!self) return;
        self->reloadQuestion(q);
        self->refreshBars();
    });
    refreshBars();
}

void YDCSViewController::pageCollectTapped(std::size_t q, const std::shared_ptr<Button>&) { toggleFavourite(q); }

void YDCSViewController::pagePointTapped(const std::string& pointId) {
    PointView::showPointWithID(pointId, shared_from_this());
}

void YDCSViewController::pageAuthorTapped(std::size_t q) {
    QuestionPageActions::authorPage(shared_from_this(), session_->question(q));
}

void YDCSViewController::pageWriteNote(std::size_t q) {
    if (isGuest()) {
        AppUtils::ykShowLogin(shared_from_this());
        return;
    }
    const Value qid = session_->question(q)["qid"];
    std::weak_ptr<YDCSViewController> weak = sharedSelf();
    QuestionPageActions::writeNote(shared_from_this(), *session_->lookups(), qid, [weak, qid, q](const Value& note) {
        auto self = weak.lock();
        if (!self) return;
        self->session_->lookups()->setSavedNote(qid, note);
        self->reloadQuestion(q);
    });
}

void YDCSViewController::pageAllNotes(std::size_t q) {
    QuestionPageActions::allNotes(shared_from_this(), *session_->lookups(), session_->question(q)["qid"]);
}

void YDCSViewController::pageReportError(std::size_t q) {
    QuestionPageActions::reportError(shared_from_this(), session_->question(q)["qid"]);
}

void YDCSViewController::pageBottomBarHidden(bool hidden) { setBottomBarHidden(hidden); }

bool YDCSViewController::pageIsBottomBarHidden() const { return pages_.isBottomBarHidden(); }
