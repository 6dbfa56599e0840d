/*
 * A scrolling table that asks a data source for sections, rows, titles and cells, and a delegate
 * for heights, edge views and selection. computeLayout turns those answers into cached row tops
 * and heights for each section and sets the content size. layoutVisibleContent then places only
 * the cells, headers and footers that meet the bounds, and puts cells that leave view into reuse
 * queues keyed by identifier. laying_ marks any pass that calls out, and reloads or updates asked
 * during such a pass are deferred through reloadAfterLayout_. Batched inserts and deletes are
 * checked against the data source's new counts before visible cells move to their new index paths.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/text/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr double kSectionIndexPadding = 4;  // around the widest index title

// NaN, infinities, negatives and zero all become 0, so a bad delegate answer can never make y run
// backwards or stop being finite; -5 gives 0 and 44 stays 44.
double sanitized(double height) { return std::isfinite(height) && height > 0 ? height : 0; }

// Rows of no height still count as shown when their top edge is in view (their cell clips to nothing).
bool rowInView(double top, double height, const Rect& visible) {
    // With visible y from 0 to 100, a 44-high row at top 100 is out because it only touches the
    // edge, while one at top 99 is in.
    if (height > 0) return top < visible.maxY() && top + height > visible.minY();
    // A zero-high row at top 0 is in; one at top 100 is out.
    return top >= visible.minY() && top < visible.maxY();
}

// Sets a flag for the length of a scope and puts back its earlier value, also when a data-source call
// throws.
class FlagScope {
public:
    // The earlier value is restored rather than false, so a nested scope leaves an outer pass
    // still marked.
    explicit FlagScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = previous_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

std::string invalidUpdate(const std::string& detail) { return "TableView: invalid update: " + detail; }

}  // namespace

TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame), style_(style), sectionHeaderHeight_(style == TableViewStyle::Plain ? 22 : 10),
      sectionFooterHeight_(style == TableViewStyle::Plain ? 22 : 10) {
    // Plain tables get 22-point section edges and a white background; grouped ones get 10 points
    // and the grouped colour.
    setBackgroundColor(style == TableViewStyle::Plain ? Color::white() : groupedBackgroundColor());
    // A table takes a vertical drag (and bounces back) however short its content, as the phone's do.
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    auto strong = delegate.lock();
    tableDelegate_ = std::move(delegate);
    // The same object also hears scroll events through ScrollView; if the delegate is already
    // gone, the base gets an empty pointer.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(strong));
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    replaceTableEdgeView(tableHeaderView_, std::move(view));
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    replaceTableEdgeView(tableFooterView_, std::move(view));
}

void TableView::replaceTableEdgeView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    // The old view is removed only while it is still this table's subview, so a view moved
    // elsewhere is left where it is.
    if (slot && slot != view && slot->superview().get() == this) slot->removeFromSuperview();
    slot = std::move(view);
    if (slot) addSubview(slot);
    if (laying_) {
        reloadAfterLayout_ = true;  // set from a data-source call: laid out once that pass is done
    } else if (loaded_) {
        // A new header height shifts every section, so once loaded the whole layout is redone.
        computeLayout();
        layoutVisibleContent();
    } else {
        // Before the first load only the edge views are framed; the sections come with reloadData.
        placeTableHeaderAndFooter();
    }
}

// ---- Loading and geometry ----

void TableView::loadIfNeeded() {
    if (!loaded_) reloadData();
}

void TableView::reloadData() {
    // Deferred when asked from a data-source or delegate call; layoutVisibleContent runs it once
    // its pass ends.
    if (laying_) {
        reloadAfterLayout_ = true;
        return;
    }
    // Keeps this table alive if a callback drops its last owner while the reload runs.
    auto keepAlive = weak_from_this().lock();
    loaded_ = true;
    // Every cell is queued for reuse and the selection is cleared, since old index paths may point
    // elsewhere in the new data.
    retireAllVisible();
    selected_.reset();
    computeLayout();
    layoutVisibleContent();
}

// An asked height wins, except that 0 or an invalid value in grouped style falls back to the
// standard. With no answer, plain sections get the standard only when they have a title, and
// grouped ones always get it. Grouped with an asked 0 gives 10; plain and untitled gives 0.
double TableView::resolvedSectionEdgeHeight(std::optional<double> asked, bool hasTitle, double standard) const {
    if (asked) {
        double height = sanitized(*asked);
        return height == 0 && style_ == TableViewStyle::Grouped ? standard : height;
    }
    if (style_ == TableViewStyle::Plain) return hasTitle ? standard : 0;
    return standard;
}

void TableView::computeLayout() {
    // While set, reloads, updates and edge-view changes asked from data-source calls are deferred
    // instead of re-entering this method.
    FlagScope scope(laying_);
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    // A negative section count is taken as 0.
    int count = source ? std::max(0, source->numberOfSections(*this)) : 0;
    std::vector<Section> sections;
    sections.reserve(static_cast<std::size_t>(count));
    // Trace in plain style: a header view 100 high and one section titled at both ends with two
    // 44-high rows put the header at 100, the rows at 122 and 166, the footer at 210, and give a
    // content height of 232.
    double y = tableHeaderView_ ? sanitized(tableHeaderView_->frame().height()) : 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.headerTitle = source->titleForHeader(*this, s);
        section.footerTitle = source->titleForFooter(*this, s);
        section.headerHeight = resolvedSectionEdgeHeight(delegate ? delegate->heightForHeader(*this, s) : std::nullopt,
                                                         !section.headerTitle.empty(), sectionHeaderHeight_);
        y += section.headerHeight;
        int rows = std::max(0, source->numberOfRows(*this, s));
        section.rowTops.reserve(static_cast<std::size_t>(rows));
        section.rowHeights.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            std::optional<double> asked = delegate ? delegate->heightForRow(*this, IndexPath{s, r}) : std::nullopt;
            // A nullopt answer from the delegate falls back to rowHeight_.
            double height = sanitized(asked ? *asked : rowHeight_);
            section.rowTops.push_back(y);
            section.rowHeights.push_back(height);
            y += height;
        }
        section.footerTop = y;
        section.footerHeight = resolvedSectionEdgeHeight(delegate ? delegate->heightForFooter(*this, s) : std::nullopt,
                                                         !section.footerTitle.empty(), sectionFooterHeight_);
        y += section.footerHeight;
        sections.push_back(std::move(section));
    }
    if (tableFooterView_) y += sanitized(tableFooterView_->frame().height());
    sections_ = std::move(sections);
    sectionIndexTitles_ = source ? source->sectionIndexTitles(*this) : std::vector<std::string>{};
    // The index is at least kSectionIndexWidth wide and widens to fit the widest title: a title
    // measuring 13.2 gives ceil 14 plus 4, so 18 whenever that is more than the minimum.
    sectionIndexWidth_ = kSectionIndexWidth;
    for (const std::string& title : sectionIndexTitles_) {
        const Rect text = TextMeasurer::shared().boundingRect(title, Size{kUnbounded, 0}, sectionIndexFont());
        sectionIndexWidth_ = std::max(sectionIndexWidth_, std::ceil(text.width()) + kSectionIndexPadding);
    }
    // Placed before the content size is set, so the footer view already sits under the new last
    // section.
    placeTableHeaderAndFooter();
    setContentSize(Size{bounds().width(), y});
}

void TableView::placeTableHeaderAndFooter() {
    double width = bounds().width();
    if (tableHeaderView_) tableHeaderView_->setFrame(Rect(0, 0, width, sanitized(tableHeaderView_->frame().height())));
    if (tableFooterView_) {
        // With no sections, the footer sits right under the header view.
        double top = sections_.empty() ? (tableHeaderView_ ? sanitized(tableHeaderView_->frame().height()) : 0)
                                       : sections_.back().bottom();
        tableFooterView_->setFrame(Rect(0, top, width, sanitized(tableFooterView_->frame().height())));
    }
}

bool TableView::hasSection(int section) const { return section >= 0 && section < static_cast<int>(sections_.size()); }

// Checked against the cached layout, not against the data source.
bool TableView::isValid(const IndexPath& indexPath) const {
    return hasSection(indexPath.section) && indexPath.row >= 0 &&
           indexPath.row < static_cast<int>(sections_[static_cast<std::size_t>(indexPath.section)].rowTops.size());
}

int TableView::numberOfSections() {
    // These counts and the rects below come from the last computed layout, so they lag the data
    // source until a reload or an update.
    loadIfNeeded();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRows(int section) {
    loadIfNeeded();
    if (!hasSection(section)) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

Rect TableView::rectForSection(int section) {
    loadIfNeeded();
    if (!hasSection(section)) return Rect();
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.top, bounds().width(), s.bottom() - s.top);
}

Rect TableView::rectForRow(const IndexPath& indexPath) {
    loadIfNeeded();
    if (!isValid(indexPath)) return Rect();
    const Section& s = sections_[static_cast<std::size_t>(indexPath.section)];
    auto row = static_cast<std::size_t>(indexPath.row);
    return Rect(0, s.rowTops[row], bounds().width(), s.rowHeights[row]);
}

Rect TableView::rectForHeaderInSection(int section) {
    loadIfNeeded();
    if (!hasSection(section)) return Rect();
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.top, bounds().width(), s.headerHeight);
}

Rect TableView::rectForFooterInSection(int section) {
    loadIfNeeded();
    if (!hasSection(section)) return Rect();
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.footerTop, bounds().width(), s.footerHeight);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    loadIfNeeded();
    // Points outside the width, in a header or footer, or on a zero-high row match nothing.
    if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        if (point.y < section.top || point.y >= section.bottom()) continue;
        for (std::size_t r = 0; r < section.rowTops.size(); ++r) {
            double top = section.rowTops[r];
            if (point.y >= top && point.y < top + section.rowHeights[r])
                return IndexPath{static_cast<int>(s), static_cast<int>(r)};
        }
        // The point is inside this section but on no row; sections do not overlap, so no later
        // section can match.
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- Cells and supplementary views on screen ----

void TableView::layoutSubviews() {
    loadIfNeeded();
    layoutVisibleContent();
}

void TableView::didMoveToWindow() {
    ScrollView::didMoveToWindow();
    // Loading when the table joins a window lets the data-source calls start before the first
    // layout.
    if (window()) loadIfNeeded();
}

void TableView::contentOffsetDidChange() { layoutVisibleContent(); }

void TableView::frameSizeDidChange() {
    // Ignored before the first load or during a pass; a loaded table is laid out again because
    // every row and edge view takes its width from the bounds.
    if (!loaded_ || laying_) return;
    computeLayout();
    layoutVisibleContent();
}

void TableView::layoutVisibleContent() {
    if (!loaded_) return;
    if (laying_) return;  // a move made from a data-source call: the running pass places what is in view
    auto keepAlive = weak_from_this().lock();
    {
        FlagScope scope(laying_);
        // A callback may move the content while cells are made; settle on what is in view at the end.
        for (int pass = 0; pass < 3; ++pass) {
            Rect visible = bounds();
            layoutVisibleRows(visible);
            layoutSupplementaryViews(visible, true);
            layoutSupplementaryViews(visible, false);
            // Stops once a pass leaves the bounds unchanged, and after three passes in any case,
            // even if callbacks keep moving the content.
            if (bounds() == visible) break;
        }
    }
    // The deferred reload runs only after laying_ is back to its earlier value, and the reload
    // itself ends in a fresh layout pass.
    if (reloadAfterLayout_) {
        reloadAfterLayout_ = false;
        reloadData();
    }
}

void TableView::layoutVisibleRows(const Rect& visible) {
    std::vector<IndexPath> wanted;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        // Sections lie in ascending y, so the scan stops at the first one that starts below the
        // view.
        if (section.top > visible.maxY()) break;
        if (section.bottom() < visible.minY()) continue;
        for (std::size_t r = 0; r < section.rowTops.size(); ++r) {
            if (rowInView(section.rowTops[r], section.rowHeights[r], visible))
                wanted.push_back(IndexPath{static_cast<int>(s), static_cast<int>(r)});
        }
    }
    std::set<IndexPath> keep(wanted.begin(), wanted.end());
    // Cells whose rows left view go to the reuse queues before new cells are asked for, so the
    // data source can dequeue them in the same pass.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (keep.count(it->first)) {
            ++it;
        } else {
            enqueue(it->second);
            it = visibleCells_.erase(it);
        }
    }
    auto source = dataSource_.lock();
    double width = bounds().width();
    for (const IndexPath& path : wanted) {
        if (!isValid(path)) continue;
        const Section& section = sections_[static_cast<std::size_t>(path.section)];
        Rect rect(0, section.rowTops[static_cast<std::size_t>(path.row)], width,
                  section.rowHeights[static_cast<std::size_t>(path.row)]);
        if (auto found = visibleCells_.find(path); found != visibleCells_.end()) {
            found->second->setFrame(rect);
            found->second->layoutIfNeeded();
            continue;
        }
        // A missing data source or a null cell gives an empty default cell, so every wanted row
        // gets a view.
        std::shared_ptr<TableViewCell> cell = source ? source->cellForRow(*this, path) : nullptr;
        if (!cell) cell = std::make_shared<TableViewCell>();
        cell->installParts();
        cell->setFrame(rect);
        // Selection comes from selected_, never from whatever state the cell had in an earlier
        // use.
        cell->setSelected(selected_ == path);
        // Index 0 keeps cells under the header and footer views, which are added later.
        insertSubview(cell, 0);
        visibleCells_[path] = cell;
        // Called after the cell is framed and stored in visibleCells_, so cellForRow already finds
        // it.
        if (auto delegate = tableDelegate_.lock()) delegate->willDisplayCell(*this, *cell, path);
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
    }
}

// Trace in plain style with inset 0: a section with top 100, bottom 500 and a 22-high header.
// Visible minY 300 puts the header at 300; minY 490 gives min(490, 478) = 478, so the next section
// pushes it up; minY 50 keeps it at 100.
Rect TableView::floatingHeaderRect(int section, const Rect& visible) const {
    const Section& s = sections_[static_cast<std::size_t>(section)];
    Rect rect(0, s.top, visible.width(), s.headerHeight);
    if (style_ != TableViewStyle::Plain) return rect;
    // Plain headers stay at the top of the view while their section scrolls under them.
    double pinned = visible.minY() + contentInset().top;
    double y = std::min(std::max(s.top, pinned), s.bottom() - s.headerHeight);
    return Rect(0, std::max(s.top, y), visible.width(), s.headerHeight);
}

void TableView::layoutSupplementaryViews(const Rect& visible, bool headers) {
    auto& shown = headers ? visibleHeaders_ : visibleFooters_;
    std::map<int, Rect> wanted;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        int index = static_cast<int>(s);
        Rect rect = headers ? floatingHeaderRect(index, visible)
                            : Rect(0, section.footerTop, visible.width(), section.footerHeight);
        // Zero-high edges and edges out of view get no view, and the delegate is not asked for
        // them.
        if (rect.height() > 0 && rect.intersects(visible)) wanted[index] = rect;
    }
    for (auto it = shown.begin(); it != shown.end();) {
        if (wanted.count(it->first)) {
            ++it;
        } else {
            // An entry may hold null for a section that had no view.
            if (it->second) it->second->removeFromSuperview();
            it = shown.erase(it);
        }
    }
    for (const auto& [section, rect] : wanted) {
        auto found = shown.find(section);
        if (found == shown.end()) {
            // Remember a section without a view too, so that the delegate is asked once per appearance.
            auto view = makeSupplementaryView(section, headers);
            found = shown.emplace(section, view).first;
            if (view) addSubview(view);
        }
        if (found->second) found->second->setFrame(rect);
    }
}

std::shared_ptr<View> TableView::makeSupplementaryView(int section, bool header) {
    auto delegate = tableDelegate_.lock();
    std::shared_ptr<View> view;
    if (delegate) view = header ? delegate->viewForHeader(*this, section) : delegate->viewForFooter(*this, section);
    // A delegate's view wins; without one, only an edge with a title gets a default view.
    if (view || !hasSection(section)) return view;
    const Section& s = sections_[static_cast<std::size_t>(section)];
    const std::string& title = header ? s.headerTitle : s.footerTitle;
    if (title.empty()) return nullptr;
    double height = header ? s.headerHeight : s.footerHeight;
    auto plain = std::make_shared<View>(Rect(0, 0, bounds().width(), height));
    bool plainStyle = style_ == TableViewStyle::Plain;
    if (plainStyle) plain->setBackgroundColor(Color::rgb(247, 247, 247));
    // The label is inset 15 points from each side, and its width never goes below 0.
    auto label = std::make_shared<Label>(Rect(15, 0, std::max(0.0, bounds().width() - 30), height));
    label->setText(title);
    label->setFont(plainStyle ? Font::boldSystem(14) : Font::system(14));
    label->setTextColor(plainStyle ? Color::black() : Color::rgb(109, 109, 114));
    plain->addSubview(label);
    return plain;
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    if (cell->superview().get() == this) cell->removeFromSuperview();
    // Cells without a reuse identifier are removed and then dropped.
    if (cell->reuseIdentifier().empty()) return;
    auto& queue = reuseQueues_[cell->reuseIdentifier()];
    // A screen that builds every cell afresh never takes cells back; keep its queue from growing.
    if (queue.size() >= kMaxQueuedCells) queue.erase(queue.begin());
    // The newest cell goes to the back, which is where dequeueReusableCell takes from; when the
    // queue is full, the oldest cell is dropped first.
    queue.push_back(cell);
}

void TableView::retireAllVisible() {
    // Moved out first so that visibleCells_ is already empty while the cells are queued.
    auto cells = std::move(visibleCells_);
    visibleCells_.clear();
    for (auto& entry : cells) enqueue(entry.second);
    removeSupplementaryViews();
}

void TableView::removeSupplementaryViews() {
    for (auto* shown : {&visibleHeaders_, &visibleFooters_}) {
        auto views = std::move(*shown);
        shown->clear();
        for (auto& entry : views) {
            if (entry.second && entry.second->superview().get() == this) entry.second->removeFromSuperview();
        }
    }
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    auto found = reuseQueues_.find(identifier);
    if (found == reuseQueues_.end() || found->second.empty()) return nullptr;
    // The most recently queued cell is reused first; the result is null when no cell waits under
    // that identifier.
    auto cell = found->second.back();
    found->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath) const {
    auto found = visibleCells_.find(indexPath);
    return found == visibleCells_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    // Ordered by index path, since visibleCells_ is a map that holds only rows on screen.
    for (const auto& entry : visibleCells_) cells.push_back(entry.second);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const auto& entry : visibleCells_) paths.push_back(entry.first);
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& entry : visibleCells_) {
        if (entry.second.get() == &cell) return entry.first;
    }
    return std::nullopt;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    auto found = visibleHeaders_.find(section);
    return found == visibleHeaders_.end() ? nullptr : found->second;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
    auto found = visibleFooters_.find(section);
    return found == visibleFooters_.end() ? nullptr : found->second;
}

// ---- Scrolling and selection ----

void TableView::scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    loadIfNeeded();
    if (!isValid(indexPath)) return;
    Rect row = rectForRow(indexPath);
    Rect visible = bounds();
    EdgeInsets inset = contentInset();
    // None keeps the offset unless the row lies partly outside the inset area, and then moves the
    // least it can; Middle ignores insets. For example, Top for a row at 300 with a top inset of
    // 64 gives 236.
    double y = visible.y();
    switch (position) {
    case TableViewScrollPosition::Top: y = row.minY() - inset.top; break;
    case TableViewScrollPosition::Middle: y = row.midY() - visible.height() / 2; break;
    case TableViewScrollPosition::Bottom: y = row.maxY() - visible.height() + inset.bottom; break;
    case TableViewScrollPosition::None:
        if (row.minY() < visible.minY() + inset.top) y = row.minY() - inset.top;
        else if (row.maxY() > visible.maxY() - inset.bottom) y = row.maxY() - visible.height() + inset.bottom;
        break;
    }
    setContentOffset(clampedOffset(Point{visible.x(), y}), animated);
}

// Selection from code makes no delegate calls; nullopt clears the selection and an invalid path is
// ignored.
void TableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position) {
    loadIfNeeded();
    if (!indexPath) {
        if (selected_) deselectRow(*selected_, animated);
        return;
    }
    if (!isValid(*indexPath)) return;
    if (selected_ && *selected_ != *indexPath) deselectRow(*selected_, animated);
    selected_ = indexPath;
    if (auto cell = cellForRow(*indexPath)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    // selected_ is cleared only if it is that row; a visible cell for the row is unselected either
    // way.
    if (selected_ == indexPath) selected_.reset();
    if (auto cell = cellForRow(indexPath)) cell->setSelected(false, animated);
}

bool TableView::selectRowByUser(const IndexPath& indexPath) {
    loadIfNeeded();
    if (!allowsSelection_ || !isValid(indexPath)) return false;
    auto keepAlive = weak_from_this().lock();
    auto delegate = tableDelegate_.lock();
    // The delegate may move the selection to another row, or refuse it by returning nullopt.
    std::optional<IndexPath> target = delegate ? delegate->willSelectRow(*this, indexPath) : indexPath;
    if (!target || !isValid(*target)) return false;
    // Reselecting the same row skips the deselect and sends only didSelectRow.
    if (selected_ && *selected_ != *target) {
        IndexPath previous = *selected_;
        deselectRow(previous, false);
        if (delegate) delegate->didDeselectRow(*this, previous);
    }
    selected_ = target;
    if (auto cell = cellForRow(*target)) cell->setSelected(true);
    if (delegate) delegate->didSelectRow(*this, *target);
    return true;
}

// ---- Touches ----

Rect TableView::sectionIndexEntryRect(int index) const {
    const auto count = static_cast<int>(sectionIndexTitles_.size());
    if (index < 0 || index >= count) return Rect();
    const Rect visible = bounds();
    // Entries stack centred in the visible height at the right edge: with 10 titles, the first
    // starts (height − 10 × entry height) / 2 below minY.
    const double top = visible.minY() + (visible.height() - kSectionIndexEntryHeight * count) / 2;
    return Rect(visible.maxX() - sectionIndexWidth_, top + kSectionIndexEntryHeight * index, sectionIndexWidth_,
                kSectionIndexEntryHeight);
}

std::optional<int> TableView::sectionIndexEntryAt(Point point) const {
    for (int i = 0; i < static_cast<int>(sectionIndexTitles_.size()); ++i)
        if (sectionIndexEntryRect(i).contains(point)) return i;
    return std::nullopt;
}

// A touch that starts on an index entry does not start a scroll drag.
bool TableView::dragMayStartAt(Point point) const { return !sectionIndexEntryAt(point); }

void TableView::showSectionOfIndexEntry(int index) {
    auto source = dataSource_.lock();
    if (!source) return;
    const std::string& title = sectionIndexTitles_[static_cast<std::size_t>(index)];
    int section = source->sectionForSectionIndexTitle(*this, title, index);
    if (!hasSection(section)) return;
    Rect rect = rectForSection(section);
    // Scrolls so the section's top meets the top inset; a section number out of range from the
    // data source is ignored.
    setContentOffset(clampedOffset(Point{contentOffset().x, rect.y() - contentInset().top}), false);
}

void TableView::touchBegan(const Touch& touch) {
    if (press_) return;  // one finger at a time
    loadIfNeeded();
    auto keepAlive = weak_from_this().lock();
    const Point at = touch.locationInView(*this);
    // Touches on the index never reach ScrollView, and touches that miss every row are passed to
    // it.
    if (auto entry = sectionIndexEntryAt(at)) {
        press_ = Press{touch.finger, std::nullopt};
        showSectionOfIndexEntry(*entry);
        return;
    }
    auto row = indexPathForRowAtPoint(at);
    if (!row) return ScrollView::touchBegan(touch);
    press_ = Press{touch.finger, row};
    // The cell highlights only when selection is allowed, but the press is tracked either way.
    if (auto cell = cellForRow(*row); cell && allowsSelection_) cell->setHighlighted(true);
}

void TableView::touchMoved(const Touch& touch) {
    if (!press_) return ScrollView::touchMoved(touch);
    if (press_->finger != touch.finger) return;
    const Point at = touch.locationInView(*this);
    if (!press_->row) {
        // Sliding along the index goes through its sections.
        if (auto entry = sectionIndexEntryAt(at)) showSectionOfIndexEntry(*entry);
        return;
    }
    // Leaving the pressed row, even onto a header, ends the press for good: coming back to the row
    // does not highlight it again.
    if (indexPathForRowAtPoint(at) != press_->row) releasePress();
}

void TableView::touchEnded(const Touch& touch) {
    if (!press_) return ScrollView::touchEnded(touch);
    if (press_->finger != touch.finger) return;
    auto keepAlive = weak_from_this().lock();
    const auto row = press_->row;
    // Released before selecting, so the highlight is gone when the delegate runs; selection
    // happens only when the finger lifts on the same row it pressed.
    releasePress();
    if (row && indexPathForRowAtPoint(touch.locationInView(*this)) == row) selectRowByUser(*row);
}

void TableView::touchCancelled(const Touch& touch) {
    if (!press_) return ScrollView::touchCancelled(touch);
    if (press_->finger == touch.finger) releasePress();
}

void TableView::releasePress() {
    if (press_ && press_->row)
        if (auto cell = cellForRow(*press_->row)) cell->setHighlighted(false);
    press_.reset();
}

// ---- Updates ----

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    // Unbalanced ends are ignored, and only the outermost end applies the batch.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    Updates updates = std::move(pending_);
    pending_ = Updates{};
    if (!updates.empty()) applyUpdates(updates);
}

void TableView::queueUpdate(const std::function<void(Updates&)>& add) {
    add(pending_);
    // Outside beginUpdates, each call is applied at once as its own batch.
    if (updateDepth_ > 0) return;
    Updates updates = std::move(pending_);
    pending_ = Updates{};
    applyUpdates(updates);
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    queueUpdate([&](Updates& u) { u.insertedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    queueUpdate([&](Updates& u) { u.deletedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    queueUpdate([&](Updates& u) {
        // A reload is a delete plus an insert at the same path, so the old cell is queued and a
        // fresh one is asked for.
        u.deletedRows.insert(indexPaths.begin(), indexPaths.end());
        u.insertedRows.insert(indexPaths.begin(), indexPaths.end());
    });
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation) {
    queueUpdate([&](Updates& u) { u.insertedSections.insert(sections.begin(), sections.end()); });
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation) {
    queueUpdate([&](Updates& u) { u.deletedSections.insert(sections.begin(), sections.end()); });
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation) {
    queueUpdate([&](Updates& u) {
        // A section reload is a delete plus an insert of the same section, so none of its visible
        // cells are kept.
        u.deletedSections.insert(sections.begin(), sections.end());
        u.insertedSections.insert(sections.begin(), sections.end());
    });
}

// Checks the batch against the old and new counts and returns each old section's new index, or -1
// when the section is deleted; any mismatch throws logic_error.
std::vector<int> TableView::checkedSectionMap(const Updates& u, const std::vector<int>& oldRows,
                                              const std::vector<int>& newRows) {
    const int oldCount = static_cast<int>(oldRows.size());
    const int newCount = static_cast<int>(newRows.size());
    for (int d : u.deletedSections) {
        if (d < 0 || d >= oldCount)
            throw std::logic_error(invalidUpdate("cannot delete section " + std::to_string(d) + ": there were " +
                                                 std::to_string(oldCount) + " sections"));
    }
    for (int i : u.insertedSections) {
        if (i < 0 || i >= newCount)
            throw std::logic_error(invalidUpdate("cannot insert section " + std::to_string(i) + ": there are " +
                                                 std::to_string(newCount) + " sections after the update"));
    }
    auto inserted = static_cast<int>(u.insertedSections.size());
    auto deleted = static_cast<int>(u.deletedSections.size());
    // For example, 3 sections with 1 deleted and 1 inserted must leave 3.
    if (newCount != oldCount - deleted + inserted)
        throw std::logic_error(invalidUpdate("the data source has " + std::to_string(newCount) +
                                             " sections after the update, but there were " + std::to_string(oldCount) +
                                             " before, plus " + std::to_string(inserted) + " inserted and minus " +
                                             std::to_string(deleted) + " deleted"));

    // Sections that stay keep their order among the sections that are not new.
    std::vector<int> sectionMap(oldRows.size(), -1);
    // Trace: 3 old sections, section 1 deleted and section 0 inserted. Old 0 goes to 1 because 0
    // is new, old 1 goes to -1, and old 2 goes to 2.
    for (int s = 0, t = 0; s < oldCount; ++s) {
        if (u.deletedSections.count(s)) continue;
        while (u.insertedSections.count(t)) ++t;
        sectionMap[static_cast<std::size_t>(s)] = t++;
    }

    // Rows of deleted or inserted sections go with their section.
    for (const IndexPath& p : u.deletedRows) {
        bool exists = p.section >= 0 && p.section < oldCount && p.row >= 0 &&
                      p.row < oldRows[static_cast<std::size_t>(p.section)];
        // Rows of a deleted section pass the check even past the section's old row count.
        if (!exists && !(p.section >= 0 && p.section < oldCount && u.deletedSections.count(p.section)))
            throw std::logic_error(invalidUpdate("cannot delete row " + p.text() + ": it did not exist before"));
    }
    for (const IndexPath& p : u.insertedRows) {
        bool exists = p.section >= 0 && p.section < newCount && p.row >= 0 &&
                      p.row < newRows[static_cast<std::size_t>(p.section)];
        if (!exists && !(p.section >= 0 && p.section < newCount && u.insertedSections.count(p.section)))
            throw std::logic_error(invalidUpdate("cannot insert row " + p.text() + ": it does not exist after"));
    }
    for (int s = 0; s < oldCount; ++s) {
        int t = sectionMap[static_cast<std::size_t>(s)];
        if (t < 0) continue;
        auto in = std::count_if(u.insertedRows.begin(), u.insertedRows.end(),
                                [t](const IndexPath& p) { return p.section == t; });
        auto out = std::count_if(u.deletedRows.begin(), u.deletedRows.end(),
                                 [s](const IndexPath& p) { return p.section == s; });
        int before = oldRows[static_cast<std::size_t>(s)];
        int after = newRows[static_cast<std::size_t>(t)];
        // For example, a section of 5 rows with 2 deleted and 1 inserted must have 4 afterwards.
        if (after != before + in - out)
            throw std::logic_error(invalidUpdate("section " + std::to_string(t) + " has " + std::to_string(after) +
                                                 " rows after the update, but it had " + std::to_string(before) +
                                                 " before, plus " + std::to_string(in) + " inserted and minus " +
                                                 std::to_string(out) + " deleted"));
    }
    return sectionMap;
}

// Trace: old row 3 with rows 0 and 2 deleted has rank 1. With new row 0 inserted, row 0 is
// skipped, row 1 uses up the rank, and the row lands on row 2.
std::optional<IndexPath> TableView::movedRow(const Updates& u, const std::vector<int>& sectionMap, const IndexPath& p) {
    if (p.section < 0 || p.section >= static_cast<int>(sectionMap.size())) return std::nullopt;
    int t = sectionMap[static_cast<std::size_t>(p.section)];
    if (t < 0 || u.deletedRows.count(p)) return std::nullopt;
    // Its rank among the remaining rows of its section, placed among the new section's rows that were
    // not inserted.
    auto deletedAbove = std::count_if(u.deletedRows.begin(), u.deletedRows.end(),
                                      [&](const IndexPath& d) { return d.section == p.section && d.row < p.row; });
    int rank = p.row - static_cast<int>(deletedAbove);
    int row = 0;
    for (;; ++row) {
        if (u.insertedRows.count(IndexPath{t, row})) continue;
        if (rank == 0) break;
        --rank;
    }
    return IndexPath{t, row};
}

void TableView::applyUpdates(const Updates& u) {
    if (laying_) {
        // Asked from inside a data-source call: show the new data once the running pass is done.
        reloadAfterLayout_ = true;
        return;
    }
    auto keepAlive = weak_from_this().lock();
    auto source = dataSource_.lock();
    if (!loaded_ || !source) {
        reloadData();  // nothing shown yet, or nothing left to check against
        return;
    }
    std::vector<int> oldRows;
    // Old counts come from the cached layout; new ones come straight from the data source.
    for (const Section& s : sections_) oldRows.push_back(static_cast<int>(s.rowTops.size()));
    std::vector<int> newRows;
    {
        // Set while asking for counts, so any update those calls trigger is deferred.
        FlagScope scope(laying_);
        int newCount = std::max(0, source->numberOfSections(*this));
        for (int t = 0; t < newCount; ++t) newRows.push_back(std::max(0, source->numberOfRows(*this, t)));
    }
    // Throws before anything changes, so a refused update leaves the table as it was.
    std::vector<int> sectionMap = checkedSectionMap(u, oldRows, newRows);

    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    for (auto& [path, cell] : visibleCells_) {
        // Surviving cells keep their object and move to their new path; the rest go to the reuse
        // queues.
        if (auto target = movedRow(u, sectionMap, path)) kept[*target] = cell;
        else enqueue(cell);
    }
    visibleCells_ = std::move(kept);
    // A deleted selected row clears the selection.
    if (selected_) selected_ = movedRow(u, sectionMap, *selected_);
    // All edge views are dropped, since their sections may have moved; the layout pass below
    // builds them again.
    removeSupplementaryViews();
    computeLayout();
    // Each cell's selection is set again, because kept cells may now sit at the selected path or
    // have left it.
    for (auto& [path, cell] : visibleCells_) cell->setSelected(selected_ == path);
    layoutVisibleContent();
}

}  // namespace platform
