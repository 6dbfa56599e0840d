#pragma once
// The precomputed layout of one question on a question page: stem, stem image, options, analysis height
// and key-point area. A pure computation from the question and the main screen's width W; it keeps no view.
#include <cfloat>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/text/AttributedString.h"
#include "platform/text/RichTextStyle.h"
#include "practice/AuthorLine.h"
#include "practice/ExerciseModel.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class FrameModel {
public:
    // The unbounded height of a measurement: the largest single-precision float.
    static constexpr double kUnboundedHeight = FLT_MAX;
    static constexpr double kLineSpace = 7;

    // How an analysis (and a report's conclusion) is laid out, in its card and when measured for it:
    // font 15, line spacing 7, paragraphs joined without a break.
    static RichTextStyle analysisStyle();
    // The height `markup` takes in `analysisStyle()` at `width`, unbounded below.
    static double analysisHeight(const std::string& markup, double width, const TextMeasurer& measurer);

    // Stores the model and computes every other property for a main screen `screenWidth` wide.
    void setModel(const ExerciseModel& model, const TextMeasurer& measurer, double screenWidth);

    // Bounding rectangle of plain text in the system font of `fontSize` within width × height, not rounded;
    // zero for missing or null text.
    static Rect getSizeWithString(const Value& text, double width, double height, double fontSize,
                                  const TextMeasurer& measurer);

    const ExerciseModel& model() const { return model_; }
    // The stem with line spacing 7; nothing for a blank stem.
    const std::optional<AttributedString>& content() const { return content_; }
    const Rect& titleF() const { return titleF_; }
    // All zero for a question without image.
    const Rect& iconF() const { return iconF_; }
    // One dictionary per option, in `opt` order: "x", "y", "width", "height", each as "%f" text.
    const Value& itemFrame() const { return itemFrame_; }
    // An itemFrame entry read back as a rectangle (float values); zero out of range.
    Rect itemRect(std::size_t index) const;
    // One entry per option, in `opt` order: its text with line spacing 7; nothing for a blank option text.
    const std::vector<std::optional<AttributedString>>& itemContent() const { return itemContent_; }
    float jxHeight() const { return jxHeight_; }
    // The analysis author's line, sized to its text at the screen's width.
    const AuthorLine& author() const { return author_; }
    float pointsHeight() const { return pointsHeight_; }
    // Where each key-point tag sits in its row, in `points` order.
    const std::vector<Rect>& pointRects() const { return pointRects_; }

private:
    void layOutStem(const TextMeasurer& measurer, double screenWidth);
    void layOutImage(double screenWidth);
    void layOutOptions(const TextMeasurer& measurer, double screenWidth);
    void layOutPoints(const TextMeasurer& measurer, double screenWidth);

    ExerciseModel model_;
    std::optional<AttributedString> content_;
    Rect titleF_;
    Rect iconF_;
    Value itemFrame_ = Value::array();
    std::vector<std::optional<AttributedString>> itemContent_;
    float jxHeight_ = 0;
    AuthorLine author_;
    float pointsHeight_ = 0;
    std::vector<Rect> pointRects_;
};
