/*
 * Drives the analysis pager's views around an AnalysisPaging. The constructor indexes the
 * handed-in answers by their `no`. viewDidLoad puts up the status strip and the progress
 * indicator. initMainView then builds the root scroll view and top bar, asks the paging which
 * pages open() needs, and defers the pager itself by kPageBuildDelay. initExeScrollView makes the
 * pager, builds those pages, scrolls to the current page, adds the bottom bar and hides the
 * indicator. After that, scroll callbacks report page and question changes to the paging, build
 * the neighbours it returns and refresh the top bar.
 */
#include "review/AnalysisPager.h"

#include <cmath>

#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "practice/PointView.h"
#include "practice/QuestionLookups.h"
#include "review/ConclusionModel.h"
#include "platform/UsingPlatform.h"

AnalysisPager::AnalysisPager(AnalysisRequest request, std::optional<AnalysisStart> start)
    : request_(std::move(request)), start_(start), paging_(request_.infos) {
    // With this, lookups() always returns lookups, whether or not the request brought its own.
    if (!request_.lookups) request_.lookups = QuestionLookups::create();
    // Answer records without a `no` text are skipped, since they could never match a question.
    for (const Value& record : request_.answers.items()) {
        const std::string no = record["no"].serverText();
        if (!no.empty()) answerByNo_.set(no, record);
    }
    setPrefersNavigationBarHidden(true);  // the pager draws its own bar
}

AnalysisPager::~AnalysisPager() = default;

std::shared_ptr<AnalysisPager> AnalysisPager::sharedSelf() { return self<AnalysisPager>(); }

std::string AnalysisPager::pageLiveAnswer(std::size_t q) const {
    const std::string no = paging_.question(q)["no"].serverText();
    // A question without a `no` text gets an empty answer rather than a lookup.
    if (no.empty()) return std::string();
    return answerByNo_[no]["answer"].serverText();
}

void AnalysisPager::viewDidLoad() {
    view()->setBackgroundColor(Color::white());
    setAutomaticallyAdjustsScrollViewInsets(false);
    // The white strip fills the kStatusStrip above the root scroll view, and topBarRefreshed
    // recolours it together with the bar.
    navBackView_ = std::make_shared<View>(Rect(0, 0, view()->bounds().width(), kStatusStrip));
    navBackView_->setBackgroundColor(Color::white());
    view()->addSubview(navBackView_);
    ProgressHUD::show(view());
    initMainView();
}

void AnalysisPager::viewWillAppear(bool) { Application::shared().setStatusBarStyle(StatusBarStyle::Default, true); }

void AnalysisPager::viewWillDisappear(bool) {
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
    // This runs only when the pager is being removed, not when another screen covers it.
    if (isMovingFromParent()) leaving();
}

void AnalysisPager::initMainView() {
    const double w = view()->bounds().width();
    const double h = Screen::main().bounds().height();
    // The back closure holds the pager weakly, so the bar does not keep the pager alive.
    std::weak_ptr<AnalysisPager> weak = sharedSelf();

    rootScrollView_ = std::make_shared<ScrollView>(Rect(0, kStatusStrip, w, h - kStatusStrip));
    rootScrollView_->setTag(kRootTag);
    rootScrollView_->setBackgroundColor(Color::clear());
    rootScrollView_->setPagingEnabled(true);
    rootScrollView_->setShowsHorizontalScrollIndicator(false);
    rootScrollView_->setShowsVerticalScrollIndicator(false);
    rootScrollView_->setContentSize(Size{w, 0});

    navView_ = makeTopBar(w, TopBarStyle{kBarHeight, 0, true}, request_.title.serverText(), [weak] {
        if (auto self = weak.lock()) self->pop();
    });
    rootScrollView_->addSubview(navView_);
    view()->addSubview(rootScrollView_);

    // open() already counts these pages as built, but their views wait in firstBuilds_ until
    // initExeScrollView runs after the delay.
    firstBuilds_ = paging_.open(start_);
    refreshTopBar();
    // Bound weakly to this, so the deferred build does not keep the pager alive.
    after(kPageBuildDelay, bindWeak(this, &AnalysisPager::initExeScrollView));
}

void AnalysisPager::initExeScrollView() {
    const double w = view()->bounds().width();
    const auto& pager = makePager(Rect(0, kBarHeight, w, rootScrollView_->frame().height() - kBarHeight + 1), kPagerTag,
                                  paging_.pageCount());
    rootScrollView_->addSubview(pager);
    // Pages are built in the order open() returned them, and the list is emptied once used.
    for (const auto& first : firstBuilds_) build(first);
    firstBuilds_.clear();
    // The jump is unanimated, straight to the current page: page 3 on a 375-wide screen gives x
    // 1125.
    pager->setContentOffset(Point{w * static_cast<double>(paging_.currentPage()), 0}, false);
    initBtmView();
    ProgressHUD::hide(view());
    refreshTopBar();
}

void AnalysisPager::build(const AnalysisPaging::Build& build) {
    const PracticePages::Page page = paging_.pages().page(build.page);
    preparePage(build.page);
    std::optional<std::size_t> shown;
    // Only a material page receives the shown question, relative to its first question: with first
    // question 4 and question 6 on show, it gets 2.
    if (const auto question = paging_.shownOn(build.page); question && page.material)
        shown = *question - page.firstQuestion;
    pages().buildPage(build.page, page.firstQuestion, page.questionCount, request_.infos[page.info], page.material,
                      shown);
}

void AnalysisPager::initBtmView() {
    const double w = view()->bounds().width();
    auto bar =
        std::make_shared<ImageView>(Rect(0, rootScrollView_->frame().height() - kBottomBarHeight, w, kBottomBarHeight));
    bar->setImage(Image::withColor(Theme::colour(Theme::bgcolor_1)));
    bar->setAlpha(0.9);
    bar->setUserInteractionEnabled(true);
    auto button = std::make_shared<Button>(Rect(0, 0, w, kBottomBarHeight));
    button->setTitle("返回");
    button->setTitleColor(Theme::colour(Theme::fontcolor_1));
    button->titleLabel()->setFont(Font::system(16));
    std::weak_ptr<AnalysisPager> weak = sharedSelf();
    button->addTarget(ControlEvent::TouchUpInside, [weak](const auto&) {
        if (auto self = weak.lock()) self->pop();
    });
    bar->addSubview(button);
    rootScrollView_->addSubview(bar);
    // Hands the bar and its button to the question engine.
    setBottomBar(bar, button);
}

Color AnalysisPager::barColor(std::size_t) const { return Color::white(); }

AttributedString AnalysisPager::counterText() const {
    const auto shown = paging_.shownQuestion();
    // The counter stays empty when nothing is on show, as with an empty list; otherwise, position
    // 0 of 12 questions reads "1 / 12".
    if (!shown) return AttributedString();
    return QuestionScreen::counterText("", std::to_string(*shown + 1), " / " + std::to_string(paging_.questionCount()));
}

void AnalysisPager::topBarRefreshed(std::optional<std::size_t> shown) {
    // With nothing on show, the bar keeps its colour.
    if (!shown) return;
    const Color color = barColor(*shown);
    navBackView_->setBackgroundColor(color);
    navView_->setBackgroundColor(color);
}

void AnalysisPager::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const double w = view()->bounds().width();
    // A zero width would make the division below meaningless.
    if (w <= 0) return;
    if (&scrollView == pages().pager().get()) {
        const double offset = scrollView.contentOffset().x / w;
        if (offset < 0) return;
        // The offset is cut down to whole pages: 750 / 375 gives page 2. pagedTo returns nothing
        // for the same page, and then nothing is rebuilt.
        const auto builds = paging_.pagedTo(static_cast<std::size_t>(offset));
        if (!builds) return;
        shownPageChanged();
        for (const auto& next : *builds) build(next);
        refreshTopBar();
        return;
    }
    // Any other scroll view is a material page's question pager; its offset is rounded to the
    // nearest question, and pagedInPage ignores out-of-range indexes.
    if (const auto page = pages().materialPageOf(scrollView)) {
        paging_.pagedInPage(*page, static_cast<std::size_t>(std::lround(scrollView.contentOffset().x / w)));
        refreshTopBar();
    }
}

void AnalysisPager::pop() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

std::weak_ptr<RichTextLabelDelegate> AnalysisPager::pageLinkDelegate() const {
    // The const method gets a non-const shared pointer so that it can hand itself out as a weak
    // link delegate.
    auto self = std::const_pointer_cast<AnalysisPager>(this->self<AnalysisPager>());
    return std::static_pointer_cast<RichTextLabelDelegate>(self);
}

void AnalysisPager::richTextLabelDidSelectLink(RichTextLabel&, const std::string& url) {
    // The link is turned into a key-point id, and that point is shown over this screen.
    PointView::showPointWithID(ConclusionModel::pointIdOfLink(url), shared_from_this());
}
