#pragma once
// The shared material of a question group as a block of plain views: an optional title, the material
// text with wide line spacing and an optional picture sized from the record, laid out across the main
// screen's width. setData builds the block once and reports the height it needs in viewHeight.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ImageView;
class Label;
class TextMeasurer;
}  // namespace platform

class DataView : public View {
public:
    DataView();
    explicit DataView(Rect frame);
    ~DataView() override;

    const Value& data() const { return data_; }
    // Builds the block from a material record {title, content, img: {url, width, height}} and sets
    // viewHeight and the frame. Adds new parts on every call, so callers use a fresh view per material.
    void setData(const Value& data);
    void setData(const Value& data, const TextMeasurer& measurer);

    float viewHeight() const { return viewHeight_; }
    const std::shared_ptr<Label>& title() const { return title_; }
    const std::shared_ptr<Label>& content() const { return content_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    std::string typeName() const override { return "DataView"; }

private:
    Value data_;
    float viewHeight_ = 0;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> content_;
    std::shared_ptr<ImageView> imageView_;
};
