/*
 * Builds the grouped table of a group's summary page. A private Source serves as both data source
 * and delegate, and the table keeps it in source_. On every cell request the Source calls the
 * caller's read function for a fresh PracticeSummary, so a reload shows the current counts. It
 * draws three fixed rows and passes each selected row's number to the caller's tap callback.
 * create is the entry point that also sets an empty footer view.
 */
#include "practice/PracticeSummaryTable.h"

#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace {

// Height of row 0, the result row. Its bottom rule sits at 180 - 0.5 = 179.5, and its figure box
// (85 + 79.5 = 164.5) ends inside it.
constexpr double kResultRow = 180;
constexpr double kLinkRow = 50;

// Makes a label with the given font size and colour, adds it to `parent` and returns it so the
// caller can set plain or attributed text.
std::shared_ptr<Label> label(View& parent, Rect frame, double fontSize, Color color) {
    auto made = std::make_shared<Label>(frame);
    made->setFont(Font::system(fontSize));
    made->setTextColor(color);
    parent.addSubview(made);
    return made;
}

// A half-point light grey rule across the full width at `y`. Rows draw these themselves because
// the table's own separators are turned off.
void line(View& parent, double y, double width) {
    auto rule = std::make_shared<View>(Rect(0, y, width, 0.5));
    rule->setBackgroundColor(Color::lightGray());
    parent.addSubview(rule);
}

}  // namespace

class PracticeSummaryTable::Source : public TableViewDataSource, public TableViewDelegate {
public:
    Source(SummaryRead summary, RowTap tapped) : summary_(std::move(summary)), tapped_(std::move(tapped)) {}

    // Always three rows in any section: 0 is the result row, 1 is "错题解析" and 2 is "整组解析".
    int numberOfRows(TableView&, int) override { return 3; }
    std::optional<double> heightForRow(TableView&, const IndexPath& path) override {
        return path.row == 0 ? kResultRow : kLinkRow;
    }
    std::optional<double> heightForHeader(TableView&, int) override { return 0.01; }
    std::optional<double> heightForFooter(TableView&, int) override { return 0.01; }
    // A new cell is made on every call, and no cell is dequeued. The summary is read once per
    // call, before any layout.
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& path) override {
        const PracticeSummary summary = summary_();
        const double width = table.frame().width();
        auto cell = std::make_shared<TableViewCell>(path.row == 0 ? "endcellone" : "endcelltwo");
        View& content = *cell->contentView();
        if (path.row == 0) {
            const Color text = Theme::colour(Theme::fontcolor_1);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            cell->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
            content.setBackgroundColor(Theme::colour(Theme::bgcolor_2));
            // The heading spans the width minus the 15-point left margin, with the group number at
            // 22 points and the group total at 16.
            label(content, Rect(15, 5, width - 15, 80), 22, text)
                ->setAttributedText(AttributedTexts::twoParts(Value(summary.heading()), text, Font::system(22),
                                                              Value(summary.headingGroups()), text, Font::system(16)));
            auto box = std::make_shared<View>(Rect(0, 85, width, 79.5));
            box->setBackgroundColor(Color::clear());
            content.addSubview(box);
            // The box is split into halves. The right count sits in the left half and the rate in
            // the right, each column starting 15 points in from its half's edge.
            label(*box, Rect(15, 10, width / 2 - 15, 24), 15, text)->setText("答对");
            label(*box, Rect(width / 2 + 15, 10, width / 2 - 15, 24), 15, text)->setText("正确率");
            label(*box, Rect(15, 44, width / 2 - 15, 30), 37, text)
                ->setAttributedText(AttributedTexts::twoParts(Value(summary.rightText()), text, Font::system(37),
                                                              Value(summary.outOfText()), text, Font::system(14)));
            label(*box, Rect(width / 2 + 15, 44, width / 2 - 15, 30), 37, text)
                ->setAttributedText(AttributedTexts::twoParts(Value(summary.rateText()), text, Font::system(37),
                                                              Value(" %"), text, Font::system(12)));
            line(content, kResultRow - 0.5, width);
            return cell;
        }
        // Only row 1 can be inert. A group with no questions also counts as all right, because 0
        // >= 0. For example, 5 right of 5 gives grey text on a light grey cell with no selection
        // style and no disclosure indicator.
        const bool inert = path.row == 1 && summary.allRight();
        auto title = label(content, Rect(15, 0, width - 45, kLinkRow), 16,
                           inert ? Color::fromHex(0xc3c3c3) : Theme::colour(Theme::fontcolor_3));
        title->setText(path.row == 1 ? "错题解析" : "整组解析");
        if (inert) {
            cell->setBackgroundColor(Color::fromHex(0xf5f5f5));
            content.setBackgroundColor(Color::fromHex(0xf5f5f5));
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        } else {
            cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        }
        line(content, kLinkRow - 0.5, width);
        return cell;
    }
    // The row is deselected with animation so it does not stay highlighted. The callback may be
    // empty. Any row, including row 0, is reported by its number.
    void didSelectRow(TableView& table, const IndexPath& path) override {
        table.deselectRow(path, true);
        if (tapped_) tapped_(static_cast<std::size_t>(path.row));
    }

private:
    SummaryRead summary_;
    RowTap tapped_;
};

// The Grouped style with no separators leaves the drawing of rules to the cells. kTag lets others
// find this table among their subviews. The one Source object is registered as both data source
// and delegate.
PracticeSummaryTable::PracticeSummaryTable(Rect frame, SummaryRead summary, RowTap tapped)
    : TableView(frame, TableViewStyle::Grouped),
      source_(std::make_shared<Source>(std::move(summary), std::move(tapped))) {
    setTag(kTag);
    setSeparatorStyle(TableViewCellSeparatorStyle::None);
    setDataSource(source_);
    setDelegate(source_);
}

// The empty footer view is set only here, so callers should use create rather than the constructor
// alone.
std::shared_ptr<PracticeSummaryTable> PracticeSummaryTable::create(Rect frame, SummaryRead summary, RowTap tapped) {
    auto table = std::make_shared<PracticeSummaryTable>(frame, std::move(summary), std::move(tapped));
    table->setTableFooterView(std::make_shared<View>());
    return table;
}
