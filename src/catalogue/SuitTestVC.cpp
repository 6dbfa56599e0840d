/*
 * Builds and drives the question-suite project screen. viewDidLoad lays out a back title, a header
 * of project details over a two-item segment, a grouped table with a load-state view inside it,
 * and an observer for the update notification. Each viewDidAppear calls loadData, whose reply goes
 * through model_.apply, fills the header's count and expiry labels and reloads the table. The
 * table's counts, heights, cells and footer come from model_, which also holds the selected tab,
 * so selectedSegment only switches the model and reloads. Scrolling moves the segment between the
 * header and the title view, and suite rows, pool rows and summary buttons all end in start.
 */
#include "catalogue/SuitTestVC.h"

#include "catalogue/BarSegment.h"
#include "catalogue/BookCell.h"
#include "catalogue/BookDetailView.h"
#include "core/Theme.h"
#include "catalogue/WrongSuitCell.h"
#include "catalogue/WrongSummaryCell.h"
#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/BannerRoute.h"
#include "core/LoadView.h"
#include "core/RecordStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "practice/ExerciseStarter.h"
#include "platform/UsingPlatform.h"

namespace {

// Taken off the screen height when sizing the table and the load view.
constexpr double kBarsHeight = 64;
// Height of the title view and of its back button; the segment is centred vertically in this
// height when it moves into the title view.
constexpr double kTitleHeight = 44;
// Seconds taken by the fade that brings the segment to full opacity after it moves into the title
// view.
constexpr double kFadeIn = 0.3;
// Font size given to each footer label that viewForFooter builds.
constexpr double kFooterFont = 13;

// Builds a centred rich-text label inset 15 points on each side with zero height; on a 375-wide
// view it is 345 wide. viewDidLoad measures with it and viewForFooter shows with it, so both wrap
// the text at the same width.
std::shared_ptr<RichTextLabel> explainLabel(double width, const std::string& text) {
    auto label = std::make_shared<RichTextLabel>(Rect(15, 15, width - 30, 0));
    label->setParagraphReplacement("");
    label->setTextAlignment(TextAlignment::Center);
    label->setText(text);
    return label;
}

}  // namespace

// Registry factory: only the "dataDic" entry of the inputs reaches the screen; no other key is
// read.
std::shared_ptr<SuitTestVC> SuitTestVC::create(const Value& inputs) {
    return std::make_shared<SuitTestVC>(inputs["dataDic"]);
}

// The project is moved into model_, which supplies the table's counts, heights, cells' data and
// the request parameters.
SuitTestVC::SuitTestVC(Value project) : model_(std::move(project)) {}

// Returns 0 until the view is loaded, so any layout computed before then gets zero width.
double SuitTestVC::width() const { return viewIfLoaded() ? viewIfLoaded()->frame().width() : 0; }

// Read from the shared base data on each call, so a footer built later shows whatever the store
// holds at that time.
std::string SuitTestVC::explainText() const {
    return RecordStore::shared().baseData()["placeholder_text"]["adv_explain"].serverText();
}

// Order matters: tableHeadBGView_ must exist before headView() runs because headView sets its
// frame, and tableView_ must exist before loadView_ is added to it.
void SuitTestVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    const double w = width();
    const double screenHeight = Screen::main().size().height;
    view()->setBackgroundColor(TableView::groupedBackgroundColor());
    // Swipe-back is off, so leaving goes through the back button in the title view.
    setInteractivePopDisabled(true);
    setPopToRoot_child(true);
    // The footer text is measured in the label's own font; it is shown smaller.
    rtlHeight_ = explainLabel(w, explainText())->optimumSize().height;

    // A right bar item sized like the back arrow that takes no touches; it only fills the slot.
    auto spacer = std::make_shared<Button>(Rect(0, 0, kBackArrowWidth, kBackArrowHeight));
    spacer->setUserInteractionEnabled(false);
    navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(spacer));
    // The title view is a full-width label showing the back text; the 40-point button on its left
    // edge calls pop.
    titView_ = std::make_shared<Label>(Rect(0, 0, w, kTitleHeight));
    titView_->setBackgroundColor(std::nullopt);
    titView_->setText("返回");
    titView_->setFont(Font::system(17));
    titView_->setTextColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    titView_->setUserInteractionEnabled(true);
    auto back = std::make_shared<Button>(Rect(0, 0, 40, kTitleHeight));
    back->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &SuitTestVC::pop));
    titView_->addSubview(back);
    navigationItem()->setTitleView(titView_);

    // Added before the table so it sits underneath it. Its height starts at 0, headView sets it to
    // the header's height, and scrollViewDidScroll resizes it to kHeaderHeight minus the offset.
    tableHeadBGView_ = std::make_shared<View>(Rect(0, 0, w, 0));
    tableHeadBGView_->setBackgroundColor(Theme::colour(Theme::bgcolor_1));
    view()->addSubview(tableHeadBGView_);

    auto self = this->self<SuitTestVC>();
    // The table's height is the screen height less kBarsHeight. An empty footer view is set, and
    // the header comes from headView.
    tableView_ = std::make_shared<TableView>(Rect(0, 0, w, screenHeight - kBarsHeight), TableViewStyle::Grouped);
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setTableHeaderView(headView());
    view()->addSubview(tableView_);

    // The load view sits inside the table below kHeaderHeight and starts hidden. loadData,
    // updateData and selectedSegment hide it again before deciding whether to show a message.
    loadView_ = std::make_shared<LoadView>(
        Rect(0, SuitTestModel::kHeaderHeight, w, screenHeight - SuitTestModel::kHeaderHeight - kBarsHeight));
    loadView_->setDelegate(self);
    loadView_->showMessage()->setTextColor(Color::fromHex(0x808080));
    loadView_->promptMessage()->setTextColor(Color::fromHex(0x808080));
    loadView_->hidden();
    tableView_->addSubview(loadView_);

    // Each update notification runs updateData; the token is kept in updateToken_.
    updateToken_ = NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kUpdateSub, bindWeak(this, [](SuitTestVC& screen) { screen.updateData(); }));
}

// Builds the table header: the detail view sized from the project data, then the segment centred
// horizontally at kSegmentTop. segmentFrame_ is saved so setSegmentNav can put the segment back in
// the same place when it leaves the title view.
std::shared_ptr<View> SuitTestVC::headView() {
    const double w = width();
    hView_ = std::make_shared<View>();
    hView_->setBackgroundColor(Theme::colour(Theme::bgcolor_1));
    bookDetailView_ = BookDetailView::initWithData(model_.dataDic(), w);
    hView_->addSubview(bookDetailView_);

    segmented_ =
        BarSegment::make({"套卷练习", "错题巩固"}, {SuitTestModel::kSegmentWidth, SuitTestModel::kSegmentHeight});
    segmentFrame_ = Rect((w - SuitTestModel::kSegmentWidth) / 2, SuitTestModel::kSegmentTop,
                         SuitTestModel::kSegmentWidth, SuitTestModel::kSegmentHeight);
    segmented_->setFrame(segmentFrame_);
    // A change of item passes the selected index to selectedSegment.
    segmented_->addTarget(ControlEvent::ValueChanged, bindWeak(this, [](SuitTestVC& screen) {
                              screen.selectedSegment(screen.segmented_->selectedSegmentIndex());
                          }));
    hView_->addSubview(segmented_);

    // The header and the background strip both become as tall as the segment's bottom edge plus
    // 15; a segment ending at y 200 gives a 215-point header.
    const Rect frame(0, 0, w, segmentFrame_.maxY() + 15);
    hView_->setFrame(frame);
    tableHeadBGView_->setFrame(frame);
    return hView_;
}

// Fetches on every appearance, including the return from a started practice.
void SuitTestVC::viewDidAppear(bool animated) {
    ChildTwoViewController::viewDidAppear(animated);
    loadData();
}

// Hides the load view, then requests kInfoFunction with the model's parameters. On success
// model_.apply digests the reply. A no-data result shows the empty message. When there is no
// practised count it stops there; otherwise it fills the header labels, turning a missing expiry
// string into an empty one, and reloads the table.
void SuitTestVC::loadData() {
    if (loadView_) loadView_->hidden();
    auto self = this->self<SuitTestVC>();
    // The progress indicator goes on this view only when the model asks for it; otherwise
    // indicatorOn gets nullptr.
    ApiCall(SuitTestModel::kInfoFunction, model_.requestParams())
        .forScreen(self)
        .indicatorOn(model_.showsIndicator() ? view() : nullptr)
        .alsoWhenFailed([self](const HttpError&) {
            // A failure shows the no-network state only when the model says so; otherwise the load
            // view stays hidden.
            if (self->model_.failureShowsNoNetwork()) self->loadView_->notNetWork();
        })
        .send([self](const Value& data) {
            const SuitTestModel::Reply reply = self->model_.apply(data);
            if (reply.noData) self->loadView_->notDataSourceMsg(SuitTestModel::kNoData, Value());
            // Without a practised count the header and table stay as they are, even after noData
            // has shown its message.
            if (!reply.practised) return;
            self->bookDetailView_->lxCount()->setText(*reply.practised);
            self->bookDetailView_->endTimeLab()->setText(reply.expiryCaption.value_or(""));
            self->bookDetailView_->endTime()->setText(reply.expiry.value_or(""));
            self->tableView_->reloadData();
        });
}

// Clears the model and reloads the now-empty table before fetching, so old rows are gone while the
// request runs. The null checks cover a notification that arrives before viewDidLoad.
void SuitTestVC::updateData() {
    model_.reset();
    if (loadView_) loadView_->hidden();
    if (tableView_) tableView_->reloadData();
    loadData();
}

// The model switches tab and reports whether the new tab has nothing to show; in that case the
// empty message is shown. While the segment is in the navigation bar, the table is moved to
// exactly kHeaderHeight without animation before the reload.
void SuitTestVC::selectedSegment(int index) {
    const bool empty = model_.selectTab(index);
    loadView_->hidden();
    if (empty) loadView_->notDataSourceMsg(SuitTestModel::kNoData, Value());
    if (navShow_) tableView_->setContentOffset(Point{0, SuitTestModel::kHeaderHeight}, false);
    tableView_->reloadData();
}

// Records where the segment is and swaps the title view's text: empty while the segment sits in
// it, the back text otherwise. When the segment leaves, it also gets its header frame back from
// segmentFrame_, replacing the frame scrollViewDidScroll gave it in the title view.
void SuitTestVC::setSegmentNav(bool inNavigation) {
    navShow_ = inNavigation;
    if (inNavigation) {
        titView_->setText("");
        return;
    }
    titView_->setText("返回");
    segmented_->setFrame(segmentFrame_);
}

// Only the table's scrolling is handled. The background strip gets kHeaderHeight minus the offset,
// so pulling down grows it: with a kHeaderHeight of 200, an offset of -40 gives 240. The inTitle
// check makes the segment move only once each time the model's threshold is crossed, in either
// direction.
void SuitTestVC::scrollViewDidScroll(ScrollView& scrollView) {
    if (&scrollView != tableView_.get()) return;
    const double offset = tableView_->contentOffset().y;
    tableHeadBGView_->setFrame(Rect(0, 0, width(), SuitTestModel::kHeaderHeight - offset));
    const bool inTitle = segmented_->superview() == titView_;
    if (SuitTestModel::segmentInNavigation(offset) && !inTitle) {
        setSegmentNav(true);
        titView_->addSubview(segmented_);
        // Starts transparent, centred in the title view, then fades in over kFadeIn seconds.
        segmented_->setAlpha(0);
        segmented_->setFrame(Rect((titView_->frame().width() - SuitTestModel::kSegmentWidth) / 2,
                                  (kTitleHeight - SuitTestModel::kSegmentHeight) / 2, SuitTestModel::kSegmentWidth,
                                  SuitTestModel::kSegmentHeight));
        View::animate(kFadeIn, bindWeak(this, [](SuitTestVC& screen) { screen.segmented_->setAlpha(1); }));
    } else if (!SuitTestModel::segmentInNavigation(offset) && inTitle) {
        // Taken out of the title view first; setSegmentNav then restores its header frame before
        // it is added back to hView_.
        segmented_->removeFromSuperview();
        setSegmentNav(false);
        hView_->addSubview(segmented_);
    }
}

// The model computes row heights from the row, the view width and the shared text measurer.
std::optional<double> SuitTestVC::heightForRow(TableView&, const IndexPath& indexPath) {
    return model_.rowHeight(indexPath.section, indexPath.row, width(), TextMeasurer::shared());
}

// The footer height uses rtlHeight_, the explanation text measured once in viewDidLoad.
std::optional<double> SuitTestVC::heightForFooter(TableView&, int section) {
    return model_.footerHeight(section, rtlHeight_);
}

// Only sections the model marks get a footer. Each call builds a new label with the current
// explanation text, frames it to rtlHeight_ whatever that text now measures, and makes this screen
// its delegate so tapped links reach richTextLabelDidSelectLink.
std::shared_ptr<View> SuitTestVC::viewForFooter(TableView&, int section) {
    if (!model_.hasFooter(section)) return nullptr;
    auto footer = std::make_shared<View>(Rect(0, 0, width(), 0));
    auto label = explainLabel(width(), explainText());
    label->setFrame(Rect(15, 15, width() - 30, rtlHeight_));
    label->setFont(Font::system(kFooterFont));
    label->setDelegate(self<SuitTestVC>());
    footer->addSubview(label);
    return footer;
}

// On the Suites tab every row is a BookCell, filled from suiteRow with a title height measured at
// the suite-title width. On the other tab, section 0 is the summary cell and each later section is
// a pool cell; the pool's bars are laid out from the same title height the cell gets.
std::shared_ptr<TableViewCell> SuitTestVC::cellForRow(TableView& table, const IndexPath& indexPath) {
    const double w = width();
    const TextMeasurer& measurer = TextMeasurer::shared();
    if (model_.currenIndex() == SuitTestModel::Suites) {
        auto cell = BookCell::cellWithTableView(table);
        const SuitTestModel::SuiteRow row = model_.suiteRow(indexPath.row);
        cell->fill(row, SuitTestModel::titleHeight(Value(row.title), SuitTestModel::suiteTitleWidth(w), measurer), w);
        return cell;
    }
    if (indexPath.section == 0) {
        auto cell = WrongSummaryCell::cellWithTableView(table);
        // The state buttons report their tag to topExerAction; the handler is assigned again on
        // every fill.
        cell->on_state = bindWeak(this, [](SuitTestVC& screen, int tag) { screen.topExerAction(tag); });
        cell->fill(model_.summaryCounts(), model_.summaryWidths(w));
        return cell;
    }
    auto cell = WrongSuitCell::cellWithTableView(table);
    const Value pool = model_.pool(indexPath.section);
    const double titleHeight = SuitTestModel::titleHeight(pool["title"], SuitTestModel::poolTitleWidth(w), measurer);
    cell->fill(pool, titleHeight, w, model_.poolBars(indexPath.section, w, titleHeight));
    return cell;
}

// On the Suites tab any row starts its suite. On the other tab only pool sections (above 0) start
// anything; section 0 acts through its buttons.
void SuitTestVC::didSelectRow(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    if (model_.currenIndex() == SuitTestModel::Suites) start(model_.suiteStart(indexPath.row));
    else if (indexPath.section > 0) start(model_.poolStart(indexPath.section));
}

// A state without parameters cannot start. It shows its nothingText as an error when that text is
// non-empty, and shows nothing otherwise.
void SuitTestVC::topExerAction(int tag) {
    const SuitTestModel::StateStart state = model_.stateStart(tag);
    if (!state.params) {
        if (!state.nothingText.empty()) showErrorMessageWithString(state.nothingText);
        return;
    }
    start(state.params);
}

// Does nothing without parameters. The starter gets the tab bar controller's view when there is
// one, nullptr otherwise, and this screen.
void SuitTestVC::start(const std::optional<Value>& params) {
    if (!params) return;
    auto tabBar = tabBarController();
    ExerciseStarter::starExeWithParams(*params, tabBar ? tabBar->view() : nullptr, true, shared_from_this());
}

// Any link in the footer text opens the side menu; the URL is ignored.
void SuitTestVC::richTextLabelDidSelectLink(RichTextLabel&, const std::string&) { AppUtils::showLeftView(); }
