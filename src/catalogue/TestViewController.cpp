/*
 * Runs the tests tab. viewDidLoad sets up the bar buttons, a hidden load view and the update
 * observer. Each viewWillAppear calls loadData, which fetches get_test_baseinfo only while the
 * model has no types. A reply that builds types leads to loadViewWithData, which makes a paging
 * scroll view with one page per type, either a category table or an intro page whose content
 * appears once its picture loads, plus the segment in the title view. Segment taps scroll the
 * pager and the pager's resting page selects the segment, both through the model. The update
 * notification tears everything down and fetches again.
 */
#include "catalogue/TestViewController.h"

#include <algorithm>

#include "catalogue/BarSegment.h"
#include "catalogue/TestSuitOpener.h"
#include "core/AttributedTexts.h"
#include "core/RecordStore.h"
#include "core/Theme.h"
#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/LoadView.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace {

// Builds a bar button of the given size, with the theme icon as background when the theme has a
// URL for it; the action ignores the sending control.
std::shared_ptr<Button> barButton(Size size, const char* icon, std::function<void()> action) {
    auto button = std::make_shared<Button>(Rect(0, 0, size.width, size.height));
    if (const std::string url = Theme::iconURL(icon); !url.empty()) button->setBackgroundImageWithURL(url);
    button->addTarget(ControlEvent::TouchUpInside,
                      [action = std::move(action)](const std::shared_ptr<Control>&) { action(); });
    return button;
}

}  // namespace

// The screen height less 112; the pager in loadViewWithData uses 63 + 49, the same total.
double TestViewController::pageHeight() const { return Screen::main().size().height - 112; }

void TestViewController::viewDidLoad() {
    setTitle("测验");
    navigationItem()->setLeftBarButtonItem(
        BarButtonItem::withCustomView(barButton({25, 20}, "home_slidebar", [] { AppUtils::showLeftView(); })));
    navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(
        barButton({22, 24}, "home_share", bindWeak(this, &TestViewController::accessShare))));

    const double width = view()->frame().width();
    // Covers the screen below 64 points and stays hidden until a request fails; the pager is later
    // inserted above it.
    loadView_ = std::make_shared<LoadView>(Rect(0, 0, width, Screen::main().size().height - 64));
    loadView_->setDelegate(self<TestViewController>());
    loadView_->hidden();
    view()->addSubview(loadView_);

    // updateData removes the title segment, the pages and the model's types, then fetches again.
    updateToken_ = NotificationCenter::defaultCenter().addObserver(AppNotifications::kUpdateSub,
                                                                   bindWeak(this, &TestViewController::updateData));
}

// Runs on every appearance, but loadData returns early once types are loaded, so the request
// repeats only until a reply has built the pages.
void TestViewController::viewWillAppear(bool) { loadData(); }

void TestViewController::loadData() {
    if (loadView_) loadView_->hidden();
    if (!model_.needsLoad()) return;
    auto self = this->self<TestViewController>();
    std::shared_ptr<View> hud;
    if (auto navigation = navigationController()) hud = navigation->view();
    ApiCall("get_test_baseinfo")
        .indicatorOn(hud)
        .forScreen(self)
        .alsoWhenFailed([self](const HttpError&) {
            self->loadView_->notNetWork();
            self->loadView_->show();
        })
        .send([self](const Value& data) {
            // The view is built only when the model accepted this reply; an empty reply leaves the
            // tab to ask again on its next appearance.
            if (self->model_.loadViewWithData(data)) self->loadViewWithData();
        });
}

void TestViewController::loadViewWithData() {
    // Returns at once while the pager exists, so the pages are built once per load.
    if (rootScrollView_) return;
    const double width = view()->frame().width();
    rootScrollView_ = std::make_shared<ScrollView>(Rect(0, 0, width, Screen::main().size().height - 63 - 49));
    rootScrollView_->setPagingEnabled(true);
    rootScrollView_->setBounces(false);
    rootScrollView_->setShowsHorizontalScrollIndicator(false);
    rootScrollView_->setShowsVerticalScrollIndicator(false);
    rootScrollView_->setDelegate(self<TestViewController>());
    // The segment uses the same menuArray as the pages, so segment i matches page i.
    if (!segment_) initSegment();
    // Page i sits at x = i × width: three types on a 375-wide view give pages at 0, 375 and 750
    // and a content width of 1125.
    for (std::size_t i = 0; i < model_.pageCount(); ++i) {
        if (model_.pageKind(i) == TestTabModel::PageKind::Category) initTableView(i);
        else initScrollWithDic(i);
    }
    rootScrollView_->setContentSize({width * static_cast<double>(model_.pageCount()), 0});
    // Inserted above the load view, so the load view stays under the pages.
    view()->insertSubviewAbove(rootScrollView_, loadView_);
}

void TestViewController::initSegment() {
    const std::vector<std::string> menuArray = model_.menuArray();
    // Each title gets 80 points: three titles give a 240-point control.
    segment_ = BarSegment::make(menuArray, {80.0 * static_cast<double>(menuArray.size()), 30});
    // The handler holds only a weak reference and does nothing once the screen is gone.
    std::weak_ptr<ViewController> weak = weak_from_this();
    segment_->addTarget(ControlEvent::ValueChanged, [weak](const std::shared_ptr<Control>& control) {
        auto self = std::static_pointer_cast<TestViewController>(weak.lock());
        if (self) self->menuAction(std::static_pointer_cast<SegmentedControl>(control)->selectedSegmentIndex());
    });
    navigationItem()->setTitleView(segment_);
}

void TestViewController::initTableView(std::size_t index) {
    const double width = view()->frame().width();
    auto table = std::make_shared<TableView>(Rect(static_cast<double>(index) * width, 0, width, pageHeight()));
    // The tag carries the page index; numberOfRows, cellForRow and didSelectRow read it back to
    // find the page's categories.
    table->setTag(static_cast<int>(index));
    table->setTableFooterView(std::make_shared<View>());
    auto self = this->self<TestViewController>();
    table->setDelegate(self);
    table->setDataSource(self);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    rootScrollView_->addSubview(table);
}

int TestViewController::numberOfRows(TableView& table, int) {
    // A negative tag is read as page 0.
    return static_cast<int>(model_.categories(static_cast<std::size_t>(std::max(table.tag(), 0))).count());
}

std::shared_ptr<TableViewCell> TestViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    const double width = table.frame().width();
    // Reused cells keep their label (tag 1) and line (tag 3); only the label text is set per row,
    // and the label is found by its tag.
    auto cell = table.dequeueReusableCell("tcell");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "tcell");
        auto label = std::make_shared<Label>(Rect(15, 0, width - 30, kCategoryRowHeight));
        label->setTag(1);
        label->setFont(Font::system(16));
        label->setTextColor(Theme::colour(Theme::fontcolor_4, Color::fromHex(0x333333)));
        cell->contentView()->addSubview(label);
        auto line = std::make_shared<View>(Rect(0, 49.5, width, 0.5));
        line->setTag(3);
        line->setBackgroundColor(Color::fromHex(0xdddddd));
        cell->contentView()->addSubview(line);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    const Value category = model_.categories(static_cast<std::size_t>(std::max(table.tag(), 0)))[indexPath.row];
    if (auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(1)))
        label->setText(category["n"].shownText());
    return cell;
}

void TestViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // A negative tag sends nothing; openCategory refuses rows and pages the model does not have.
    if (table.tag() < 0) return;
    if (auto request =
            model_.openCategory(static_cast<std::size_t>(table.tag()), static_cast<std::size_t>(indexPath.row)))
        TestSuitOpener::open(*request, shared_from_this());
}

// Builds an intro page with only its picture view and does not add it to the pager. A type without
// img returns here, so its page is never added. Otherwise, when the image arrives, the callback
// checks the screen, the image, the pager and the model before calling nextViewWithDic.
void TestViewController::initScrollWithDic(std::size_t index) {
    const double width = view()->frame().width();
    auto page = std::make_shared<ScrollView>(Rect(static_cast<double>(index) * width, 0, width, pageHeight()));
    page->setShowsHorizontalScrollIndicator(false);
    page->setShowsVerticalScrollIndicator(false);
    // The content is one point taller than the page, so the page can scroll vertically even when
    // its content fits.
    page->setContentSize({width, pageHeight() + 1});
    page->setDelegate(self<TestViewController>());
    // A square a third of the width wide, centred, 30 points from the top; nextViewWithDic resizes
    // it to the image.
    auto picture = std::make_shared<ImageView>(Rect(width / 3, 30, width / 3, width / 3));
    page->addSubview(picture);
    // The page joins the pager only with its picture, and only while the pages it belongs to stand.
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The generation is captured now, so a picture for pages that clearView has since discarded is
    // dropped.
    const unsigned generation = model_.generation();
    const std::string url = model_.dataArray()[index].img();
    if (url.empty()) return;
    picture->setImageWithURL(
        url, nullptr, [weak, generation, index, page, picture](const std::shared_ptr<Image>& image) {
            auto self = std::static_pointer_cast<TestViewController>(weak.lock());
            if (!self || !image || !self->rootScrollView_ || !self->model_.acceptsPicture(generation, index)) return;
            self->nextViewWithDic(index, page, picture, image);
        });
}

// Sizes the picture, then adds the title, description and start button and finally puts the page
// in the pager. An image at least as wide as the view is scaled to width − 40, keeping its ratio:
// 750×500 on a 375 view becomes 335 × 223.3. A narrower image keeps its own size and is centred.
void TestViewController::nextViewWithDic(std::size_t index, const std::shared_ptr<ScrollView>& page,
                                         const std::shared_ptr<ImageView>& picture,
                                         const std::shared_ptr<Image>& image) {
    const double width = view()->frame().width();
    const Size natural = image->size();
    if (natural.width >= width && natural.width > 0) {
        picture->setFrame(Rect(20, 30, width - 40, natural.height * (width - 40) / natural.width));
    } else {
        picture->setFrame(Rect((width - natural.width) / 2, 30, natural.width, natural.height));
    }
    picture->setImage(image);

    const TestTypeModel& type = model_.dataArray()[index];
    const Color accent = Theme::colour(Theme::bgcolor_2, Color::fromHex(0x3ab878));
    // The title sits 20 below the picture and the description 27 below the title's top, each inset
    // 15 on both sides.
    auto title = std::make_shared<Label>(Rect(15, picture->frame().maxY() + 20, width - 30, 22));
    title->setText(type.title());
    title->setFont(Font::boldSystem(18));
    title->setTextColor(accent);
    title->setTextAlignment(TextAlignment::Center);
    page->addSubview(title);

    auto desc = std::make_shared<Label>();
    desc->setText(type.desc());
    desc->setFont(Font::system(15));
    desc->setTextColor(Theme::colour(Theme::fontcolor_4, Color::fromHex(0x333333)));
    desc->setTextAlignment(TextAlignment::Center);
    desc->setNumberOfLines(0);
    // The description's height is measured at width − 30 with a 15-point font and a height limit
    // of 10000, and the label allows any number of lines.
    const Rect fitted = AttributedTexts::measure(Value(type.desc()), width - 30, 10000, 15);
    desc->setFrame(Rect(15, title->frame().minY() + 27, width - 30, fitted.height()));
    page->addSubview(desc);

    // The start button sits 50 points above the page bottom on views 320 wide or narrower and 80
    // otherwise; it does not move with the text above it.
    const double fromBottom = width <= 320 ? 50 : 80;
    auto start = std::make_shared<Button>(Rect(width / 3, pageHeight() - fromBottom, width / 3, 35));
    start->setTitle(type.btn_text());
    start->titleLabel()->setFont(Font::system(16));
    start->setTitleColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    start->setBackgroundColor(accent);
    start->setCornerRadius(5);
    // The tag holds the page index, but the handler uses the captured index.
    start->setTag(static_cast<int>(index));
    std::weak_ptr<ViewController> weak = weak_from_this();
    start->addTarget(ControlEvent::TouchUpInside, [weak, index](const std::shared_ptr<Control>&) {
        if (auto self = std::static_pointer_cast<TestViewController>(weak.lock())) self->accessTestAction(index);
    });
    page->addSubview(start);
    rootScrollView_->addSubview(page);
}

// openType refuses pages that are not intro pages.
void TestViewController::accessTestAction(std::size_t index) {
    if (auto request = model_.openType(index)) TestSuitOpener::open(*request, shared_from_this());
}

// Pushes the registered share screen with the stored base user info; nothing happens when the
// registry makes no screen or there is no navigation controller.
void TestViewController::accessShare() {
    auto share = ScreenRegistry::shared().makeScreen(
        "ShareViewController", Value::dictionary({{"userInfo", RecordStore::shared().baseUserInfo()}}));
    auto navigation = navigationController();
    if (!share || !navigation) return;
    share->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(share, true);
}

// Negative or out-of-range indexes are ignored. The model records the page before the pager is
// checked; then the pager scrolls to index × width with animation.
void TestViewController::menuAction(int index) {
    if (index < 0 || !model_.selectSegment(static_cast<std::size_t>(index)) || !rootScrollView_) return;
    rootScrollView_->setContentOffset({static_cast<double>(index) * view()->frame().width(), 0}, true);
}

// Only the pager's resting counts; the intro pages and category tables share this delegate. A
// resting page other than the current one is selected in the segment.
void TestViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    if (&scrollView != rootScrollView_.get()) return;
    if (auto page = model_.pagerRestedAt(scrollView.contentOffset().x, view()->frame().width()); page && segment_)
        segment_->setSelectedSegmentIndex(static_cast<int>(*page));
}

// The title segment goes first; after clearView, loadData finds the model empty and asks again.
void TestViewController::updateData() {
    navigationItem()->setTitleView(nullptr);
    clearView();
    loadData();
}

// Drops the pager with all its pages and the segment, then clears the model, whose new generation
// makes pictures still loading add nothing.
void TestViewController::clearView() {
    if (rootScrollView_) {
        rootScrollView_->removeAllSubviews();
        rootScrollView_->removeFromSuperview();
        rootScrollView_.reset();
    }
    if (segment_) {
        segment_->removeFromSuperview();
        segment_.reset();
    }
    model_.clearView();
}
