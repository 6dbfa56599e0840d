#pragma once
// The card of a guide message in a list ("zncell"): the author's icon, the title, the author and time,
// the text and its pictures, at the rectangles of its MsgFrameModel. Pictures show a "DDDDDD" placeholder
// until they arrive; each picture takes a tap, which the cell hands on with the picture's view (its tag
// is its index among the message's pictures).

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

class MsgFrameModel;
namespace platform {
class ImageView;
class TableView;
}  // namespace platform

class MsgCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "zncell";
    using ImageTap = std::function<void(const std::shared_ptr<ImageView>& image)>;

    // A reused card of the table, or a new one.
    static std::shared_ptr<MsgCell> cellWithTableView(TableView& table);
    MsgCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {}

    // Builds the card's views afresh for `frame`.
    void setFrameModel(const MsgFrameModel& frame, const ImageTap& onImageTap);

    // The card's pictures in order (not the icon).
    const std::vector<std::shared_ptr<ImageView>>& imageViews() const { return images_; }

    std::string typeName() const override { return "MsgCell"; }

private:
    std::vector<std::shared_ptr<ImageView>> images_;
};
