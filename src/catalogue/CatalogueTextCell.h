#pragma once
// The rows of a practice catalogue list that are not points: the page's description (line-spaced text
// over a thin line) and "返回上级", which goes up one level.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ImageView;
class Label;
class TableView;
}  // namespace platform

class CatalogueTextCell : public TableViewCell {
public:
    enum class Kind { Description, Up };

    // A reusable row of that kind, or a new one.
    static std::shared_ptr<CatalogueTextCell> cellWithTableView(TableView& table, Kind kind);
    explicit CatalogueTextCell(Kind kind);

    // The description row on a screen `width` wide.
    void setDescription(const std::string& text, double width);
    // The "返回上级" row.
    void setUp(double width);

    const std::shared_ptr<Label>& label() const { return label_; }
    std::string typeName() const override { return "CatalogueTextCell"; }

private:
    Kind kind_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ImageView> icon_;
    std::shared_ptr<View> line_;
};
