/*
 * Builds the point statistics screen from a PointStatisticsModel. viewDidLoad lays a coloured
 * strip under a clear table. The table's header, made by initheadView, holds the captions,
 * figures, two rings and two buttons, and its rows show the model's rates. The strip is resized as
 * the table scrolls. Selecting a row with sub-points pushes DetailViewController with the model's
 * page inputs.
 */
#include "catalogue/SecendViewController.h"

#include "catalogue/DetailViewController.h"
#include "catalogue/PointRateCell.h"
#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "practice/ExerciseStarter.h"
#include "platform/UsingPlatform.h"

namespace {

// The table's height is the screen's height less this, 112.
constexpr double kBarsHeight = 64 + 48;
constexpr double kCaptionWidth = 80;

std::shared_ptr<Label> headerLabel(Rect frame, const std::string& text, double fontSize) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::system(fontSize));
    label->setTextColor(Theme::colour(Theme::fontcolor_2, Color::white()));
    return label;
}

// A figure's two lines under its caption; as high as the app's font needs for both, 34 at least.
std::shared_ptr<Label> figuresLabel(Point origin, const std::string& text) {
    // The label grows only when two lines need more than 34 points; it is never made lower than
    // 34.
    auto label = headerLabel(Rect(origin, Size{kCaptionWidth, 34}), text, 12);
    label->setNumberOfLines(2);
    const double needed = label->sizeThatFits(Size{kCaptionWidth, 0}).height;
    if (needed > 34) label->setSize(Size{kCaptionWidth, needed});
    return label;
}

}  // namespace

std::shared_ptr<SecendViewController> SecendViewController::create(const Value& inputs) {
    return std::make_shared<SecendViewController>(PointStatisticsModel::inputsFrom(inputs));
}

void SecendViewController::viewDidLoad() {
    ChildViewController::viewDidLoad();
    const double width = view()->frame().width();
    setTitle(model_.inputs().titleName);
    // This must be set before initheadView runs below, because addRing picks the ring sizes from
    // it.
    iphone4_ = PointStatisticsModel::isNarrow(width);

    // Added before the table, the strip lies beneath it; with the table's background clear, it
    // shows wherever the table has no opaque view above it.
    tableHeadBGView_ = std::make_shared<View>(Rect(0, 0, width, kHeaderHeight));
    tableHeadBGView_->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
    view()->addSubview(tableHeadBGView_);

    auto self = this->self<SecendViewController>();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, width, Screen::main().size().height - kBarsHeight));
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setTableHeaderView(initheadView());
    view()->addSubview(tableView_);
}

std::shared_ptr<View> SecendViewController::initheadView() {
    const double width = view()->frame().width();
    auto header = std::make_shared<View>(Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
    // The right column starts 15 points past the middle: on a screen 375 wide, at 202.5.
    const double right = width / 2 + 15;

    header->addSubview(headerLabel(Rect(15, 40, kCaptionWidth, 35), "练题量", 16));
    header->addSubview(figuresLabel(Point{15, 75}, model_.practiseText()));
    header->addSubview(headerLabel(Rect(right, 40, kCaptionWidth, 35), "错题巩固", 16));
    header->addSubview(figuresLabel(Point{right, 75}, model_.consolidateText()));

    // Each ring starts at its caption's right edge.
    addRing(*header, 0, 15 + kCaptionWidth, "exe_r");
    addRing(*header, 1, right + kCaptionWidth, "wro_r");

    const Color buttonText = Theme::colour(Theme::fontcolor_2, Color::white());
    const std::pair<const char*, void (SecendViewController::*)()> buttons[] = {
        {"练习", &SecendViewController::exeAction}, {"巩固", &SecendViewController::conAction}};
    for (std::size_t i = 0; i < 2; ++i) {
        // Each button is half the width less 30 and sits 60 above the header's bottom: at 375 wide
        // each is 157.5 wide at y 140, the left spanning 15 to 172.5 and the right 202.5 to 360.
        auto button = std::make_shared<Button>(Rect(i == 0 ? 15 : right, kHeaderHeight - 60, width / 2 - 30, 30));
        button->setTitle(buttons[i].first);
        button->setTitleColor(buttonText);
        button->titleLabel()->setFont(Font::boldSystem(15));
        button->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_1)));
        button->setCornerRadius(4);
        button->setClipsToBounds(true);
        button->addTarget(ControlEvent::TouchUpInside, bindWeak(this, buttons[i].second));
        header->addSubview(button);
    }
    return header;
}

void SecendViewController::addRing(View& header, std::size_t index, double x, const char* rateKey) {
    // On a wide screen the left ring is 70 square at x 95, y 40; at 375 wide the right ring spans
    // 282.5 to 352.5.
    const PointStatisticsModel::Ring ring = PointStatisticsModel::ring(iphone4_);
    auto progress = std::make_shared<CircularProgressView>(Rect(x, ring.y, ring.size, ring.size));
    progress->setLineWidth(4);
    progress->setProgressTintColor(Theme::colour(Theme::color_1));
    progress->setTrackTintColor(Theme::colour(Theme::color_2));
    progress->setShowsCentralLabel(true);
    progress->setProgress(model_.progress(rateKey));
    header.addSubview(progress);
    rings_[index] = progress;

    // The disc and the figure share one frame, inset 5 from the ring's origin, so both sit centred
    // inside the ring's line.
    const Rect discFrame(x + 5, ring.y + 5, ring.disc, ring.disc);
    auto disc = std::make_shared<View>(discFrame);
    disc->setBackgroundColor(Color::black().withAlpha(0.2));
    disc->setCornerRadius(ring.disc / 2);
    header.addSubview(disc);
    auto figure = std::make_shared<Label>(discFrame);
    figure->setTextAlignment(TextAlignment::Center);
    figure->setTextColor(Theme::colour(Theme::fontcolor_2, Color::white()));
    // The figure is the rate's text, "0" when blank, followed by a smaller "%".
    figure->setAttributedText(AttributedTexts::twoParts(
        Value(model_.figure(rateKey)), Font::boldSystem(ring.figureFont), Value("%"), Font::system(ring.percentFont)));
    header.addSubview(figure);
}

std::shared_ptr<TableViewCell> SecendViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    const double width = view()->frame().width();
    auto cell = PointRateCell::cellWithTableView(table, width);
    const Value point = model_.point(indexPath.row);
    // The name and both rates come from the model for the same row, with " -- " for a point
    // without statistics.
    cell->fill(point["n"].serverText(), model_.practiseRate(indexPath.row), model_.wrongRate(indexPath.row),
               PointStatisticsModel::hasSubPoints(point), width);
    return cell;
}

void SecendViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // A row without sub-points opens nothing; every row is deselected either way.
    if (const auto inputs = model_.pageInputs(indexPath.row)) {
        if (auto navigation = navigationController())
            navigation->pushViewController(std::make_shared<DetailViewController>(*inputs), true);
    }
    table.deselectRow(indexPath, true);
}

void SecendViewController::scrollViewDidScroll(ScrollView& scrollView) {
    // Only the table's own scrolling resizes the strip.
    if (&scrollView != tableView_.get()) return;
    // The strip's height follows the offset: pulled down by 50 (offset −50) it is 250 tall, and
    // scrolled up by 80 it is 120.
    tableHeadBGView_->setFrame(Rect(0, 0, view()->frame().width(), kHeaderHeight - tableView_->contentOffset().y));
}

void SecendViewController::exeAction() {
    // The practice uses the fixed practiseParams, with this screen given to the starter and the
    // tab bar's view, or null, for the indicator.
    auto tabBar = tabBarController();
    ExerciseStarter::starExeWithParams(PointStatisticsModel::practiseParams(), tabBar ? tabBar->view() : nullptr, false,
                                       shared_from_this());
}
