#pragma once
// The card of one guide message, laid out for a main screen `screenWidth` (W) wide: the author's icon,
// the title (font 16), the author-and-time line, the text with line spacing 7 (font 16), then one picture
// whose longer side is 45% of W - 30, or a grid of square tiles three to a row; the row height follows.
// A pure computation: text is measured with the measurer it is given.

#include <optional>
#include <vector>

#include "home/MsgModel.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/AttributedString.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class MsgFrameModel {
public:
    static constexpr double kTitleFontSize = 16;
    static constexpr double kContentFontSize = 16;
    static constexpr double kLineSpace = 7;
    static constexpr double kTileGap = 5;

    // Lays out the card of `model`.
    void setMsgModel(const MsgModel& model, const TextMeasurer& measurer, double screenWidth);

    // The width ÷ height a single picture is shown at: its img_scale, or 1 when that is missing, not a
    // number or not positive.
    static double imageScale(const Value& image);

    const MsgModel& msgModel() const { return msgModel_; }
    // Zero without an icon.
    const Rect& iconF() const { return iconF_; }
    const Rect& titleF() const { return titleF_; }
    const Rect& userNameF() const { return userNameF_; }
    const Rect& contentF() const { return contentF_; }
    // The one picture's rectangle, or the grid's origin, tile width and counted height (rows × tile,
    // the gaps between rows not counted); zero without pictures.
    const Rect& imageF() const { return imageF_; }
    // Where each picture of the card lies, in `images` order.
    std::vector<Rect> imageFrames() const;
    // The text with line spacing 7; nothing for a blank text.
    const std::optional<AttributedString>& content() const { return content_; }
    double cellHeight() const { return cellHeight_; }

private:
    void layOutImages(double screenWidth);

    MsgModel msgModel_;
    Rect iconF_;
    Rect titleF_;
    Rect userNameF_;
    Rect contentF_;
    Rect imageF_;
    std::optional<AttributedString> content_;
    double cellHeight_ = 0;
};
