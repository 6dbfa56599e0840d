/*
 * Draws the parts of a table and its cells that are not views: the selection fill, accessory
 * marks, separator lines and the section index. A cell is painted in two calls, the selection
 * before its subviews and the overlay after them. The table overlay runs after the table's
 * subviews, in content coordinates. The cell overlay finds the table through the cell's superview
 * and the cell's index path, so a cell that is not directly in a table, or has no row, gets its
 * accessory but no separator.
 */
#include "platform/render/TableDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ControlDrawing.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextDrawing.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

namespace {

Color accessoryGrey() { return Color::rgb(199, 199, 204); }

// The circle's radius is half the shorter side less half its 1-point line, so the stroke stays
// inside rect; paintLine centres the glyph.
void paintDetailButton(cairo_t* cr, Rect rect, const Color& tint) {
    const double r = std::min(rect.width(), rect.height()) / 2 - 0.5;
    cairo_new_path(cr);
    cairo_arc(cr, rect.midX(), rect.midY(), r, 0, 2 * M_PI);
    Shapes::setColor(cr, tint);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextDrawing::paintLine(cr, "i", Font::boldSystem(13), tint, rect, TextAlignment::Center);
}

// An empty accessory rectangle draws nothing. The disclosure chevron is always the fixed grey,
// while the checkmark and the detail button take the cell's tint.
void paintAccessory(cairo_t* cr, const TableViewCell& cell) {
    const Rect rect = cell.accessoryRect();
    if (rect.isEmpty()) return;
    const Color tint = ControlDrawing::tint(cell);
    switch (cell.accessoryType()) {
    case TableViewCellAccessoryType::None: break;
    case TableViewCellAccessoryType::DisclosureIndicator: Shapes::chevron(cr, rect, true, accessoryGrey(), 2); break;
    case TableViewCellAccessoryType::Checkmark:
        cairo_new_path(cr);
        // The checkmark starts at the left edge a little below the middle, goes down to 38% of the
        // width at the bottom, then up to the top-right corner, with each end kept 1 point in.
        cairo_move_to(cr, rect.minX() + 1, rect.minY() + rect.height() * 0.55);
        cairo_line_to(cr, rect.minX() + rect.width() * 0.38, rect.maxY() - 1);
        cairo_line_to(cr, rect.maxX() - 1, rect.minY() + 1);
        Shapes::setColor(cr, tint);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        break;
    case TableViewCellAccessoryType::DetailButton: paintDetailButton(cr, rect, tint); break;
    case TableViewCellAccessoryType::DetailDisclosureButton:
        // The detail disclosure button puts a 22-point circle at the rect's left and an 8×13
        // chevron against its right edge, centred vertically.
        paintDetailButton(cr, Rect(rect.minX(), rect.minY(), 22, 22), tint);
        Shapes::chevron(cr, Rect(rect.maxX() - 8, rect.midY() - 6.5, 8, 13), true, accessoryGrey(), 2);
        break;
    }
}

}  // namespace

void TableDrawing::paintCellSelection(cairo_t* cr, const TableViewCell& cell) {
    // A selected background view replaces the default fill, so only cells that show selection
    // without one are filled, over their whole bounds.
    if (!cell.showsSelection() || cell.selectedBackgroundView()) return;
    Shapes::fill(cr, Rect(Point{}, cell.bounds().size), TableViewCell::defaultSelectionColor());
}

void TableDrawing::paintCellOverlay(cairo_t* cr, TableViewCell& cell) {
    paintAccessory(cr, cell);
    auto table = std::dynamic_pointer_cast<TableView>(cell.superview());
    if (!table || table->separatorStyle() == TableViewCellSeparatorStyle::None) return;
    const auto path = table->indexPathForCell(cell);
    if (!path) return;
    const Size size = cell.bounds().size;
    const double line = Shapes::hairline(cr);
    // The cell's own inset wins over the table's. The line covers the cell's bottom hairline,
    // running from inset.left to the width less inset.right.
    const EdgeInsets inset = cell.separatorInset().value_or(table->separatorInset());
    double x0 = inset.left, x1 = size.width - inset.right;
    if (table->style() == TableViewStyle::Grouped) {
        // Grouped sections are closed by full-width lines above the first and below the last row.
        if (path->row == 0) Shapes::horizontalLine(cr, 0, size.width, 0, line, table->separatorColor());
        if (path->row == table->numberOfRows(path->section) - 1) x0 = 0, x1 = size.width;
    }
    Shapes::horizontalLine(cr, x0, x1, size.height - line, line, table->separatorColor());
}

void TableDrawing::paintTableOverlay(cairo_t* cr, TableView& table) {
    const Rect visible = table.bounds();
    // Empty-row lines are drawn only for a plain table with single-line separators, no footer view
    // and a positive row height; the positive height also stops the loop from running forever.
    if (table.style() == TableViewStyle::Plain && !table.tableFooterView() &&
        table.separatorStyle() == TableViewCellSeparatorStyle::SingleLine && table.rowHeight() > 0) {
        const double line = Shapes::hairline(cr);
        const EdgeInsets inset = table.separatorInset();
        // The lines carry the rows on below the content. With content height 132 and row height 44
        // they fall at 176, 220 and onward until past the visible bottom. Each is drawn one
        // hairline above y, and lines above the visible top are skipped.
        for (double y = table.contentSize().height + table.rowHeight(); y - line < visible.maxY();
             y += table.rowHeight()) {
            if (y > visible.minY())
                Shapes::horizontalLine(cr, inset.left, visible.width() - inset.right, y - line, line,
                                       table.separatorColor());
        }
    }
    // Each index title is drawn in the table's tint, centred in the rectangle the table gives for
    // its position.
    const auto& titles = table.sectionIndexTitles();
    for (std::size_t i = 0; i < titles.size(); ++i)
        TextDrawing::paintLine(cr, titles[i], TableView::sectionIndexFont(), ControlDrawing::tint(table),
                               table.sectionIndexEntryRect(static_cast<int>(i)), TextAlignment::Center);
}

}  // namespace platform
