/*
 * Lays out one question: setModel stores the model, then measures the stem, the analysis and the
 * author, places the image, and lays out the options and the knowledge-point tags. The stem must
 * come before the image, because the image's top comes from the stem's frame. Option frames are
 * kept as a list of dictionaries of formatted numbers and read back by itemRect.
 */
#include "practice/FrameModel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/AttributedTexts.h"
#include "platform/text/TextMeasurer.h"
#include "platform/text/RichTextMarkup.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kFontSize = 15;
constexpr double kPointFontSize = 14;
constexpr double kOneLineOptionHeight = 26;
constexpr double kPointTagHeight = 26;
constexpr double kPointTagPadding = 24;
constexpr double kPointTagGap = 15;
constexpr double kPointLineStep = 41;
constexpr double kPointFirstLineTop = 34;

// The measured width of a text within `width` and the height a multi-line label of that measured width
// in font 15 takes to fit it, from one layout: a label as wide as the widest line breaks the lines where
// the wider measure did, so laying the text out a second time would only repeat the first.
Size fittedSize(const Value& plain, const std::optional<AttributedString>& text, double width,
                const TextMeasurer& measurer) {
    // Without an attributed text only the width is measured, and the height is 0.
    if (!text)
        return Size{
            FrameModel::getSizeWithString(plain, width, FrameModel::kUnboundedHeight, kFontSize, measurer).width(), 0};
    const Rect fitted =
        measurer.boundingRectOfLines(text->withDefaults(TextAttributes{.font = Font::system(kFontSize)}), width, 0);
    return Size{fitted.width(), std::ceil(fitted.height())};
}

Value formatted(double number) {
    char buffer[64];
    // "%f" writes six decimals, so 55 is stored as the text "55.000000"; itemRect reads it back as
    // a number.
    std::snprintf(buffer, sizeof buffer, "%f", number);
    return Value(std::string(buffer));
}

}  // namespace

Rect FrameModel::getSizeWithString(const Value& text, double width, double height, double fontSize,
                                   const TextMeasurer& measurer) {
    // A missing or null text measures as an empty Rect, so its width counts as 0.
    if (text.isMissing() || text.isNull()) return Rect();
    return measurer.boundingRect(text.text(), Size{width, height}, Font::system(fontSize));
}

RichTextStyle FrameModel::analysisStyle() {
    return RichTextStyle{.font = Font::system(kFontSize), .lineSpacing = kLineSpace, .paragraphReplacement = ""};
}

double FrameModel::analysisHeight(const std::string& markup, double width, const TextMeasurer& measurer) {
    return RichTextMarkup::parse(markup, analysisStyle()).optimumSize(width, measurer).height;
}

void FrameModel::setModel(const ExerciseModel& model, const TextMeasurer& measurer, double screenWidth) {
    model_ = model;
    content_ = AttributedTexts::lineSpaced(Value(model_.content()), kLineSpace);
    layOutStem(measurer, screenWidth);

    // The analysis is measured 40 points narrower than the screen and stored as a float.
    jxHeight_ =
        static_cast<float>(analysisHeight(model_.analyze()["content"].serverText(), screenWidth - 40, measurer));
    author_ = AuthorLine(model_.analyze()["by"], screenWidth, measurer);

    layOutImage(screenWidth);
    layOutOptions(measurer, screenWidth);
    layOutPoints(measurer, screenWidth);
}

void FrameModel::layOutStem(const TextMeasurer& measurer, double screenWidth) {
    const Size stem = fittedSize(Value(model_.content()), content_, screenWidth - 30, measurer);
    titleF_ = Rect(15, 15, stem.width, stem.height);
}

void FrameModel::layOutImage(double screenWidth) {
    iconF_ = Rect();
    const Value& img = model_.img();
    if (!img.isDictionary() || img["url"].isBlank()) return;
    auto w = static_cast<float>(img["width"].doubleValue());
    auto h = static_cast<float>(img["height"].doubleValue());
    // A negative or unreadable size counts as none.
    if (!(w > 0)) w = 0;
    if (!(h > 0)) h = 0;
    double maxWidth = screenWidth - 30;
    // An image wider than the line is scaled down with its ratio kept: 690×460 on a 375-point
    // screen (a 345 line) becomes 345×230.
    if (w > maxWidth) {
        h = h > 0 ? static_cast<float>(maxWidth / (w / h)) : 0;
        w = static_cast<float>(maxWidth);
    }
    iconF_ = Rect(15, titleF_.maxY() + 10, w, h);
}

void FrameModel::layOutOptions(const TextMeasurer& measurer, double screenWidth) {
    itemFrame_ = Value::array();
    itemContent_.clear();
    for (const Value& option : model_.opt().items()) {
        Value text = option["c"];
        std::optional<AttributedString> attributed = AttributedTexts::lineSpaced(text, kLineSpace);
        const Size fitted = fittedSize(text, attributed, screenWidth - 70, measurer);
        const double width = fitted.width;
        const double height = fitted.height;
        // A blank option text keeps its place, so entries stay in step with `opt`.
        itemContent_.push_back(std::move(attributed));
        // Text up to 26 high counts as one line and gets a fixed 50-high row at y 0. Taller text
        // sits at y 9 with 2 points to spare, so a 60-high text gives 62.
        bool oneLine = height <= kOneLineOptionHeight;
        itemFrame_.append(Value::dictionary({
            {"x", formatted(55)},
            {"y", formatted(oneLine ? 0 : 9)},
            {"width", formatted(width)},
            {"height", formatted(oneLine ? 50 : height + 2)},
        }));
    }
}

void FrameModel::layOutPoints(const TextMeasurer& measurer, double screenWidth) {
    pointsHeight_ = 0;
    pointRects_.clear();
    const Value& points = model_.points();
    if (!points.isArray() || points.count() == 0) return;
    const auto available = static_cast<float>(screenWidth - 30);
    // Tags flow left to right with 15-point gaps and wrap 41 points lower. `used` is the last
    // tag's right edge plus its gap, so x = used − tag: with 345 available, tags of 100, 100 and
    // 120 sit at x 15, 130 and, on the next line, 15.
    double top = kPointFirstLineTop;
    double used = 0;
    for (const Value& point : points.items()) {
        double tag = getSizeWithString(point["n"], available, kPointTagHeight, kPointFontSize, measurer).width() +
                     kPointTagPadding;
        if (tag >= available) {
            // A tag as wide as the line takes a line of its own; the used width stays as it was.
            top += kPointLineStep;
            pointRects_.push_back(Rect(kPointTagGap, top, tag, kPointTagHeight));
            continue;
        }
        if (used + tag > available) {
            top += kPointLineStep;
            used = tag + kPointTagGap;
        } else {
            used += tag + kPointTagGap;
        }
        pointRects_.push_back(Rect(used - tag, top, tag, kPointTagHeight));
    }
    // The block runs to the last line's bottom plus 15; with one line that is 34 + 26 + 15 = 75.
    pointsHeight_ = static_cast<float>(top + kPointTagHeight + 15);
}

Rect FrameModel::itemRect(std::size_t index) const {
    Value entry = itemFrame_[index];
    if (!entry.isDictionary()) return Rect();
    // Each number is rounded to float precision before it is returned as a double.
    auto read = [&](const char* key) { return static_cast<double>(static_cast<float>(entry[key].doubleValue())); };
    return Rect(read("x"), read("y"), read("width"), read("height"));
}
