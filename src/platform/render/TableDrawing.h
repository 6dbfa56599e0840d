#pragma once
// What a table draws itself rather than through views: the selection colour of a row, the built-in
// accessories, the separator lines (also the empty rows' lines below the content of a plain table
// without a footer view, as on the phone) and the section index along the right edge.

typedef struct _cairo cairo_t;

namespace platform {

class TableView;
class TableViewCell;

class TableDrawing {
public:
    // Before the cell's subviews, over its background.
    static void paintCellSelection(cairo_t* cr, const TableViewCell& cell);
    // After the cell's subviews: its accessory and its separator line.
    static void paintCellOverlay(cairo_t* cr, TableViewCell& cell);
    // After the table's subviews, in content coordinates.
    static void paintTableOverlay(cairo_t* cr, TableView& table);
};

}  // namespace platform
