/*
 * Computes the card layout in points, from top to bottom. Each rectangle is placed from the one
 * above it. setMsgModel sets the icon, title, author line and text, then calls layOutImages, which
 * moves cellHeight_ below the pictures. imageFrames later expands imageF_ into one rectangle per
 * picture. Every text height comes from the measurer passed in.
 */
#include "home/MsgFrameModel.h"

#include <cmath>
#include <limits>

#include "core/AttributedTexts.h"
#include "platform/text/TextMeasurer.h"

namespace {

constexpr double kMargin = 15;
constexpr double kIconSide = 40;
constexpr double kUserNameHeight = 16;
constexpr double kSingleImageShare = 0.45;
constexpr int kColumns = 3;

}  // namespace

double MsgFrameModel::imageScale(const Value& image) {
    const double scale = image["img_scale"].doubleValue();
    // Falling back to 1 keeps the division in layOutImages from dividing by zero or flipping sign.
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

void MsgFrameModel::setMsgModel(const MsgModel& model, const TextMeasurer& measurer, double screenWidth) {
    msgModel_ = model;
    const double W = screenWidth;
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    const auto titleHeight = [&](double width) {
        return measurer.boundingRect(model.title().serverText(), Size{width, unbounded}, Font::system(kTitleFontSize))
            .height();
    };

    if (model.hasIcon()) {
        iconF_ = Rect(kMargin, kMargin, kIconSide, kIconSide);
        const double x = iconF_.maxX() + kMargin;
        // Margin, icon and margin put x at 70; W - 85 leaves 15 points on the right.
        titleF_ = Rect(x, kMargin, W - 85, titleHeight(W - 85) + 2);
        userNameF_ = Rect(x, titleF_.maxY() + 4, W - 85, kUserNameHeight);
    } else {
        iconF_ = Rect();
        // W - 30 leaves a 15-point margin on each side.
        titleF_ = Rect(kMargin, kMargin, W - 30, titleHeight(W - 30) + 2);
        // The author line keeps 80 points free on the right.
        userNameF_ = Rect(kMargin, titleF_.maxY() + 4, W - 95, kUserNameHeight);
    }

    // With an icon the text starts under whichever is lower, and the 20-point gap is added only
    // below the author line. A 22-high title puts the author's bottom at 57, past the icon's 55,
    // so the text starts at 77.
    const double contentY = iconF_.maxY() > userNameF_.maxY() ? iconF_.maxY() : userNameF_.maxY() + 20;
    content_ = AttributedTexts::lineSpaced(model.content(), kLineSpace);
    double contentHeight = 0;
    if (content_) {
        // As a label of that width fits the text: whole points.
        const AttributedString text = content_->withDefaults(TextAttributes{.font = Font::system(kContentFontSize)});
        // Rounded up, so a measured 61.3 becomes 62.
        contentHeight = std::ceil(measurer.boundingRectOfLines(text, W - 30, 0).height());
    }
    contentF_ = Rect(kMargin, contentY, W - 30, contentHeight);
    // Height without pictures; layOutImages replaces it when there are any.
    cellHeight_ = contentF_.maxY() + kMargin;

    layOutImages(W);
}

void MsgFrameModel::layOutImages(double W) {
    imageF_ = Rect();
    const std::size_t count = msgModel_.imageCount();
    if (count == 0) return;
    const double y = contentF_.maxY() + kMargin;
    if (count == 1) {
        const double scale = imageScale(msgModel_.images()[0]);
        const double longest = (W - 30) * kSingleImageShare;
        double width = longest;
        double height = width / scale;
        // On a 375 screen the longest side is 155.25. At scale 2 that gives 155.25 × 77.625. At
        // scale 0.5 the height would exceed the width, so the picture becomes 77.625 × 155.25.
        if (height > width) {
            height = longest;
            width = longest * scale;
        }
        imageF_ = Rect(kMargin, y, width, height);
    } else {
        // 40 is two 15-point margins plus two 5-point gaps, so three tiles and their gaps fill W -
        // 30.
        const double tile = (W - 40) / kColumns;
        // Four pictures give (4 + 2) / 3 = 2 rows.
        const std::size_t rows = (count + kColumns - 1) / kColumns;  // whole rows, the last one partly filled
        imageF_ = Rect(kMargin, y, tile, static_cast<double>(rows) * tile);
    }
    cellHeight_ = imageF_.maxY() + kMargin;
}

std::vector<Rect> MsgFrameModel::imageFrames() const {
    const std::size_t count = msgModel_.imageCount();
    // One picture keeps imageF_ as it is; with none, the loop below returns an empty list.
    if (count == 1) return {imageF_};
    std::vector<Rect> frames;
    const double tile = imageF_.width();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t column = i % kColumns;
        const std::size_t row = i / kColumns;
        // Picture index 4 lies in column 1, row 1: x = 15 + tile + 5.
        frames.emplace_back(kMargin + (tile + kTileGap) * static_cast<double>(column),
                            imageF_.y() + (tile + kTileGap) * static_cast<double>(row), tile, tile);
    }
    return frames;
}
