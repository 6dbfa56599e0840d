#pragma once
// A vertical list of sections, each with a header, rows and a footer, between an optional table header
// view and table footer view. Heights come from the delegate; cells come from the data source only for
// the rows in view, and cells that leave the view wait in a queue per reuse identifier. A table loads its
// data on reloadData(), or by itself the first time it enters a window or is laid out.
// Row and section updates (insert, delete, reload) are applied at once, with the phone's consistency
// check: a data source whose counts do not match the update is a programming error (std::logic_error).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
// Row animations are accepted for the screens' sake; every change is applied at once.
enum class TableViewRowAnimation { None, Fade, Right, Left, Top, Bottom, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine };

class TableView : public ScrollView {
public:
    explicit TableView(Rect frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    std::weak_ptr<TableViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::weak_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_; }
    // Also the scroll delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    // Used for headers and footers whose height the delegate leaves empty (plain style: only with a
    // title); in the grouped style also for a height of 0, as on the phone. 22 points plain, 10 grouped.
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }

    // Above the first section and below the last; as wide as the table, as high as their own frames.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { separatorStyle_ = style; }
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color) { separatorColor_ = color; }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets inset) { separatorInset_ = inset; }
    // The inset of the line under a row: the cell's own when it has one, else the table's.
    EdgeInsets separatorInsetForCell(const TableViewCell& cell) const {
        return cell.separatorInset().value_or(separatorInset_);
    }
    // A plain table without a footer view draws lines for empty rows below its last row, as the phone
    // does; screens set an empty footer view to avoid them.
    bool drawsSeparatorsBelowLastRow() const {
        return style_ == TableViewStyle::Plain && !tableFooterView_ &&
               separatorStyle_ != TableViewCellSeparatorStyle::None;
    }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    // The phone's background of grouped tables.
    static Color groupedBackgroundColor() { return Color::rgb(239, 239, 244); }

    // Asks the data source again for everything; visible cells go back to their queues, the selection is
    // cleared, the content offset stays.
    void reloadData();
    bool hasLoadedData() const { return loaded_; }
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    // Index paths of deletions refer to the rows before the update, of insertions to the rows after it.
    // Cells of rows that stay are kept and move with their rows.
    void insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    // Updates between these are checked and applied together at the outermost endUpdates.
    void beginUpdates();
    void endUpdates();

    // A queued cell with this identifier (prepared for reuse), or null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);

    // The loaded model (loading it first when the table has never loaded).
    int numberOfSections();
    int numberOfRows(int section);
    // Content coordinates; empty rectangles for sections and rows that do not exist.
    Rect rectForSection(int section);
    Rect rectForRow(const IndexPath& indexPath);
    Rect rectForHeaderInSection(int section);
    Rect rectForFooterInSection(int section);
    // The row under a point of the content (a header, footer or gap gives none).
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);

    // Cells on screen, top to bottom; null for a row not on screen.
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    // Header and footer views on screen, else null.
    std::shared_ptr<View> headerViewForSection(int section) const;
    std::shared_ptr<View> footerViewForSection(int section) const;

    // Moves so that the row is at the given place (None: the least move that shows it). Rows that do not
    // exist are ignored.
    void scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // Selection made by code: no delegate calls.
    void selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                   TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRow(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }

    // The section index down the right edge, centred in the visible part: where the entry at `index` is
    // drawn and tapped (content coordinates; empty for an entry that does not exist). A touch on an entry
    // shows its section at the top, and drags there do not scroll the table.
    // The column is as wide as its widest title needs, at least kSectionIndexWidth.
    static constexpr double kSectionIndexWidth = 15;
    static constexpr double kSectionIndexEntryHeight = 14;
    static Font sectionIndexFont() { return Font::boldSystem(11); }
    const std::vector<std::string>& sectionIndexTitles() const { return sectionIndexTitles_; }
    Rect sectionIndexEntryRect(int index) const;

    // A tap on a row selects it as the user does: the cell highlights while the finger is down, then
    // willSelectRow, the earlier selection deselected with didDeselectRow, and didSelectRow. A drag that
    // scrolls the table cancels the tap.
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    void layoutSubviews() override;
    void didMoveToWindow() override;
    std::string typeName() const override { return "TableView"; }

protected:
    void contentOffsetDidChange() override;
    void frameSizeDidChange() override;
    bool dragMayStartAt(Point point) const override;

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double footerTop = 0;
        double footerHeight = 0;
        std::string headerTitle;
        std::string footerTitle;
        double bottom() const { return footerTop + footerHeight; }
    };
    struct Updates {
        std::set<int> deletedSections;
        std::set<int> insertedSections;
        std::set<IndexPath> deletedRows;
        std::set<IndexPath> insertedRows;
        bool empty() const {
            return deletedSections.empty() && insertedSections.empty() && deletedRows.empty() && insertedRows.empty();
        }
    };

    struct Press {
        int finger = 0;
        std::optional<IndexPath> row;  // none for the section index
    };

    void loadIfNeeded();
    bool selectRowByUser(const IndexPath& indexPath);
    std::optional<int> sectionIndexEntryAt(Point point) const;
    void showSectionOfIndexEntry(int index);
    void releasePress();
    void computeLayout();
    // A section header's or footer's height from the delegate's answer, or else the standard one.
    double resolvedSectionEdgeHeight(std::optional<double> asked, bool hasTitle, double standard) const;
    void replaceTableEdgeView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
    void placeTableHeaderAndFooter();
    void layoutVisibleContent();
    void layoutVisibleRows(const Rect& visible);
    void layoutSupplementaryViews(const Rect& visible, bool headers);
    Rect floatingHeaderRect(int section, const Rect& visible) const;
    std::shared_ptr<View> makeSupplementaryView(int section, bool header);
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void retireAllVisible();
    void removeSupplementaryViews();
    void queueUpdate(const std::function<void(Updates&)>& add);
    void applyUpdates(const Updates& updates);
    // Checks an update against the row counts before and after it (std::logic_error when they do not
    // match) and gives, for each old section, its new index (-1 when deleted).
    static std::vector<int> checkedSectionMap(const Updates& updates, const std::vector<int>& oldRows,
                                              const std::vector<int>& newRows);
    static std::optional<IndexPath> movedRow(const Updates& updates, const std::vector<int>& sectionMap,
                                             const IndexPath& row);
    bool hasSection(int section) const;
    bool isValid(const IndexPath& indexPath) const;

    static constexpr std::size_t kMaxQueuedCells = 32;

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true;

    bool loaded_ = false;
    std::vector<Section> sections_;
    std::vector<std::string> sectionIndexTitles_;
    double sectionIndexWidth_ = kSectionIndexWidth;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
    std::map<int, std::shared_ptr<View>> visibleHeaders_;
    std::map<int, std::shared_ptr<View>> visibleFooters_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reuseQueues_;
    std::optional<IndexPath> selected_;
    std::optional<Press> press_;
    int updateDepth_ = 0;
    Updates pending_;
    bool laying_ = false;
    bool reloadAfterLayout_ = false;
};

}  // namespace platform
