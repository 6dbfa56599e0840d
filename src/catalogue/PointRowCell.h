#pragma once
// The row of one knowledge point, drawn from PointRowLayout: the name, the coloured statistics line, the
// progress bar and the practise button at the right edge, which it hands to its delegate (the screen,
// held weakly). Home's chapter rows and the knowledge-point page's sub-point rows are this row.

#include <memory>
#include <optional>
#include <string>

#include "catalogue/ExerDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace platform

class PointRowCell : public TableViewCell {
public:
    explicit PointRowCell(std::string reuseIdentifier);

    // Lays the row out for `point` with its statistics entry (missing when it has none).
    void fill(const Value& point, const Value& statistics);

    // The row of `table` that holds a practise button: the centre of the button's container, in the
    // table's coordinates.
    static std::optional<IndexPath> rowOfButton(TableView& table, const Button& button);

    const std::shared_ptr<Label>& titleLabel() const { return title_; }
    const std::shared_ptr<Label>& statisticsLabel() const { return statistics_; }
    const std::shared_ptr<ImageView>& trackView() const { return track_; }
    const std::shared_ptr<ImageView>& fillView() const { return fill_; }
    const std::shared_ptr<Button>& practiseButton() const { return practise_; }

    std::shared_ptr<ExerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ExerDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    // Builds the subviews once; call right after construction.
    void build();

    // The reusable row of that identifier in `table`, or a new one made by `make`.
    template <typename Cell, typename Make>
    static std::shared_ptr<Cell> dequeue(TableView& table, const std::string& identifier, Make make);

private:
    std::weak_ptr<ExerDelegate> delegate_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> statistics_;
    std::shared_ptr<ImageView> track_;
    std::shared_ptr<ImageView> fill_;
    std::shared_ptr<Button> practise_;
    std::shared_ptr<ImageView> line_;
};

#include "platform/ui/TableView.h"

template <typename Cell, typename Make>
std::shared_ptr<Cell> PointRowCell::dequeue(TableView& table, const std::string& identifier, Make make) {
    if (auto reused = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(identifier))) return reused;
    auto cell = make();
    cell->build();
    return cell;
}
