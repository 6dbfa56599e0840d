/*
 * Draws the knowledge-point page. A table whose header shows the model's figures sits in front of
 * a coloured backdrop, and the backdrop is resized as the table scrolls. viewDidLoad creates the
 * backdrop before the header because building the header sets the backdrop's frame. The two header
 * buttons and each row's practise button start practice through PracticeOpener. Selecting a row
 * pushes a new page built from the model's childInputs and remembers the row so it can be
 * deselected when this page reappears.
 */
#include "catalogue/DetailViewController.h"

#include "catalogue/DetailCell.h"
#include "catalogue/PointRowCell.h"
#include "catalogue/PointRowLayout.h"
#include "catalogue/PracticeOpener.h"
#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

namespace {
// The second button starts 81 points below the first, so 66-point buttons leave a 15-point gap
// between them.
constexpr double kButtonHeight = 66;
// The backdrop's height when the table rests at its top. Pulling the table down to offset -40
// stretches it to 200, so the coloured area follows the header with no gap.
constexpr double kBackdropRest = 160;

// Shared label setup: frame, text, system font size and colour.
std::shared_ptr<Label> label(Rect frame, const std::string& text, double fontSize, Color colour) {
    auto made = std::make_shared<Label>(frame);
    made->setText(text);
    made->setFont(Font::system(fontSize));
    made->setTextColor(colour);
    return made;
}
}  // namespace

DetailViewController::DetailViewController(DetailPageModel::Inputs inputs) : model_(std::move(inputs)) {}

void DetailViewController::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(TableView::groupedBackgroundColor());
    // The backdrop is added before the table and the table's background is clear, so the backdrop
    // shows behind the header. Its 280-point height lasts only until initheadView sets its frame.
    backdrop_ = std::make_shared<View>(Rect(0, 0, bounds.size.width, 280));
    backdrop_->setBackgroundColor(Theme::colour(Theme::bgcolor_1));
    view()->addSubview(backdrop_);

    tableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.size.width, bounds.size.height - 64));
    tableView_->setDelegate(self<DetailViewController>());
    tableView_->setDataSource(self<DetailViewController>());
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The header is built after backdrop_ exists, because initheadView resizes it.
    tableView_->setTableHeaderView(initheadView());
    view()->addSubview(tableView_);
}

void DetailViewController::viewDidAppear(bool animated) {
    ChildTwoViewController::viewDidAppear(animated);
    // selectIndex_ is set only in didSelectRow, so this clears the highlight of the row whose page
    // was pushed once the user comes back.
    if (selectIndex_ && tableView_) tableView_->deselectRow(*selectIndex_, true);
}

std::shared_ptr<View> DetailViewController::initheadView() {
    const double width = view()->bounds().size.width;
    const Color white = Theme::colour(Theme::fontcolor_1, Color::white());
    // The one-point height is a placeholder. The real height is known only after the name wraps,
    // and it is set at the end.
    auto header = std::make_shared<View>(Rect(0, 0, width, 1));
    header->setBackgroundColor(Theme::colour(Theme::bgcolor_1));

    auto name = label(Rect(15, 10, width - 135, 100), model_.name(), 20, white);
    // The name wraps to as many lines as it needs, and sizeToFit makes its frame end at the last
    // line. The frequency row is then placed 15 points below the name's actual bottom.
    name->setNumberOfLines(0);
    name->sizeToFit();
    header->addSubview(name);

    auto frequency =
        label(Rect(DetailPageModel::kFrequencyX, name->frame().maxY() + 15, DetailPageModel::kFrequencyWidth, 20),
              "考频 : ", 15, white);
    frequency->setAlpha(0.7);
    header->addSubview(frequency);
    const std::string starURL = Theme::iconURL("kaopin_grey");
    // The frequency label ends at 59, which is the same value starCount uses as the first star's
    // x. Stars are 27 apart and 20 square, so every star drawn fits inside the width.
    for (long long i = 0; i < model_.starCount(width); ++i) {
        auto star = std::make_shared<ImageView>(
            Rect(frequency->frame().maxX() + DetailPageModel::kStarStep * static_cast<double>(i),
                 frequency->frame().minY(), DetailPageModel::kStarSize, DetailPageModel::kStarSize));
        // An empty icon URL leaves the image view blank rather than loading anything.
        if (!starURL.empty()) star->setImageWithURL(starURL);
        header->addSubview(star);
    }

    auto percent = std::make_shared<Label>(Rect(width - 115, 10, 100, 46));
    percent->setTextAlignment(TextAlignment::Center);
    // The number is drawn in 50 points and its "%" in 15, as two parts of one attributed text.
    percent->setAttributedText(AttributedTexts::twoParts(Value(model_.percentFigure()), white, Font::system(50),
                                                         Value("%"), white, Font::system(15)));
    header->addSubview(percent);
    auto caption = label(Rect(width - 115, 56, 100, 20), "练习进度", 13, white);
    caption->setTextAlignment(TextAlignment::Center);
    caption->setAlpha(0.7);
    header->addSubview(caption);

    // The button row moves down with a tall name; see DetailPageModel::buttonsTop.
    const double top = DetailPageModel::buttonsTop(frequency->frame().maxY());
    header->addSubview(startButton(top, kPractiseTag, "lianxi_w", "开始练习", model_.practiseDetail(), 50));
    auto consolidate = startButton(top + 81, kConsolidateTag, "ctgg_w", "错题巩固", model_.wrongDetail(), 55);
    // When nothing is left to consolidate, the second button is greyed out, its arrow is hidden,
    // and it is disabled. exeAction checks canConsolidate again as well.
    if (!model_.canConsolidate()) {
        consolidate->setBackgroundImage(Image::withColor(Theme::colour(Theme::color_3, Color::lightGray())));
        consolidate->setBorderColor(Color::clear());
        for (const auto& part : consolidate->subviews()) {
            // startButton gives the arrow the same tag as its button, so matching kConsolidateTag
            // among the subviews finds the arrow. The title label is found by its text.
            if (part->tag() == kConsolidateTag) part->setHidden(true);  // the arrow
            if (auto title = std::dynamic_pointer_cast<Label>(part); title && title->text() == "错题巩固") {
                title->setTextColor(Theme::colour(Theme::color_4, Color::lightGray()));
            }
        }
        consolidate->setEnabled(false);
    }
    header->addSubview(consolidate);

    // The band runs from top + 167 to top + 207, and the 0.5-point line ends at top + 207 too.
    // This is exactly DetailPageModel::headerHeight, so the header ends at the line.
    auto band = std::make_shared<View>(Rect(0, top + 167, width, 40));
    band->setBackgroundColor(Color::white());
    band->addSubview(label(Rect(15, 0, width - 30, 40), model_.sectionTitle(), 15, Theme::colour(Theme::fontcolor_7)));
    header->addSubview(band);
    auto line = std::make_shared<View>(Rect(0, top + 206.5, width, 0.5));
    line->setBackgroundColor(Theme::colour(Theme::color_4, Color::lightGray()));
    header->addSubview(line);

    const Rect frame(0, 0, width, DetailPageModel::headerHeight(top));
    header->setFrame(frame);
    // The backdrop takes the header's frame so the colour covers the whole header before any
    // scrolling.
    backdrop_->setFrame(frame);
    return header;
}

std::shared_ptr<Button> DetailViewController::startButton(double top, int tag, const char* icon, const char* title,
                                                          const std::vector<std::string>& detail, double labelX) {
    // The buttons keep a 15-point margin on each side of the page.
    const double width = view()->bounds().size.width - 30;
    const Color white = Theme::colour(Theme::fontcolor_1, Color::white());
    auto button = std::make_shared<Button>(Rect(15, top, width, kButtonHeight));
    button->setTag(tag);
    button->setCornerRadius(4);
    button->setClipsToBounds(true);
    button->setBorderWidth(0.5);
    button->setBorderColor(Theme::colour(Theme::bgcolor_2));
    button->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_2)));
    button->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_8)), ControlState::Highlighted);
    // The handler holds the page weakly: the page owns the header and the header owns the button,
    // so a strong capture would keep the page alive. A tap after the page is gone does nothing.
    std::weak_ptr<DetailViewController> weak = self<DetailViewController>();
    button->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>& control) {
        if (auto page = weak.lock()) page->exeAction(std::static_pointer_cast<Button>(control));
    });

    auto iconView = std::make_shared<ImageView>(Rect(15, 18, 30, 30));
    const std::string url = Theme::iconURL(icon);
    if (!url.empty()) iconView->setImageWithURL(url);
    iconView->setUserInteractionEnabled(false);
    button->addSubview(iconView);
    // labelX differs per button (50 or 55), so title and detail start where that button's icon
    // leaves room.
    auto titleLabel = label(Rect(labelX, 9, width - labelX - 30, 24), title, 17, white);
    titleLabel->setUserInteractionEnabled(false);
    button->addSubview(titleLabel);
    auto detailLabel = std::make_shared<Label>(Rect(labelX, 33, width - labelX - 30, 24));
    detailLabel->setFont(Font::system(13));
    const Color faded = Color::white().withAlpha(0.7);
    // The detail is expected to hold exactly four strings, label and figure twice, as
    // practiseDetail and wrongDetail return.
    detailLabel->setAttributedText(AttributedTexts::fourParts(Value(detail[0]), faded, Value(detail[1]), faded,
                                                              Value(detail[2]), faded, Value(detail[3]), faded));
    detailLabel->setUserInteractionEnabled(false);
    button->addSubview(detailLabel);
    auto arrow = std::make_shared<ImageView>(Rect(width - 30, 24, 9, 18));
    arrow->setImage(Image::named("arrow_whrite_left"));
    // The arrow shares the button's tag; initheadView relies on this to find and hide it.
    arrow->setTag(tag);
    arrow->setUserInteractionEnabled(false);
    button->addSubview(arrow);
    return button;
}

void DetailViewController::exeAction(const std::shared_ptr<Button>& button) {
    // Both starts send the header point's id; consolidation is refused here too when
    // canConsolidate is false.
    if (button->tag() == kPractiseTag) starExeWithType("zxlx", model_.inputs().fatherData["id"]);
    if (button->tag() == kConsolidateTag && model_.canConsolidate())
        starExeWithType("ctgg", model_.inputs().fatherData["id"]);
}

void DetailViewController::exerAction(const std::shared_ptr<Button>& button) {
    if (!tableView_) return;
    // The row is found from where the button sits in the table; a button outside any row starts
    // nothing.
    const auto row = PointRowCell::rowOfButton(*tableView_, *button);
    if (row) starExeWithType("zxlx", model_.rowPoint(static_cast<std::size_t>(row->row))["id"]);
}

void DetailViewController::starExeWithType(const std::string& type, const Value& pointId) {
    // The id is passed as its shown text along with the practice type ("zxlx" or "ctgg").
    PracticeOpener::startExercise(shared_from_this(), type, pointId.shownText());
}

int DetailViewController::numberOfRows(TableView&, int) { return static_cast<int>(model_.rowCount()); }

std::shared_ptr<TableViewCell> DetailViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = DetailCell::cellWithTableView(table);
    // Reused cells keep their delegate, so it is set only on a cell that has none yet.
    if (!cell->delegate()) cell->setDelegate(self<DetailViewController>());
    // The cell gets this page's statistics entry so it can find its own sub-point's figures by id.
    cell->setNeedotherData(model_.inputs().needotherData);
    cell->setDataDic(model_.rowPoint(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<double> DetailViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    // Row height depends on the sub-point name's "n" text wrapped to the page width.
    return PointRowLayout::rowHeight(model_.rowPoint(static_cast<std::size_t>(indexPath.row))["n"],
                                     view()->bounds().size.width, TextMeasurer::shared());
}

void DetailViewController::didSelectRow(TableView&, const IndexPath& indexPath) {
    const auto inputs = model_.childInputs(static_cast<std::size_t>(indexPath.row));
    // A row the model has no child inputs for pushes nothing and is not remembered.
    if (!inputs) return;
    auto page = std::make_shared<DetailViewController>(*inputs);
    page->setSetNavStyle(true);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
    // Remembered only after pushing, for viewDidAppear to deselect on return.
    selectIndex_ = indexPath;
}

void DetailViewController::scrollViewDidScroll(ScrollView& scrollView) {
    // Scroll callbacks from anything other than this table are ignored.
    if (&scrollView != tableView_.get()) return;
    backdrop_->setFrame(Rect(0, 0, view()->bounds().size.width, kBackdropRest - tableView_->contentOffset().y));
}
