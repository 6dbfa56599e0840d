/*
 * Tests a table view's layout of sections, headers, rows and footers, its cell reuse, batched
 * inserts, deletes and reloads, selection, scrolling to rows, pinned headers, the section index,
 * and the layout of standalone cells. ListSource acts as both data source and delegate. It builds
 * rows from nested string vectors, takes optional heights per section or row, and records cell
 * requests, cells made and selection callbacks. TableViewTest wires one shared ListSource into
 * each table through makeTable. Tests that need touches also add the table to the fixture's
 * window. TableViewCellTest installs a fixed-metrics text measurer, so label widths come out as
 * glyph count times a fixed advance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// A cell that counts how often the table handed it out again.
class CountingCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    // Counts prepareForReuse calls. The base reset runs first so the table cell's own state is
    // cleared as usual.
    int reuses = 0;
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        ++reuses;
    }
};

// Rows are named by their contents ("a", "b", ...) so that a test can insert and delete them.
class ListSource : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::vector<std::string>> sections;
    // A section missing from the map makes heightForHeader return std::nullopt, and the table then
    // uses its own height. The maps below work the same way.
    std::map<int, double> headerHeights;  // per section; missing means the table's own
    std::map<int, double> footerHeights;
    std::map<int, std::string> headerTitles;
    std::map<IndexPath, double> rowHeights;
    std::vector<std::string> indexTitles;
    int cellsMade = 0;
    std::vector<IndexPath> cellRequests;
    std::vector<std::string> selections;
    // When set, willSelectRow returns this path instead of the touched one, so a tap on one row
    // selects another.
    std::optional<IndexPath> redirect;
    // When true, willSelectRow returns std::nullopt. The tap then changes nothing, as the refusal
    // case in AUsersTapSelectsAsTheDelegateAllows expects.
    bool refuseSelection = false;

    int numberOfSections(TableView&) override { return static_cast<int>(sections.size()); }
    int numberOfRows(TableView&, int section) override {
        return static_cast<int>(sections[static_cast<std::size_t>(section)].size());
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& path) override {
        cellRequests.push_back(path);
        // The static cast assumes every cell queued under "row" is a CountingCell. That holds
        // because only this method makes cells with that identifier. An empty queue gives a null
        // pointer, which falls through to making a new cell and counting it.
        auto cell = std::static_pointer_cast<CountingCell>(table.dequeueReusableCell("row"));
        if (!cell) {
            cell = std::make_shared<CountingCell>(TableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        const auto& rows = sections[static_cast<std::size_t>(path.section)];
        // The row's string becomes the label text, so visibleTexts reads the table back as row
        // contents.
        cell->textLabel()->setText(rows[static_cast<std::size_t>(path.row)]);
        return cell;
    }
    std::string titleForHeader(TableView&, int section) override {
        auto found = headerTitles.find(section);
        // Sections without a title get an empty string. A plain table then gives such a section no
        // header height and no header view.
        return found == headerTitles.end() ? "" : found->second;
    }
    std::vector<std::string> sectionIndexTitles(TableView&) override { return indexTitles; }
    // Index entry i maps to section i + 1, because section 0 ("current" in the index test) has no
    // entry of its own.
    int sectionForSectionIndexTitle(TableView&, const std::string&, int index) override { return index + 1; }

    std::optional<double> heightForRow(TableView&, const IndexPath& path) override {
        auto found = rowHeights.find(path);
        return found == rowHeights.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::optional<double> heightForHeader(TableView&, int section) override {
        auto found = headerHeights.find(section);
        return found == headerHeights.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::optional<double> heightForFooter(TableView&, int section) override {
        auto found = footerHeights.find(section);
        return found == footerHeights.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::optional<IndexPath> willSelectRow(TableView&, const IndexPath& path) override {
        selections.push_back("will " + path.text());
        if (refuseSelection) return std::nullopt;
        // The redirect is returned only when set; otherwise the touched path is accepted as is.
        return redirect ? redirect : path;
    }
    void didSelectRow(TableView&, const IndexPath& path) override { selections.push_back("did " + path.text()); }
    void didDeselectRow(TableView&, const IndexPath& path) override { selections.push_back("deselect " + path.text()); }
};

// rowsNamed("r", 3) gives r0, r1, r2.
std::vector<std::string> rowsNamed(const std::string& first, int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back(first + std::to_string(i));
    return rows;
}

class TableViewTest : public TouchTestFixture {
protected:
    // Every table is 320 wide. The same source serves as data source and delegate, so a test
    // reconfigures one object for both roles.
    std::shared_ptr<TableView> makeTable(double height, TableViewStyle style = TableViewStyle::Plain) {
        auto table = std::make_shared<TableView>(Rect(0, 0, 320, height), style);
        table->setDataSource(source);
        table->setDelegate(source);
        return table;
    }
    std::vector<std::string> visibleTexts(TableView& table) {
        std::vector<std::string> texts;
        for (const auto& cell : table.visibleCells()) texts.push_back(cell->textLabel()->text());
        return texts;
    }
    std::shared_ptr<ListSource> source = std::make_shared<ListSource>();
};

// Traced: table header 0..50; section 0 header 30 → 50..80; default 44-point rows at 80 and 124;
// footer 10 at 168. Section 1's header of 0.5 sits at 178, then its 60-point row at 178.5 and its
// 20-point footer. That section spans 0.5 + 60 + 20 = 80.5. The footer view starts at 258.5 and
// the content ends at 273.5. A path past the last section gives an empty Rect.
TEST_F(TableViewTest, SectionsStackHeaderRowsAndFootersBetweenTheTablesOwnHeaderAndFooter) {
    source->sections = {{"a", "b"}, {"c"}};
    source->headerHeights = {{0, 30}, {1, 0.5}};
    source->footerHeights = {{0, 10}, {1, 20}};
    source->rowHeights = {{IndexPath{1, 0}, 60}};
    auto table = makeTable(568);
    // The header view is given width 0; the table stretches it to its own 320.
    table->setTableHeaderView(std::make_shared<View>(Rect(0, 0, 0, 50)));
    table->setTableFooterView(std::make_shared<View>(Rect(0, 0, 0, 15)));
    table->reloadData();

    EXPECT_EQ(table->tableHeaderView()->frame(), Rect(0, 0, 320, 50));
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 50, 320, 30));
    EXPECT_EQ(table->rectForRow(IndexPath{0, 0}), Rect(0, 80, 320, 44));
    EXPECT_EQ(table->rectForRow(IndexPath{0, 1}), Rect(0, 124, 320, 44));
    EXPECT_EQ(table->rectForFooterInSection(0), Rect(0, 168, 320, 10));
    EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 178, 320, 0.5));
    EXPECT_EQ(table->rectForRow(IndexPath{1, 0}), Rect(0, 178.5, 320, 60));
    EXPECT_EQ(table->rectForSection(1), Rect(0, 178, 320, 80.5));
    EXPECT_EQ(table->tableFooterView()->frame(), Rect(0, 258.5, 320, 15));
    EXPECT_EQ(table->contentSize(), (Size{320, 273.5}));
    EXPECT_EQ(table->cellForRow(IndexPath{1, 0})->frame(), Rect(0, 178.5, 320, 60));
    EXPECT_EQ(table->rectForRow(IndexPath{2, 0}), Rect());
}

TEST_F(TableViewTest, HeightsLeftToTheTableFollowItsStyle) {
    source->sections = {{"a"}, {"b"}};
    source->headerTitles = {{1, "B"}};

    auto plain = makeTable(568);
    plain->reloadData();
    // A plain table gives an untitled section a 0-point header and a titled one 22 points.
    EXPECT_EQ(plain->rectForHeaderInSection(0).height(), 0);  // no title, no header
    EXPECT_EQ(plain->rectForHeaderInSection(1).height(), 22);
    auto titleView = plain->headerViewForSection(1);
    ASSERT_NE(titleView, nullptr);
    ASSERT_EQ(titleView->subviews().size(), 1u);
    EXPECT_EQ(titleView->subviews()[0]->displayText(), "B");

    // A grouped table treats a height of 0 as "use the default", which is why screens give 0.01.
    source->headerHeights = {{0, 0}, {1, 0.01}};
    // Section 0 asks for 0 and gets the default header height. Section 1 asks for 0.01 and gets
    // exactly that.
    auto grouped = makeTable(568, TableViewStyle::Grouped);
    grouped->reloadData();
    EXPECT_EQ(grouped->rectForHeaderInSection(0).height(), grouped->sectionHeaderHeight());
    EXPECT_EQ(grouped->rectForHeaderInSection(1).height(), 0.01);
    EXPECT_EQ(grouped->backgroundColor(), TableView::groupedBackgroundColor());
}

// Rows are 44 tall in a 100-tall table, so rows 0..2 (0..132) meet the view and exactly three
// cells are made.
TEST_F(TableViewTest, OnlyRowsInViewGetCellsAndCellsThatLeaveAreReused) {
    source->sections = {rowsNamed("r", 40)};
    auto table = makeTable(100);
    table->reloadData();
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"r0", "r1", "r2"}));
    EXPECT_EQ(source->cellsMade, 3);

    // 440 = 10 × 44: row 10 starts at the top. Rows 10..12 (440..572) meet the window 440..540.
    // The three cells that left are dequeued again, each reused once.
    table->setContentOffset(Point{0, 440});
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"r10", "r11", "r12"}));
    EXPECT_EQ(source->cellsMade, 3);  // the three cells that scrolled away came back
    for (const auto& cell : table->visibleCells()) {
        EXPECT_EQ(std::static_pointer_cast<CountingCell>(cell)->reuses, 1);
        EXPECT_EQ(cell->superview(), table);
    }
    // Row 0 is off screen, so it has no cell.
    EXPECT_EQ(table->cellForRow(IndexPath{0, 0}), nullptr);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 10}));

    // A reload hands the cells on screen out again.
    table->reloadData();
    EXPECT_EQ(source->cellsMade, 3);
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"r10", "r11", "r12"}));
}

TEST_F(TableViewTest, ARowOfNoHeightStillGetsItsCell) {
    source->sections = {{"hidden"}, {"b"}};
    source->rowHeights = {{IndexPath{0, 0}, 0}};
    auto table = makeTable(200);
    table->reloadData();
    auto cell = table->cellForRow(IndexPath{0, 0});
    ASSERT_NE(cell, nullptr);
    // The cell exists but is given a frame of zero height.
    EXPECT_EQ(cell->frame().height(), 0);
}

TEST_F(TableViewTest, TheRowUnderAPointSkipsHeadersFootersAndTheSides) {
    source->sections = {{"a", "b"}, {"c"}};
    source->headerHeights = {{0, 30}, {1, 30}};
    source->footerHeights = {{0, 10}, {1, 10}};
    source->rowHeights = {{IndexPath{0, 1}, 0}};
    auto table = makeTable(568);
    table->reloadData();
    // Layout: header 0..30, row (0,0) 30..74, zero-height row (0,1) at 74, footer 74..84, header
    // 84..114, then row (1,0) from 114. Point 73.9 is inside row (0,0); 74 is not. x = -1 and x =
    // 320 fall outside the 320-wide rows. y = 1000 is past all content.
    const std::vector<std::pair<Point, std::optional<IndexPath>>> cases = {
        {{10, 10}, std::nullopt},        // header of section 0
        {{10, 30}, IndexPath{0, 0}},     // first point of the row
        {{319, 73.9}, IndexPath{0, 0}},  // last point of the row
        {{10, 74}, std::nullopt},        // the zero-height row holds no point; the footer begins
        {{10, 114}, IndexPath{1, 0}},    // after the second header
        {{-1, 40}, std::nullopt},       {{320, 40}, std::nullopt}, {{10, 1000}, std::nullopt},
    };
    for (const auto& [point, expected] : cases) {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        EXPECT_EQ(table->indexPathForRowAtPoint(point), expected);
    }
}

TEST_F(TableViewTest, InsertingAndDeletingRowsKeepsTheCellsOfRowsThatStay) {
    source->sections = {{"a", "b", "c"}};
    auto table = makeTable(568);
    table->reloadData();
    auto cellA = table->cellForRow(IndexPath{0, 0});
    auto cellB = table->cellForRow(IndexPath{0, 1});
    auto cellC = table->cellForRow(IndexPath{0, 2});
    table->selectRow(IndexPath{0, 1}, false);

    source->sections[0].insert(source->sections[0].begin() + 1, "new");
    source->cellRequests.clear();
    // Only the new row is asked for. Old cells move to the next path, so c lands at 3 × 44 = 132.
    table->insertRows({IndexPath{0, 1}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(source->cellRequests, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(table->cellForRow(IndexPath{0, 0}), cellA);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 2}), cellB);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 3}), cellC);
    EXPECT_EQ(cellC->frame().y(), 132);
    // The selected row b moves from position 1 to 2, and its cell stays selected.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));  // the selection moved with its row
    EXPECT_TRUE(cellB->isSelected());

    source->sections[0].erase(source->sections[0].begin());
    // After deleting a, rows are new, b, c: b's cell moves up to 44 and the content is 3 × 44 =
    // 132 tall.
    table->deleteRows({IndexPath{0, 0}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"new", "b", "c"}));
    EXPECT_EQ(table->cellForRow(IndexPath{0, 1}), cellB);
    EXPECT_EQ(cellB->frame().y(), 44);
    EXPECT_EQ(table->contentSize().height, 132);
}

TEST_F(TableViewTest, AnUpdateThatDoesNotMatchTheDataSourceIsAProgrammingError) {
    source->sections = {{"a", "b"}, {"c"}};
    auto table = makeTable(568);
    table->reloadData();

    source->sections[0].push_back("x");  // one row more, but the table is told of none
    try {
        // The check computes 2 before + 0 inserted - 1 deleted = 1, while the source now reports
        // 3. The table throws std::logic_error with that arithmetic in the message.
        table->deleteRows({IndexPath{0, 0}}, TableViewRowAnimation::Fade);
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "TableView: invalid update: section 0 has 3 rows after the update, but it had 2 before, "
                  "plus 0 inserted and minus 1 deleted");
    }
    // The table still reports its old count, so the thrown update left it as it was.
    EXPECT_EQ(table->numberOfRows(0), 2);  // a refused update changes nothing
    // Row 7 is past the section's end. Inserting section 1 would make 3 sections while the source
    // still has 2.
    EXPECT_THROW(table->insertRows({IndexPath{0, 7}}, TableViewRowAnimation::None), std::logic_error);
    EXPECT_THROW(table->insertSections({1}, TableViewRowAnimation::None), std::logic_error);

    // Grouped in one update, the counts are checked against the end result only.
    source->sections = {{"c"}, {"a", "b", "x"}};
    // Between beginUpdates and endUpdates the changes are collected. At the end, 2 sections - 1
    // deleted + 1 inserted = 2 matches the source, so the batch is accepted.
    table->beginUpdates();
    table->deleteSections({0}, TableViewRowAnimation::Fade);
    table->insertSections({1}, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->numberOfRows(0), 2);  // nothing applied before the end
    table->endUpdates();
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"c", "a", "b", "x"}));
}

TEST_F(TableViewTest, ReloadingRowsAndSectionsAsksForThemAgain) {
    source->sections = {{"a", "b"}, {"c"}};
    auto table = makeTable(568);
    table->reloadData();
    auto cellA = table->cellForRow(IndexPath{0, 0});

    source->sections[0][1] = "B";
    source->cellRequests.clear();
    // Only (0, 1) is requested again. Row (0, 0) keeps its cell.
    table->reloadRows({IndexPath{0, 1}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(source->cellRequests, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(table->cellForRow(IndexPath{0, 0}), cellA);

    source->sections[1] = {"c", "d"};  // a reloaded section may change its row count
    // The reloaded section's row count goes from 1 to 2 without a consistency error.
    table->reloadSections({1}, TableViewRowAnimation::None);
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"a", "B", "c", "d"}));
}

TEST_F(TableViewTest, AUsersTapSelectsAsTheDelegateAllows) {
    source->sections = {{"a", "b", "c"}};
    auto table = makeTable(568);
    window->addSubview(table);
    table->reloadData();
    // y = 22 + 44 × row hits the middle of each row. Row 5 lands at 242, below the three rows that
    // end at 132.
    auto tapRow = [this](int row) { return driver.tapAt(Point{160, 22 + 44.0 * row}); };

    // The cell lights up while the finger is on it.
    send(TouchPhase::Began, Point{160, 22});
    EXPECT_TRUE(table->cellForRow(IndexPath{0, 0})->isHighlighted());
    send(TouchPhase::Ended, Point{160, 22});
    EXPECT_FALSE(table->cellForRow(IndexPath{0, 0})->isHighlighted());
    ASSERT_TRUE(tapRow(1));
    // On moving the selection, the new row's will comes first, then the old row's deselect, then
    // the new row's did.
    EXPECT_EQ(source->selections,
              (std::vector<std::string>{"will (0, 0)", "did (0, 0)", "will (0, 1)", "deselect (0, 0)", "did (0, 1)"}));
    EXPECT_FALSE(table->cellForRow(IndexPath{0, 0})->isSelected());
    EXPECT_TRUE(table->cellForRow(IndexPath{0, 1})->isSelected());

    source->selections.clear();
    // Tapping row 0 is redirected to row 2, so row 1 is deselected and row 2 selected. No did is
    // logged for row 0.
    source->redirect = IndexPath{0, 2};
    tapRow(0);
    EXPECT_EQ(source->selections, (std::vector<std::string>{"will (0, 0)", "deselect (0, 1)", "did (0, 2)"}));

    source->selections.clear();
    source->refuseSelection = true;
    // The delegate returns std::nullopt, so row 2 stays selected.
    tapRow(1);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));

    source->selections.clear();
    source->refuseSelection = false;
    // A finger that slides off the row before lifting selects nothing.
    send(TouchPhase::Began, Point{160, 22});
    // Moving from 22 to 70 leaves row 0's 0..44 span before the finger lifts.
    send(TouchPhase::Moved, Point{160, 70});
    send(TouchPhase::Ended, Point{160, 70});
    EXPECT_TRUE(source->selections.empty());

    // With selection off, taps neither ask the delegate nor select.
    table->setAllowsSelection(false);
    tapRow(0);
    tapRow(5);  // below the last row
    EXPECT_TRUE(source->selections.empty());
    // Selection made by code tells the delegate nothing.
    table->selectRow(IndexPath{0, 0}, false);
    table->deselectRow(IndexPath{0, 0}, true);
    EXPECT_TRUE(source->selections.empty());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, ScrollingToARowPlacesItAsAsked) {
    // Traced on 44-point rows in a 200 view. Top puts row 5 at 220. Middle puts its centre 242 at
    // 100, giving 142. Bottom puts its end 264 at 200, giving 64. None leaves row 2 (88..132)
    // alone because it is in view. None scrolls row 10's end 484 to the bottom, giving 284. From
    // 600, None scrolls row 1 to its top, 44. Top for row 19 would be 836, but the offset stops at
    // 880 - 200 = 680.
    source->sections = {rowsNamed("r", 20)};  // 880 points of rows in a 200-point table
    auto table = makeTable(200);
    table->reloadData();
    struct Case {
        TableViewScrollPosition position;
        double startY;
        int row;
        double expectedY;
    };
    const std::vector<Case> cases = {
        {TableViewScrollPosition::Top, 0, 5, 220},   {TableViewScrollPosition::Middle, 0, 5, 142},
        {TableViewScrollPosition::Bottom, 0, 5, 64}, {TableViewScrollPosition::None, 0, 2, 0},  // already in view
        {TableViewScrollPosition::None, 0, 10, 284},                                            // below: the least move
        {TableViewScrollPosition::None, 600, 1, 44},                                            // above: the least move
        {TableViewScrollPosition::Top, 0, 19, 680},  // no further than the end
    };
    for (const auto& c : cases) {
        table->setContentOffset(Point{0, c.startY});
        table->scrollToRow(IndexPath{0, c.row}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.expectedY) << "row " << c.row;
    }
}

// Section 0 spans 30 + 5 × 44 = 250, so section 1's header starts at 250.
TEST_F(TableViewTest, PlainHeadersStayOnTopUntilTheirSectionPushesThemOut) {
    source->sections = {rowsNamed("a", 5), rowsNamed("b", 5)};
    source->headerHeights = {{0, 30}, {1, 30}};
    auto table = makeTable(200);
    table->reloadData();

    table->setContentOffset(Point{0, 100});
    // Without titles, a 30-point header still takes space but has no view.
    EXPECT_EQ(table->headerViewForSection(0), nullptr);  // a header with no title and no view shows nothing
    EXPECT_EQ(table->rectForHeaderInSection(1).y(), 250);

    source->headerTitles = {{0, "A"}, {1, "B"}};
    table->reloadData();
    // At offset 100 the header sits at the visible top instead of at 0.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 100);  // pinned to the top
    table->setContentOffset(Point{0, 240});
    // At 240 the pinned header would end at 270, past section 0's end at 250. It is pushed up to
    // 250 - 30 = 220.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 220);  // pushed up by section 1
    table->setContentOffset(Point{0, 300});
    // At 300 section 0 is wholly above the view, so its header is gone and section 1's header pins
    // at 300.
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    EXPECT_EQ(table->headerViewForSection(1)->frame().y(), 300);
}

TEST_F(TableViewTest, ASectionIndexTapShowsTheSectionTheDataSourceNames) {
    source->sections = {{"current"}, rowsNamed("a", 10), rowsNamed("b", 10)};
    source->indexTitles = {"A", "B"};
    auto table = makeTable(200);
    table->reloadData();
    EXPECT_EQ(table->sectionIndexTitles(), (std::vector<std::string>{"A", "B"}));

    window->addSubview(table);
    // Two 14-point entries make 28 points, centred in 200: (200 - 28) / 2 = 86. The 15-point
    // column ends at the right edge. Entry 2 does not exist and gives an empty Rect.
    EXPECT_EQ(table->sectionIndexEntryRect(0), Rect(305, 86, 15, 14)) << "centred down the right edge";
    EXPECT_EQ(table->sectionIndexEntryRect(2), Rect());

    // Entry 0 maps to section 1 through the source. Section 0 is one 44-point row with no header,
    // so section 1 starts at 44.
    ASSERT_TRUE(driver.tapAt(Point{312, 93}));  // the source maps entry 0 to section 1
    EXPECT_EQ(table->contentOffset().y, 44);
    EXPECT_TRUE(source->selections.empty()) << "the index is no row";
    // A drag down the index goes through its sections instead of scrolling the table.
    table->setContentOffset(Point{});
    // The finger starts on entry 1 at y 107 and ends on entry 0 at y 93. The offset ends at
    // section 1's 44 and is not shifted by the drag.
    ASSERT_TRUE(driver.dragFrom(Point{312, 107}, Point{0, -14}));
    EXPECT_EQ(table->contentOffset().y, 44);

    // A title wider than the column widens it, so it shows whole rather than as an ellipsis.
    source->indexTitles = {"热门", "A"};
    table->reloadData();
    // The wide title is measured with the index font and unlimited width. The column must grow
    // past that width, keep its right edge at 320 and give every entry the same width.
    const double wide =
        TextMeasurer::shared()
            .boundingRect("热门", Size{std::numeric_limits<double>::infinity(), 0}, TableView::sectionIndexFont())
            .width();
    const Rect entry = table->sectionIndexEntryRect(1);
    EXPECT_GT(entry.width(), wide);
    EXPECT_EQ(entry.maxX(), 320);
    EXPECT_EQ(table->sectionIndexEntryRect(0).width(), entry.width());
}

TEST_F(TableViewTest, ADragOverTheRowsScrollsAndSelectsNothing) {
    source->sections = {rowsNamed("r", 20)};
    auto table = makeTable(200);
    window->addSubview(table);
    table->reloadData();

    // A 10-point move is enough for the scroll to take the touch, which clears the row's
    // highlight. The total move of 80 becomes the offset.
    send(TouchPhase::Began, Point{160, 100});
    send(TouchPhase::Moved, Point{160, 90});
    EXPECT_FALSE(table->cellForRow(IndexPath{0, 2})->isHighlighted()) << "the scroll took the touch";
    send(TouchPhase::Moved, Point{160, 20});
    send(TouchPhase::Ended, Point{160, 20});
    EXPECT_EQ(table->contentOffset().y, 80);
    EXPECT_TRUE(source->selections.empty());
}

TEST_F(TableViewTest, ATableLoadsWhenItEntersAWindowAndSurvivesItsSourceGoingAway) {
    source->sections = {{"a"}};
    auto table = makeTable(100);
    // Nothing has been asked of the source until the table enters a window.
    EXPECT_FALSE(table->hasLoadedData());
    auto window = std::make_shared<TestWindow>(Rect(0, 0, 320, 568));
    window->addSubview(table);
    EXPECT_TRUE(table->hasLoadedData());
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"a"}));

    // After the fixture's only owner lets go, a reload finds no source and shows no sections, as
    // the test expects.
    source.reset();
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

// A source whose cells ask the table to reload, as a screen might from inside its callbacks.
class ReloadingSource : public ListSource {
public:
    // Only the first cell request triggers the reload. Each reload asks for cells again, so
    // without this flag it would never stop.
    bool reloadOnce = true;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& path) override {
        if (reloadOnce) {
            reloadOnce = false;
            sections[0].push_back("late");
            // This reload is requested while the table is still making cells. The test expects it
            // to run after the current pass, so the added "late" row appears once both passes are
            // done.
            table.reloadData();
        }
        return ListSource::cellForRow(table, path);
    }
};

TEST_F(TableViewTest, AReloadAskedForWhileCellsAreMadeComesAfterThem) {
    auto reloading = std::make_shared<ReloadingSource>();
    reloading->sections = {{"a"}};
    // No delegate is set, so heights and selection use the table's defaults.
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    table->setDataSource(reloading);
    table->reloadData();
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"a", "late"}));
}

class TableViewCellTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        // With fixed metrics, each glyph of a text label is 17 wide, so the widths in the next
        // test follow from glyph counts.
        TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    }
    std::shared_ptr<TableViewCell> cell(TableViewCellStyle style) {
        auto c = std::make_shared<TableViewCell>(style, "id");
        c->setFrame(Rect(0, 0, 320, 44));
        return c;
    }
};

TEST_F(TableViewCellTest, StylesPlaceTheirLabelsLikeThePhone) {
    auto value1 = cell(TableViewCellStyle::Value1);
    value1->textLabel()->setText("Name");        // 4 × 17 = 68 wide
    value1->detailTextLabel()->setText("12道");  // 3 × 17 = 51 wide
    value1->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    value1->layoutIfNeeded();
    // The disclosure indicator shrinks the content view to 287. The detail label ends 15 points
    // in, at 272. The 8 × 13 indicator is centred vertically: (44 - 13) / 2 = 15.5.
    EXPECT_EQ(value1->contentView()->frame(), Rect(0, 0, 287, 44));
    EXPECT_EQ(value1->textLabel()->frame(), Rect(15, 0, 68, 44));
    EXPECT_EQ(value1->detailTextLabel()->frame(), Rect(221, 0, 51, 44));
    EXPECT_EQ(value1->accessoryRect(), Rect(297, 15.5, 8, 13));

    auto subtitle = cell(TableViewCellStyle::Subtitle);
    subtitle->textLabel()->setText("T");        // line of 17 × 1.2
    subtitle->detailTextLabel()->setText("D");  // line of 12 × 1.2
    subtitle->layoutIfNeeded();
    // The two lines, 20.4 and 14.4 tall, are stacked and centred together: (44 - 34.8) / 2 = 4.6
    // for the title. The detail sits 20.4 below it.
    EXPECT_DOUBLE_EQ(subtitle->textLabel()->frame().y(), (44 - 20.4 - 14.4) / 2);
    EXPECT_DOUBLE_EQ(subtitle->detailTextLabel()->frame().y(), (44 - 20.4 - 14.4) / 2 + 20.4);

    auto plain = cell(TableViewCellStyle::Default);
    EXPECT_EQ(plain->detailTextLabel(), nullptr);
    plain->imageView()->setImage(std::make_shared<Image>(30, 20));
    plain->textLabel()->setText("x");
    plain->layoutIfNeeded();
    // The 30 × 20 image sits 15 in and is centred: (44 - 20) / 2 = 12. The text starts 15 after
    // the image at 60 and runs to 305, hence 245 wide.
    EXPECT_EQ(plain->imageView()->frame(), Rect(15, 12, 30, 20));
    EXPECT_EQ(plain->textLabel()->frame(), Rect(60, 0, 245, 44));
}

TEST_F(TableViewCellTest, SelectionShowsOnlyWithASelectionStyleAndEndsOnReuse) {
    auto c = cell(TableViewCellStyle::Default);
    auto selectedBackground = std::make_shared<View>();
    c->setSelectedBackgroundView(selectedBackground);
    auto custom = std::make_shared<Label>();
    c->contentView()->addSubview(custom);

    c->setSelected(true);
    EXPECT_TRUE(c->showsSelection());
    EXPECT_FALSE(selectedBackground->isHidden());
    EXPECT_TRUE(custom->isHighlighted());

    // With style None the cell stays selected but shows it neither in the background view nor in
    // its labels.
    c->setSelectionStyle(TableViewCellSelectionStyle::None);
    c->setSelected(true);
    EXPECT_FALSE(c->showsSelection());
    EXPECT_TRUE(selectedBackground->isHidden());
    EXPECT_FALSE(custom->isHighlighted());

    c->setSelectionStyle(TableViewCellSelectionStyle::Default);
    // Reuse clears the selection and hides the selected background again.
    c->prepareForReuse();
    EXPECT_FALSE(c->isSelected());
    EXPECT_TRUE(selectedBackground->isHidden());
}

// Screens build their cells in the constructor, before the cell is owned by a shared pointer.
class BuiltInConstructorCell : public TableViewCell {
public:
    // At this point the cell is not yet held by a shared pointer. Its subviews go into the content
    // view, which the test expects to land in the cell once installParts runs.
    BuiltInConstructorCell() : TableViewCell(TableViewCellStyle::Default, "custom") {
        label = std::make_shared<Label>(Rect(5, 5, 100, 20));
        contentView()->addSubview(label);
    }
    std::shared_ptr<Label> label;
};

TEST_F(TableViewCellTest, ViewsAddedInAConstructorEndUpInTheCell) {
    auto c = std::make_shared<BuiltInConstructorCell>();
    // After installParts the content view is the cell's first subview, and the label built in the
    // constructor hangs under it.
    c->installParts();
    ASSERT_FALSE(c->subviews().empty());
    EXPECT_EQ(c->subviews().front(), c->contentView());
    EXPECT_EQ(c->label->superview(), c->contentView());
}

}  // namespace
