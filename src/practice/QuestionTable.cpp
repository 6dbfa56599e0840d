/*
 * Serves one question's table through a single Source object that is both its data source and its
 * delegate. Each request builds a fresh QuestionSection or NotesSection from the host's current
 * state, so answers and notes are never cached between calls. Only the measured layout of the
 * question is kept; it is made on the first section-0 request and reused after that. The table
 * owns the Source through a shared pointer, and the sections reach the host by reference so taps
 * can go back to it.
 */
#include "practice/QuestionTable.h"

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "practice/NotesSection.h"
#include "practice/PageTheme.h"
#include "practice/QuestionSection.h"
#include "platform/UsingPlatform.h"

namespace {
// Room above the bottom button bar while the question is open.
constexpr double kOpenFooter = 50;
// Height for a header or footer that should not show; it is kept just above zero rather than zero
// itself.
constexpr double kNoHeight = 0.01;
constexpr double kNotesHeader = 15;
}  // namespace

class QuestionTable::Source : public TableViewDataSource, public TableViewDelegate {
public:
    Source(QuestionPageHost& host, std::size_t q) : host_(host), q_(q) {}

    // Notes show only outside the test and only once question q_ is answered. The section count,
    // the footers and the footer view all follow this, so answering and then reloading adds
    // section 1.
    bool hasNotes() const { return host_.pageMode() != QuestionPageHost::Mode::Test && host_.pageIsAnswered(q_); }

    // Builds the layout the first time any section-0 request needs it, then gives each new
    // QuestionSection a reference to the stored frame_. The reference stays valid because each
    // section is used only within the call that made it.
    QuestionSection question() {
        if (!frame_) {
            frame_.emplace();
            frame_->setModel(ExerciseModel(host_.pageQuestion(q_)), host_.pageMeasurer(), host_.pageScreenWidth());
        }
        return QuestionSection(host_, q_, *frame_);
    }

    int numberOfSections(TableView&) override { return hasNotes() ? 2 : 1; }
    int numberOfRows(TableView&, int section) override {
        return static_cast<int>(section == 0 ? question().rowCount() : NotesSection(host_, q_).rowCount());
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& path) override {
        const auto row = static_cast<std::size_t>(path.row);
        if (path.section == 0) {
            // Question rows draw without separators; the style is set again on every section-0
            // cell request.
            table.setSeparatorStyle(TableViewCellSeparatorStyle::None);
            return question().cell(row, host_);
        }
        return NotesSection(host_, q_).cell(row, host_);
    }
    std::optional<double> heightForRow(TableView&, const IndexPath& path) override {
        const auto row = static_cast<std::size_t>(path.row);
        return path.section == 0 ? question().rowHeight(row) : NotesSection(host_, q_).rowHeight(row);
    }
    std::optional<double> heightForHeader(TableView&, int section) override {
        return section == 1 ? kNotesHeader : kNoHeight;
    }
    std::optional<double> heightForFooter(TableView&, int section) override {
        // With no notes, the single section keeps a kOpenFooter gap above the button bar. With
        // notes, section 0 gets the near-zero footer and section 1 gets the notes footer height.
        if (!hasNotes()) return kOpenFooter;
        return section == 1 ? NotesSection::kFooterHeight : kNoHeight;
    }
    std::shared_ptr<View> viewForFooter(TableView&, int section) override {
        // Only section 1 has a footer view, and only while notes show; every other footer is blank
        // space sized by heightForFooter.
        return section == 1 && hasNotes() ? NotesSection(host_, q_).footer(host_) : nullptr;
    }
    void didSelectRow(TableView& table, const IndexPath& path) override {
        // The host gets the section and row of the tap, and the highlight is then cleared with
        // animation.
        host_.pageRowTapped(q_, static_cast<std::size_t>(path.section), static_cast<std::size_t>(path.row));
        table.deselectRow(path, true);
    }

private:
    QuestionPageHost& host_;
    std::size_t q_;
    std::optional<FrameModel> frame_;  // measured once: the question's text never changes
};

QuestionTable::QuestionTable(QuestionPageHost& host, std::size_t q, Rect frame)
    : TableView(frame, TableViewStyle::Grouped), q_(q), source_(std::make_shared<Source>(host, q)) {
    // The tag is the question's index, so a page can find the table that belongs to a question.
    setTag(static_cast<int>(q));
    setBackgroundColor(pageBackground(host.pageMode()));
    setDataSource(source_);
    setDelegate(source_);
}

std::shared_ptr<QuestionTable> QuestionTable::create(QuestionPageHost& host, std::size_t q, Rect frame) {
    auto table = std::make_shared<QuestionTable>(host, q, frame);
    table->setTableFooterView(std::make_shared<View>());  // no separators under the last row
    return table;
}
