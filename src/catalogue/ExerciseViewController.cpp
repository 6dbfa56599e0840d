/*
 * Runs the practice catalogue: a paged horizontal scroll view holds three tables, one per page.
 * All three tables use this controller as delegate and data source, and the controller tells them
 * apart by tag. Every row question goes to ExerciseCatalogueModel, and every start goes to
 * ExerciseStarter. Each appearance resets the model from stored records, redraws, and then
 * requests the structure and the situation, each of which redraws again. The segmented control and
 * the pager keep each other in step through currenIndex_.
 */
#include "catalogue/ExerciseViewController.h"

#include <cmath>

#include "catalogue/CataloguePointCell.h"
#include "catalogue/CatalogueTextCell.h"
#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "core/ApiCall.h"
#include "core/RecordStore.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "practice/ExerciseStarter.h"
#include "platform/UsingPlatform.h"

namespace {

using Page = ExerciseCatalogueModel::Page;
using Kind = ExerciseCatalogueModel::RowKind;

// The navigation bar and tab bar heights: on a 667-point screen the pager is 554 high.
constexpr double kBarsHeight = 64 + 49;
// The assessment table is 60 points shorter, leaving room for its start button, which sits 48
// points above the pager's bottom and is 36 high.
constexpr double kAssessmentShorter = 60;

// Page 1's figure: the number in 15 points and its "%" in 8; page 2's: the rate's text.
AttributedString figureText(Page page, const std::string& figure) {
    // On page 1 the number is drawn in 15 points and the "%" in 8, as two attributed parts.
    if (page == Page::Points)
        return AttributedTexts::twoParts(Value(figure), Font::system(15), Value("%"), Font::system(8));
    TextAttributes attributes;
    attributes.font = Font::system(15);
    return AttributedString(figure, attributes);
}

}  // namespace

// Before the view loads the width is 0, so frames built then have no width.
double ExerciseViewController::width() const { return viewIfLoaded() ? viewIfLoaded()->frame().width() : 0; }

double ExerciseViewController::pagerHeight() const { return Screen::main().size().height - kBarsHeight; }

Page ExerciseViewController::pageOf(const TableView& table) {
    // Tags beyond the first table map to pages by offset; any offset other than 1 or 2 is treated
    // as the knowledge-point page.
    const int index = table.tag() - kFirstTableTag;
    return index == 1 ? Page::Wrong : index == 2 ? Page::Assessment : Page::Points;
}

void ExerciseViewController::viewDidLoad() {
    setTitle("练习");
    initSegment();
    const double w = width();
    rootScrollView_ = std::make_shared<ScrollView>(Rect(0, 0, w, pagerHeight()));
    rootScrollView_->setPagingEnabled(true);
    rootScrollView_->setShowsHorizontalScrollIndicator(false);
    rootScrollView_->setShowsVerticalScrollIndicator(false);
    // Three page widths side by side, so paging stops on each table.
    rootScrollView_->setContentSize({3 * w, 0});
    auto self = this->self<ExerciseViewController>();
    rootScrollView_->setDelegate(self);
    for (int i = 0; i < 3; ++i) {
        const double height = pagerHeight() - (i == Page::Assessment ? kAssessmentShorter : 0);
        auto table = std::make_shared<TableView>(Rect(i * w, 0, w, height));
        // The tag is how pageOf tells which page a shared delegate call is for.
        table->setTag(kFirstTableTag + i);
        table->setTableFooterView(std::make_shared<View>());
        table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        table->setDelegate(self);
        table->setDataSource(self);
        rootScrollView_->addSubview(table);
        tables_[static_cast<std::size_t>(i)] = table;
    }
    view()->addSubview(rootScrollView_);
}

void ExerciseViewController::initSegment() {
    segment_ = std::make_shared<SegmentedControl>(std::vector<std::string>{"专项练习", "错题巩固", "评估练习"});
    segment_->setFrame(Rect(0, 0, 240, 30));
    const Color accent = Theme::colour(Theme::bgcolor_2);
    segment_->setTintColor(accent);
    segment_->setCornerRadius(5);
    segment_->setClipsToBounds(true);
    TextAttributes chosen;
    chosen.font = Font::system(13);
    chosen.foregroundColor = Color::white();
    segment_->setTitleTextAttributes(chosen, ControlState::Selected);
    segment_->setTitleTextAttributes(chosen, ControlState::Highlighted);
    segment_->setBackgroundImage(Image::withColor(accent), ControlState::Selected);
    segment_->setBackgroundImage(Image::withColor(Color::white()), ControlState::Normal);
    segment_->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_7, accent)), ControlState::Highlighted);
    // The handler holds the screen weakly through bindWeak and forwards the newly selected index.
    segment_->addTarget(ControlEvent::ValueChanged, bindWeak(this, [](ExerciseViewController& screen) {
                            screen.selectedSegment(screen.segment_->selectedSegmentIndex());
                        }));
    segment_->setSelectedSegmentIndex(0);
    navigationItem()->setTitleView(segment_);
}

void ExerciseViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Each appearance rebuilds the model from the stored user and exam records, so both drill
    // paths start at the top.
    model_.appear(RecordStore::shared().userInfo(), RecordStore::shared().examStructure());
    reLoad();
    // Tables are first drawn from stored data, then redrawn as each response arrives.
    loadData();
}

void ExerciseViewController::loadData() {
    auto self = this->self<ExerciseViewController>();
    // A refused structure leaves the lists as they are; a lost connection says so.
    ApiCall("get_exercise_structure").forScreen(self).quietWhenRefused().send([self](const Value& data) {
        // The structure also supplies the assessment button's title, so the button is set up after
        // the model has it.
        self->model_.structureArrived(data);
        self->reLoad();
        self->initStartBtn();
    });
    // The situation request only refreshes percentages and shows nothing if it fails.
    ApiCall("get_situation").forScreen(self).silently().send([self](const Value& data) {
        self->model_.situationArrived(data);
        self->reLoad();
    });
}

void ExerciseViewController::reLoad() {
    for (const auto& table : tables_)
        if (table) table->reloadData();
}

void ExerciseViewController::initStartBtn() {
    const double w = width();
    // The button is created once, in the third page's area (x = 2 * width + 15); later structures
    // only change its title.
    if (!pglxBtn_) {
        pglxBtn_ = std::make_shared<Button>(Rect(2 * w + 15, rootScrollView_->frame().height() - 48, w - 30, 36));
        pglxBtn_->setTitleColor(Theme::colour(Theme::fontcolor_1, Color::white()));
        pglxBtn_->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_1)));
        pglxBtn_->setCornerRadius(5);
        pglxBtn_->setClipsToBounds(true);
        pglxBtn_->titleLabel()->setFont(Font::system(16));
        pglxBtn_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ExerciseViewController::pglxBtnAction));
        rootScrollView_->addSubview(pglxBtn_);
    }
    pglxBtn_->setTitle(model_.startButtonTitle());
}

int ExerciseViewController::numberOfRows(TableView& table, int) { return model_.rowCount(pageOf(table)); }

std::optional<double> ExerciseViewController::heightForRow(TableView& table, const IndexPath& indexPath) {
    const Page page = pageOf(table);
    // Only the description row varies in height; every other row is 50 points.
    if (model_.rowKind(page, indexPath.row) == Kind::Description)
        return model_.descriptionHeight(page, width(), TextMeasurer::shared());
    return ExerciseCatalogueModel::kListRowHeight;
}

std::shared_ptr<TableViewCell> ExerciseViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    const Page page = pageOf(table);
    const double w = width();
    switch (model_.rowKind(page, indexPath.row)) {
    case Kind::Description: {
        auto cell = CatalogueTextCell::cellWithTableView(table, CatalogueTextCell::Kind::Description);
        cell->setDescription(model_.hasStructure() ? model_.description(page) : "", w);
        return cell;
    }
    case Kind::Up: {
        auto cell = CatalogueTextCell::cellWithTableView(table, CatalogueTextCell::Kind::Up);
        cell->setUp(w);
        return cell;
    }
    case Kind::Point: {
        auto cell = CataloguePointCell::cellWithTableView(table);
        const Value element = model_.element(page, indexPath.row);
        // The dereference relies on rowKind returning Point only when elementIndex has a value.
        cell->fill(*model_.elementIndex(page, indexPath.row), model_.elementName(page, element),
                   figureText(page, model_.figure(page, element)), ExerciseCatalogueModel::hasSubPoints(element), w);
        // The page is captured so each cell's start button goes to the right page's action with
        // its element index.
        cell->on_start = bindWeak(this, [page](ExerciseViewController& screen, int index) {
            if (page == Page::Points) screen.zxlxSelectedAction(index);
            else screen.ctggSelectedAction(index);
        });
        // Slide direction: 1 after going down, -1 after going up, 0 before either on this
        // appearance.
        cell->slideIn(model_.rightAnimation() ? 1 : model_.leftAnimation() ? -1 : 0, w);
        return cell;
    }
    case Kind::None: break;
    }
    return nullptr;
}

void ExerciseViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // Tables reload only when the level changed; a leaf row just loses its highlight.
    if (model_.select(pageOf(table), indexPath.row) != ExerciseCatalogueModel::Step::None) table.reloadData();
    table.deselectRow(indexPath, true);
}

void ExerciseViewController::zxlxSelectedAction(int index) {
    // Negative indices are dropped here, and startParams rejects indices past the list.
    if (index >= 0) start(model_.startParams(Page::Points, static_cast<std::size_t>(index)));
}

void ExerciseViewController::ctggSelectedAction(int index) {
    if (index >= 0) start(model_.startParams(Page::Wrong, static_cast<std::size_t>(index)));
}

void ExerciseViewController::pglxBtnAction() { start(ExerciseCatalogueModel::assessmentParams()); }

void ExerciseViewController::start(const std::optional<Value>& params) {
    if (!params) return;
    auto tabBar = tabBarController();
    // The starter is given the tab bar's view when there is one, otherwise no view.
    ExerciseStarter::starExeWithParams(*params, tabBar ? tabBar->view() : nullptr, false, shared_from_this());
}

void ExerciseViewController::selectedSegment(int index) { menuAction(index); }

void ExerciseViewController::menuAction(int index) {
    // The index is recorded before scrolling so the pager's own end-of-scroll check sees no
    // change.
    currenIndex_ = index;
    rootScrollView_->setContentOffset(Point{index * width(), 0}, true);
}

void ExerciseViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    if (&scrollView != rootScrollView_.get() || width() <= 0) return;
    // The page is the whole number of widths scrolled: an x of 640 on a 320-wide screen is page 2.
    const int page = static_cast<int>(std::floor(scrollView.contentOffset().x / width()));
    // When the page is unchanged the segment is left alone.
    if (page == currenIndex_) return;
    currenIndex_ = page;
    segment_->setSelectedSegmentIndex(page);
}
