#pragma once
// A knowledge point in a list of the practice catalogue: its name over a button that starts its practice,
// its figure at the right (a percentage, or the wrong questions' rate) and an arrow when it has points
// below it. The row itself drills down; it shows no selection.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace platform {
class AttributedString;
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace platform

class CataloguePointCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "pointcell";
    static constexpr double kHeight = 50;

    // A reusable row of the table, or a new one.
    static std::shared_ptr<CataloguePointCell> cellWithTableView(TableView& table);
    CataloguePointCell();

    // The element at `index` of the list shown, on a screen `width` wide.
    void fill(std::size_t index, const std::string& name, const AttributedString& figure, bool arrow, double width);
    // The row comes in from the right (+1) or the left (-1) over 0.3 s, or stands (0).
    void slideIn(int direction, double width);
    // The start button was tapped, with the element's index as its tag.
    std::function<void(int index)> on_start;

    const std::shared_ptr<Button>& startButton() const { return button_; }
    const std::shared_ptr<Label>& figureLabel() const { return figure_; }
    const std::shared_ptr<ImageView>& arrow() const { return arrow_; }

    std::string typeName() const override { return "CataloguePointCell"; }

private:
    std::shared_ptr<Label> name_;
    std::shared_ptr<Button> button_;
    std::shared_ptr<ImageView> arrow_;
    std::shared_ptr<Label> figure_;
    std::shared_ptr<View> line_;
};
