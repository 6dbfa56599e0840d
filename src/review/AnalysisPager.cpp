#include "review/AnalysisPager.h"

#include <cmath>

#include "core/Theme.h"
#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "practice/MaterialPage.h"
#include "practice/ModelText.h"
#include "practice/PageTheme.h"
#include "practice/PointView.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionPageActions.h"
#include "practice/QuestionTable.h"
#include "review/ConclusionModel.h"
#include "platform/UsingPlatform.h"

AnalysisPager::AnalysisPager(AnalysisRequest request, std::optional<AnalysisStart> start)
    : request_(std::move(request)), start_(start), paging_(request_.infos) {
    if (!request_.lookups) request_.lookups = QuestionLookups::create();
    favourite_ = std::make_unique<FavouriteToggle>(request_.lookups);
    for (const Value& record : request_.answers.items()) {
        const std::string no = modelText(record["no"]);
        if (!no.empty()) answerByNo_.set(no, record);
    }
    setPrefersNavigationBarHidden(true);  // the pager draws its own bar
}

AnalysisPager::~AnalysisPager() = default;

std::shared_ptr<AnalysisPager> AnalysisPager::sharedSelf() {
    return std::static_pointer_cast<AnalysisPager>(shared_from_this());
}

std::string AnalysisPager::pageLiveAnswer(std::size_t q) const {
    const std::string no = modelText(paging_.question(q)["no"]);
    if (no.empty()) return std::string();
    return modelText(answerByNo_[no]["answer"]);
}

void AnalysisPager::viewDidLoad() {
    view()->setBackgroundColor(Color::white());
    setAutomaticallyAdjustsScrollViewInsets(false);
    guest_ = RecordStore::shared().userInfo()["bool"].boolValue();
    pages_.setDelegate(std::static_pointer_cast<ScrollViewDelegate>(sharedSelf()));
    navBackView_ = std::make_shared<View>(Rect(0, 0, view()->bounds().width(), kStatusStrip));
    navBackView_->setBackgroundColor(Color::white());
    view()->addSubview(navBackView_);
    ProgressHUD::show(view());
    initMainView();
}

void AnalysisPager::viewWillAppear(bool) { Application::shared().setStatusBarStyle(StatusBarStyle::Default, true); }

void AnalysisPager::viewWillDisappear(bool) {
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
    if (isMovingFromParent()) leaving();
}

void AnalysisPager::initMainView() {
    const double w = view()->bounds().width();
    const double h = Screen::main().bounds().height();
    std::weak_ptr<AnalysisPager> weak = sharedSelf();

    rootScrollView_ = std::make_shared<ScrollView>(Rect(0, kStatusStrip, w, h - kStatusStrip));
    rootScrollView_->setTag(kRootTag);
    rootScrollView_->setBackgroundColor(Color::clear());
    rootScrollView_->setPagingEnabled(true);
    rootScrollView_->setShowsHorizontalScrollIndicator(false);
    rootScrollView_->setShowsVerticalScrollIndicator(false);
    rootScrollView_->setContentSize(Size{w, 0});

    navView_ = std::make_shared<View>(Rect(0, 0, w, kBarHeight));
    navView_->setBackgroundColor(Color::white());
    auto rule = std::make_shared<View>(Rect(0, 43.5, w, 0.5));
    rule->setBackgroundColor(Color::lightGray());
    navView_->addSubview(rule);
    auto back = std::make_shared<Button>(Rect(0, 0, 50, kBarHeight));
    auto arrow = std::make_shared<ImageView>(Rect(17, 11, 12, 22));
    arrow->setImage(Image::named("arrow_green"));
    back->addSubview(arrow);
    back->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->pop();
    });
    navView_->addSubview(back);
    auto title = std::make_shared<Label>(Rect(45, 0, w - 201, kBarHeight));
    title->setFont(Font::boldSystem(16));
    title->setTextColor(Color::fromHex(0x444444));
    title->setText(modelText(request_.title));
    navView_->addSubview(title);
    showNumlab_ = std::make_shared<Label>(Rect(w - 138, 0, 100, kBarHeight));
    showNumlab_->setTextAlignment(TextAlignment::Right);
    navView_->addSubview(showNumlab_);
    topCollectBtn_ = std::make_shared<Button>(Rect(w - 36, 0, 26, kBarHeight));
    Theme::setStyleIcon(*topCollectBtn_, "shoucang_0", ControlState::Normal);
    Theme::setStyleIcon(*topCollectBtn_, "shoucang_1", ControlState::Selected);
    topCollectBtn_->setImageEdgeInsets(EdgeInsets{11, 4, 11, 0});
    topCollectBtn_->setHidden(true);
    topCollectBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->topCollectAction();
    });
    navView_->addSubview(topCollectBtn_);
    rootScrollView_->addSubview(navView_);
    view()->addSubview(rootScrollView_);

    firstBuilds_ = paging_.open(start_);
    refreshBar();
    after(kPageBuildDelay, bindWeak(this, &AnalysisPager::initExeScrollView));
}

void AnalysisPager::initExeScrollView() {
    const double w = view()->bounds().width();
    const auto& pager = pages_.makePager(Rect(0, kBarHeight, w, rootScrollView_->frame().height() - kBarHeight + 1),
                                         kPagerTag, paging_.pageCount());
    rootScrollView_->addSubview(pager);
    for (const auto& first : firstBuilds_) build(first);
    firstBuilds_.clear();
    pager->setContentOffset(Point{w * static_cast<double>(paging_.currentPage()), 0}, false);
    initBtmView();
    ProgressHUD::hide(view());
    refreshBar();
}

void AnalysisPager::build(const AnalysisPaging::Build& build) {
    const PracticePages::Page page = paging_.pages().page(build.page);
    preparePage(build.page);
    std::optional<std::size_t> shown;
    if (const auto question = paging_.shownOn(build.page); question && page.material)
        shown = *question - page.firstQuestion;
    pages_.buildPage(build.page, page.firstQuestion, page.questionCount, request_.infos[page.info], page.material,
                     shown);
}

void AnalysisPager::initBtmView() {
    const double w = view()->bounds().width();
    auto bar =
        std::make_shared<ImageView>(Rect(0, rootScrollView_->frame().height() - kBottomBarHeight, w, kBottomBarHeight));
    bar->setImage(AppUtils::callImageWithColor(QUILLORA_PAGE_THEME(bgcolor_1)));
    bar->setAlpha(0.9);
    bar->setUserInteractionEnabled(true);
    auto button = std::make_shared<Button>(Rect(0, 0, w, kBottomBarHeight));
    button->setTitle("返回");
    button->setTitleColor(QUILLORA_PAGE_THEME(fontcolor_1));
    button->titleLabel()->setFont(Font::system(16));
    std::weak_ptr<AnalysisPager> weak = sharedSelf();
    button->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->pop();
    });
    bar->addSubview(button);
    rootScrollView_->addSubview(bar);
    pages_.setBottomBar(bar, button);
    if (paging_.isBarHidden(paging_.currentPage())) {
        bar->setAlpha(0);
        bar->setHidden(true);
    }
}

Color AnalysisPager::barColor(std::size_t) const { return Color::white(); }

void AnalysisPager::refreshBar() {
    const auto shown = paging_.shownQuestion();
    topCollectBtn_->setHidden(!shown);
    if (!shown) {
        showNumlab_->setText("");
        return;
    }
    AttributedString counter(std::to_string(*shown + 1),
                             TextAttributes{Font::system(20), QUILLORA_PAGE_THEME(bgcolor_2)});
    counter.append(" / " + std::to_string(paging_.questionCount()), TextAttributes{Font::system(14), Color::gray(0.5)});
    showNumlab_->setAttributedText(counter);
    const Color color = barColor(*shown);
    navBackView_->setBackgroundColor(color);
    navView_->setBackgroundColor(color);
    const Value qid = paging_.question(*shown)["qid"];
    topCollectBtn_->setSelected(request_.lookups->isCollected(qid));
    topCollectBtn_->setUserInteractionEnabled(!favourite_->isBusy(qid));
}

void AnalysisPager::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const double w = view()->bounds().width();
    if (w <= 0) return;
    if (&scrollView == pages_.pager().get()) {
        const double offset = scrollView.contentOffset().x / w;
        if (offset < 0) return;
        const auto builds = paging_.pagedTo(static_cast<std::size_t>(offset));
        if (!builds) return;
        cutoverSetBtmViewHidden();
        for (const auto& next : *builds) build(next);
        refreshBar();
        return;
    }
    if (const auto page = pages_.materialPageOf(scrollView)) {
        paging_.pagedInPage(*page, static_cast<std::size_t>(std::lround(scrollView.contentOffset().x / w)));
        refreshBar();
    }
}

void AnalysisPager::setBtmViewHidden(bool hidden) {
    if (!pages_.bottomBar()) return;
    // Kept for the page where it changed, whatever page shows when the fade ends.
    paging_.setBarHidden(paging_.currentPage(), hidden);
    pages_.fadeBottomBar(hidden);
}

void AnalysisPager::cutoverSetBtmViewHidden() { pages_.cutoverBottomBar(paging_.isBarHidden(paging_.currentPage())); }

void AnalysisPager::pageBottomBarHidden(bool hidden) { setBtmViewHidden(hidden); }

bool AnalysisPager::pageIsBottomBarHidden() const { return pages_.isBottomBarHidden(); }

void AnalysisPager::pop() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

bool AnalysisPager::guestStopped() {
    if (!asksGuest() || !guest_) return false;
    AppUtils::ykShowLogin(shared_from_this());
    return true;
}

void AnalysisPager::topCollectAction() {
    if (const auto shown = paging_.shownQuestion()) toggleFavourite(*shown);
}

void AnalysisPager::pageCollectTapped(std::size_t q, const std::shared_ptr<Button>&) { toggleFavourite(q); }

void AnalysisPager::toggleFavourite(std::size_t q) {
    if (guestStopped()) return;
    const Value qid = paging_.question(q)["qid"];
    const bool before = request_.lookups->isCollected(qid);
    std::weak_ptr<AnalysisPager> weak = sharedSelf();
    favourite_->toggle(qid, shared_from_this(), [weak, q, qid, before] {
        auto self = weak.lock();
        if (!self) return;
        if (self->request_.lookups->isCollected(qid) != before) self->setNeedsUpdate();
        self->reloadQuestion(q);
        self->refreshBar();
    });
    refreshBar();
}

void AnalysisPager::noteSaved(std::size_t q, const Value& note) {
    request_.lookups->setSavedNote(paging_.question(q)["qid"], note);
    reloadQuestion(q);
    setNeedsUpdate();
}

void AnalysisPager::pageWriteNote(std::size_t q) {
    if (guestStopped()) return;
    std::weak_ptr<AnalysisPager> weak = sharedSelf();
    QuestionPageActions::writeNote(shared_from_this(), *request_.lookups, paging_.question(q)["qid"],
                                   [weak, q](const Value& note) {
                                       if (auto self = weak.lock()) self->noteSaved(q, note);
                                   });
}

void AnalysisPager::pageAllNotes(std::size_t q) {
    QuestionPageActions::allNotes(shared_from_this(), *request_.lookups, paging_.question(q)["qid"]);
}

void AnalysisPager::pageReportError(std::size_t q) {
    QuestionPageActions::reportError(shared_from_this(), paging_.question(q)["qid"]);
}

void AnalysisPager::pageAuthorTapped(std::size_t q) {
    QuestionPageActions::authorPage(shared_from_this(), paging_.question(q));
}

void AnalysisPager::pagePointTapped(const std::string& pointId) {
    PointView::showPointWithID(pointId, shared_from_this());
}

std::weak_ptr<RichTextLabelDelegate> AnalysisPager::pageLinkDelegate() const {
    auto self =
        std::const_pointer_cast<AnalysisPager>(std::static_pointer_cast<const AnalysisPager>(shared_from_this()));
    return std::static_pointer_cast<RichTextLabelDelegate>(self);
}

void AnalysisPager::richTextLabelDidSelectLink(RichTextLabel&, const std::string& url) {
    PointView::showPointWithID(ConclusionModel::pointIdOfLink(url), shared_from_this());
}
