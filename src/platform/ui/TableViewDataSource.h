#pragma once
// Where a table gets its rows. Sections and rows are counted, then cells are asked only for the rows
// that come into view. Optional methods have defaults: one section, no titles, no index.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    // A null cell leaves the row empty.
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& indexPath) = 0;

    // Plain section titles, shown when the delegate gives no header or footer view.
    virtual std::string titleForHeader(TableView&, int /*section*/) { return ""; }
    virtual std::string titleForFooter(TableView&, int /*section*/) { return ""; }

    // The index along the right edge, and the section an index entry leads to.
    virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
    virtual int sectionForSectionIndexTitle(TableView&, const std::string& /*title*/, int index) { return index; }
};

}  // namespace platform
