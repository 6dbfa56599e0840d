#pragma once
// What a table asks of and tells its owner besides the data. A table's delegate is also its scroll
// delegate. Heights left empty (the defaults) use the table's own: rowHeight, and for headers and footers
// its section heights (in the plain style only for a section with a title).

#include <memory>
#include <optional>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {

class TableView;
class TableViewCell;
class View;

class TableViewDelegate : public virtual ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRow(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeader(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<double> heightForFooter(TableView&, int /*section*/) { return std::nullopt; }
    // Asked when the section's header or footer comes into view; null shows the title, if any.
    virtual std::shared_ptr<View> viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, int /*section*/) { return nullptr; }

    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}

    // A user's tap: the row to select instead, or none to select nothing.
    virtual std::optional<IndexPath> willSelectRow(TableView&, const IndexPath& indexPath) { return indexPath; }
    virtual void didSelectRow(TableView&, const IndexPath&) {}
    virtual void didDeselectRow(TableView&, const IndexPath&) {}
};

}  // namespace platform
