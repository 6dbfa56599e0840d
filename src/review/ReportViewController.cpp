/*
 * Builds the report screen's table and handles its taps. ReportLayout decides the kind and height
 * of each row. ReportSheet supplies group questions, marks and the analysis lists, and ReportModel
 * supplies the conclusion and its suggestions; the cell builders place views at the frames these
 * give. Grid numbers, "错题解析" and suggestions call back through weak references, and most taps end
 * by pushing a page onto the navigation controller. Subclasses supply the header, the group
 * titles, the colour of unanswered numbers and whether the report is a test.
 */
#include "review/ReportViewController.h"

#include "core/AppNotifications.h"
#include "core/AttributedTexts.h"
#include "core/BannerRoute.h"
#include "core/GuideDetailViewController.h"
#include "core/Theme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "practice/AnalysisRequest.h"
#include "practice/AuthorLine.h"
#include "practice/FrameModel.h"
#include "practice/PointView.h"
#include "review/SuggestionAction.h"
#include "review/YDAnalysisVC.h"
#include "platform/UsingPlatform.h"

namespace {

// Height taken from the screen for the bars above the table, so the table fills the rest of the
// screen.
constexpr double kTopBars = 64;

// Every cell is built fresh with selection highlighting turned off; the "返回" row still receives
// didSelectRow.
std::shared_ptr<TableViewCell> plainCell(const char* identifier) {
    auto cell = std::make_shared<TableViewCell>(identifier);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::shared_ptr<Label> label(Rect frame, const std::string& text, double fontSize, Color color) {
    auto made = std::make_shared<Label>(frame);
    made->setText(text);
    made->setFont(Font::system(fontSize));
    made->setTextColor(color);
    return made;
}

// A thin coloured view used as a separator line, drawn in place of the table's own separators.
std::shared_ptr<View> line(Rect frame, Color color) {
    auto made = std::make_shared<View>(frame);
    made->setBackgroundColor(color);
    return made;
}

// The disclosure arrow sits 30 from the right edge and is vertically centred in a 50-high row: (50
// - 14) / 2 = 18.
std::shared_ptr<ImageView> arrow(double width) {
    auto image = std::make_shared<ImageView>(Rect(width - 30, 18, 7, 14));
    image->setImage(Image::named("arrow_gray"));
    return image;
}

}  // namespace

// layout_ is built from sheet_.groupCount() after sheet_ has been moved in; this works because
// sheet_ is declared before layout_.
ReportViewController::ReportViewController(ReportSheet sheet, ReportModel report, Value title,
                                           std::shared_ptr<QuestionLookups> lookups, ReportLayout::Style style)
    : sheet_(std::move(sheet)), report_(std::move(report)), title_(std::move(title)), lookups_(std::move(lookups)),
      layout_(style, sheet_.groupCount()) {}

std::shared_ptr<ReportViewController> ReportViewController::sharedSelf() { return self<ReportViewController>(); }

void ReportViewController::viewDidLoad() {
    setInteractivePopDisabled(true);
    const double width = view()->bounds().width();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, width, Screen::main().bounds().height() - kTopBars));
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The controller serves as the table's delegate and data source through a shared pointer to
    // itself, so the view must already be owned by a shared_ptr when it loads.
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedSelf()));
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedSelf()));
    tableView_->setTableHeaderView(makeHeader(width));
    tableView_->setTableFooterView(std::make_shared<View>());  // no separators under the last row
    view()->addSubview(tableView_);
    // Other parts of the app are told to refresh once the report has loaded.
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
}

int ReportViewController::numberOfRows(TableView&, int) { return static_cast<int>(layout_.rowCount()); }

std::optional<double> ReportViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    switch (layout_.rowAt(row)) {
    case ReportLayout::Row::Conclusion: {
        // The conclusion is measured at the screen width, just as conclusionCell measures it, so
        // the row's height and the label inside it agree.
        const double width = Screen::main().bounds().width();
        const ConclusionModel conclusion = report_.conclusion();
        // For example, a 100-high text with no extra author height gives a 250-high row. The box
        // spans 71.5 to 221.5 (100 + 50), which leaves 28.5 below it.
        return ReportLayout::conclusionRowHeight(
            ReportLayout::measureConclusion(conclusion.content(), width, TextMeasurer::shared()),
            AuthorLine(conclusion.by(), width, TextMeasurer::shared()).extraHeight());
    }
    case ReportLayout::Row::Group:
        // The row grows with the group's question count, using the same five-per-line rule that
        // gridButton lays out.
        return ReportLayout::groupRowHeight(sheet_.group(layout_.groupOfRow(row)).questions.count());
    case ReportLayout::Row::Suggestions: return layout_.suggestionsRowHeight(report_.conclusion().suggestCount());
    case ReportLayout::Row::Back: return ReportLayout::kRowHeight;
    }
    // Reached only if rowAt returns a value the switch does not handle.
    return ReportLayout::kRowHeight;
}

std::shared_ptr<TableViewCell> ReportViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    const double width = table.bounds().width();
    switch (layout_.rowAt(row)) {
    case ReportLayout::Row::Conclusion: return conclusionCell(width);
    case ReportLayout::Row::Group: return groupCell(layout_.groupOfRow(row), width);
    case ReportLayout::Row::Suggestions: return suggestionsCell(width);
    case ReportLayout::Row::Back: return backCell(width);
    }
    // A fallback that keeps the data source from returning no cell.
    return plainCell("tccell");
}

std::shared_ptr<TableViewCell> ReportViewController::conclusionCell(double width) {
    auto cell = plainCell("tccell");
    auto content = cell->contentView();
    const ConclusionModel conclusion = report_.conclusion();
    const Value by = conclusion.by();
    // Same measurement as heightForRow, so the text label fits the row computed for it.
    const double jxHeight =
        ReportLayout::measureConclusion(conclusion.content(), Screen::main().bounds().width(), TextMeasurer::shared());

    auto avatar = std::make_shared<ImageView>(Rect(20, 16, 34, 34));
    avatar->setImageWithURL(by["icon"].shownText(), Image::named("icon_def"));
    content->addSubview(avatar);
    // A taller author line (a wrapped introduction) moves the pointer and the box down.
    const AuthorLine line(by, width, TextMeasurer::shared());
    content->addSubview(line.makeLabel());
    // The tap area covers the author line from the avatar's left edge, leaving 77 at the right.
    auto authorButton = std::make_shared<Button>(Rect(20, 16, width - 77, line.frame().height()));
    authorButton->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ReportViewController::showIntrAction));
    content->addSubview(authorButton);

    // The box height holds the 40-high "总结" title, the text, and 10 below the text.
    auto box = std::make_shared<View>(Rect(10, 71.5 + line.extraHeight(), width - 20, jxHeight + 50));
    box->setBackgroundColor(Color::white());
    box->setCornerRadius(5);
    box->setBorderWidth(0.5);
    box->setBorderColor(Color::fromHex(0xe2e2e2));
    box->addSubview(label(Rect(10, 0, width - 40, 40), "总结", 15, Theme::colour(Theme::fontcolor_7)));
    auto text = std::make_shared<RichTextLabel>(Rect(10, 40, width - 40, jxHeight));
    text->setStyle(FrameModel::analysisStyle());
    text->setText(conclusion.content());
    text->setDelegate(std::static_pointer_cast<RichTextLabelDelegate>(sharedSelf()));
    box->addSubview(text);
    content->addSubview(box);
    // The pointer lies over the box's top edge, under the avatar.
    auto pointer = std::make_shared<ImageView>(Rect(25, line.frame().maxY() + 5, 20, 17));
    pointer->setImage(Image::named("textv_s"));
    content->addSubview(pointer);
    return cell;
}

std::shared_ptr<TableViewCell> ReportViewController::groupCell(std::size_t group, double width) {
    auto cell = plainCell("tccell");
    auto content = cell->contentView();
    const double header = layout_.style().groupHeaderHeight;
    content->addSubview(groupTitleLabel(group, width));

    // The handlers capture only a weak reference, so buttons keep no hold on the controller; if it
    // is gone, a tap does nothing.
    std::weak_ptr<ReportViewController> weak = sharedSelf();
    auto wrong = std::make_shared<Button>(Rect(width - 115, 0, 100, header));
    wrong->setTitle("错题解析");
    wrong->setTitleColor(Theme::colour(Theme::bgcolor_1));
    wrong->titleLabel()->setFont(Font::system(14));
    wrong->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
    wrong->setTag(static_cast<int>(group));
    wrong->addTarget(ControlEvent::TouchUpInside, [weak, group](const auto&) {
        if (auto self = weak.lock()) self->wrongJXAction(group);
    });
    content->addSubview(wrong);

    const Value questions = sheet_.group(group).questions;
    for (std::size_t k = 0; k < questions.count(); ++k) {
        const Value question = questions[k];
        auto button = std::make_shared<Button>(layout_.gridButton(k, width));
        button->setTitle(question["no"].shownText());
        button->titleLabel()->setFont(Font::system(16));
        // The image and title colour follow ReportSheet's mark, which the wrong lists also use, so
        // the grid and "错题解析" agree.
        switch (sheet_.mark(question)) {
        case ReportSheet::Mark::Right:
            button->setBackgroundImage(Image::named("dp_r"));
            button->setTitleColor(Color::white());
            break;
        case ReportSheet::Mark::Wrong:
            button->setBackgroundImage(Image::named("dp_w"));
            button->setTitleColor(Color::white());
            break;
        case ReportSheet::Mark::Unanswered:
            button->setBackgroundImage(Image::named("dp_k"));
            button->setTitleColor(unansweredTitleColor());
            break;
        }
        // `k` is the button's index within the grid; selectedItemAction reads the same position
        // back from the group's questions.
        button->addTarget(ControlEvent::TouchUpInside, [weak, group, k](const auto&) {
            if (auto self = weak.lock()) self->selectedItemAction(group, k);
        });
        content->addSubview(button);
    }
    return cell;
}

std::shared_ptr<TableViewCell> ReportViewController::suggestionsCell(double width) {
    auto cell = plainCell("tccell");
    auto content = cell->contentView();
    const double top = layout_.style().suggestionsTop;
    // The title occupies the 40 points above suggestionsTop, and a hairline marks where the first
    // suggestion starts.
    content->addSubview(label(Rect(15, top - 40, width - 30, 40), "接下来", 14, Theme::colour(Theme::fontcolor_4)));
    content->addSubview(line(Rect(0, top - 0.5, width, 0.5), Color::lightGray()));
    std::weak_ptr<ReportViewController> weak = sharedSelf();
    const ConclusionModel conclusion = report_.conclusion();
    // suggestionsRowHeight uses this same count, so every button fits inside the row.
    for (std::size_t i = 0; i < conclusion.suggestCount(); ++i) {
        const Rect frame = layout_.suggestionButton(i, width);
        auto button = std::make_shared<Button>(frame);
        button->setTag(static_cast<int>(i));
        button->addSubview(label(Rect(15, 0, width - 60, 50), conclusion.suggestion(i)->title(), 15,
                                 Theme::colour(Theme::fontcolor_3)));
        button->addSubview(arrow(width));
        button->addTarget(ControlEvent::TouchUpInside, [weak, i](const auto&) {
            if (auto self = weak.lock()) self->chooseItemAction(i);
        });
        content->addSubview(button);
        // Each suggestion's separator lies along its bottom edge, 0.5 high, inside the 50-high
        // frame.
        content->addSubview(line(Rect(0, frame.maxY() - 0.5, width, 0.5), Color::fromHex(0xd6d6d6)));
    }
    return cell;
}

std::shared_ptr<TableViewCell> ReportViewController::backCell(double width) {
    auto cell = plainCell("tccell");
    cell->contentView()->addSubview(label(Rect(15, 0, width - 60, 50), "返回", 15, Theme::colour(Theme::fontcolor_3)));
    cell->contentView()->addSubview(arrow(width));
    return cell;
}

void ReportViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // Deselected immediately, without animation, so no row stays highlighted.
    table.deselectRow(indexPath, false);
    // Only the "返回" row navigates; the other rows respond through their own buttons.
    if (layout_.rowAt(static_cast<std::size_t>(indexPath.row)) != ReportLayout::Row::Back) return;
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void ReportViewController::selectedItemAction(std::size_t group, std::size_t indexInGroup) {
    const Value question = sheet_.group(group).questions[indexInGroup];
    // The pager opens on the whole suite at the question with this number, not at its place within
    // the group.
    const AnalysisStart start = sheet_.startFor(question["no"]);
    openAnalysis(sheet_.allQuestionItems(), start);
}

void ReportViewController::wrongJXAction(std::size_t group) {
    const Value wrong = sheet_.wrongQuestionItems(group);
    // A group with every question right gets the banner instead of an empty pager.
    if (wrong.count() == 0) {
        BannerRoute(shared_from_this()).showError(kNoWrongQuestions);
        return;
    }
    // With no start given, the pager opens at its own default position.
    openAnalysis(wrong, std::nullopt);
}

void ReportViewController::openAnalysis(const Value& infos, std::optional<AnalysisStart> start) {
    auto navigation = navigationController();
    // Without a navigation controller, none of the taps that open the pager do anything.
    if (!navigation) return;
    AnalysisRequest request;
    request.infos = infos;
    // The pager receives all answer records and the report's lookups, not only those of the listed
    // questions.
    request.answers = sheet_.answers();
    request.title = title_;
    request.lookups = lookups_;
    auto pager = YDAnalysisVC::create(request, start);
    pager->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(pager, true);
}

void ReportViewController::chooseItemAction(std::size_t suggestion) {
    // Whether the report is a test comes from the subclass and is passed through with the
    // suggestion's index.
    SuggestionAction::chooseItemAction(report_.conclusion(), suggestion, shared_from_this(), isTestReport());
}

void ReportViewController::showIntrAction() {
    const std::optional<std::string> url = report_.conclusion().authorURL();
    auto navigation = navigationController();
    // Nothing is pushed when the conclusion gives no author URL or when there is no navigation
    // controller.
    if (!url || !navigation) return;
    auto page = std::make_shared<GuideDetailViewController>();
    page->setContent(*url);
    page->setBounces(true);
    navigation->pushViewController(page, true);
}

void ReportViewController::richTextLabelDidSelectLink(RichTextLabel&, const std::string& url) {
    // The key point to show is taken from the tapped link in the conclusion text.
    PointView::showPointWithID(ConclusionModel::pointIdOfLink(url), shared_from_this());
}
