/*
 * Lays out a material block top to bottom by keeping the top and height of the last block placed;
 * each next block is positioned from those two numbers. Labels are measured with the given
 * TextMeasurer at the screen's width less both margins, the picture is scaled from its recorded
 * size, and the last block's bottom plus 30 becomes the view's height and frame.
 */
#include "core/DataView.h"

#include <limits>

#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kMargin = 10;
constexpr double kFontSize = 15;
constexpr double kLineSpace = 7;

std::shared_ptr<Label> makeMaterialLabel() {
    auto label = std::make_shared<Label>();
    // The text colour is left at the label's default while the theme has no fontcolor_3.
    if (auto color = Theme::colourIfSet(Theme::fontcolor_3)) label->setTextColor(*color);
    label->setFont(Font::system(kFontSize));
    label->setNumberOfLines(0);
    return label;
}

double fittedHeight(const Label& label, double width, const TextMeasurer& measurer) {
    return label.sizeThatFits(Size{width, std::numeric_limits<double>::infinity()}, measurer).height;
}

// A picture dimension as a float; missing, null, text that is not a number and negative sizes count as 0.
float dimension(const Value& value) {
    // Anything other than a number or text, such as a dictionary, counts as 0 before it is read.
    if (!value.isNumber() && !value.isText()) return 0;
    const float size = static_cast<float>(value.doubleValue());
    return size > 0 ? size : 0;
}

}  // namespace

DataView::DataView() : DataView(Rect()) {}

DataView::DataView(Rect frame) : View(frame) { setBackgroundColor(Color::fromHex(0xf7f7f7)); }

DataView::~DataView() = default;

void DataView::setData(const Value& data) { setData(data, TextMeasurer::shared()); }

void DataView::setData(const Value& data, const TextMeasurer& measurer) {
    data_ = data;
    const double screenWidth = Screen::main().size().width;
    // With a 375-point screen the text is 355 wide.
    const double textWidth = screenWidth - 2 * kMargin;

    // y and h describe the last block placed: its top and its height.
    double y = kMargin;
    double h = 0;

    if (!data["title"].isBlank()) {
        title_ = makeMaterialLabel();
        title_->setText(data["title"].shownText());
        title_->setFrame(Rect(kMargin, kMargin, textWidth, 0));
        // The extra 15 is space under the title; a title that fits 20 points gets h = 35.
        h = fittedHeight(*title_, textWidth, measurer) + 15;
        title_->setFrame(Rect(kMargin, kMargin, textWidth, h));
        addSubview(title_);
    }

    if (!data["content"].isBlank()) {
        content_ = makeMaterialLabel();
        // When no attributed text can be made, the label is still placed and added, empty.
        if (auto attributed = AttributedTexts::lineSpaced(data["content"], kLineSpace)) {
            content_->setAttributedText(*attributed);
        }
        const double top = h + 16;  // measured from the title's height, so a blank title puts it at 16
        const double height = fittedHeight(*content_, textWidth, measurer);
        content_->setFrame(Rect(kMargin, top, textWidth, height));
        addSubview(content_);
        y = top;
        h = height;
    }

    const Value img = data["img"];
    // An empty dictionary adds no image view, so viewHeight ends at the text.
    if (img.isDictionary() && img.count() > 0) {
        const float naturalWidth = dimension(img["width"]);
        const float naturalHeight = dimension(img["height"]);
        const double widest = screenWidth - 30;
        double width = naturalWidth;
        double height = naturalHeight;
        // With a 375-point screen the widest is 345; a 690 × 400 picture becomes 345 × 200, while
        // a 300-wide one keeps its size.
        if (naturalWidth > widest && naturalWidth > 0) {  // scaled down keeping proportions, never up
            width = widest;
            height = naturalHeight / naturalWidth * widest;
        }
        imageView_ = std::make_shared<ImageView>(Rect(kMargin, y + h + 8, width, height));
        imageView_->setBackgroundColor(Color::fromHex(0xf7f7f7));
        // The image view is added even without a URL, showing only its grey background.
        if (!img["url"].isBlank()) imageView_->setImageWithURL(img["url"].serverText());
        addSubview(imageView_);
        y = y + h + 8;
        h = height;
    }

    // Example: title h = 35, content fitted to 100 gives top 51 and, with no picture, viewHeight
    // 51 + 100 + 30 = 181.
    viewHeight_ = static_cast<float>(y + h + 30);
    setFrame(Rect(0, 0, screenWidth, viewHeight_));
}
