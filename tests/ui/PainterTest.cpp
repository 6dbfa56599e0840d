/*
 * Tests the Painter, which renders a view tree to an image, together with the text, picture and
 * control drawing it relies on. Most tests build a small tree on a white canvas, paint it, and
 * read pixel colours at points through the at, near and inkBounds helpers. Some tests compare the
 * result with a reference drawn directly with cairo: a whole-text layout in paintedWhole, or the
 * same picture without reduced levels in drawnAt. Together they cover alpha layers, clipping,
 * borders, label lines and alignment, truncation, content modes, stretchable pictures, button
 * states, tables, alerts, PNG output and painting above a given view.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "platform/render/ImageDrawing.h"
#include "platform/text/AttributedString.h"
#include "platform/render/Painter.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class PainterTest : public ControllerTestFixture {};

// A root view of the given size with an opaque background, so that any pixel left unpainted by the
// tree reads as that colour.
std::shared_ptr<View> canvas(double w, double h, Color background = Color::white()) {
    auto root = std::make_shared<View>(Rect(0, 0, w, h));
    root->setBackgroundColor(background);
    return root;
}

// A plain coloured rectangle, used as a marker whose colour shows where a view lands.
std::shared_ptr<View> box(Rect frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

// The colour at a point (in points) of a picture painted at its scale.
Color at(const Image& image, double x, double y) {
    // Points are multiplied by the image scale and truncated. At scale 2, (15, 20) reads pixel
    // (30, 40); at scale 1, x 0.5 reads pixel column 0.
    return image.pixelColor(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale()));
}

::testing::AssertionResult near(const Color& actual, const Color& expected, double tolerance = 0.03) {
    // Every channel, alpha included, must be within the tolerance. The default 0.03 is about 8 of
    // 255. On failure the message shows both colours in hex.
    if (std::fabs(actual.red - expected.red) <= tolerance && std::fabs(actual.green - expected.green) <= tolerance &&
        std::fabs(actual.blue - expected.blue) <= tolerance && std::fabs(actual.alpha - expected.alpha) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.hexText() << " is not " << expected.hexText();
}

// The rectangle (in points) holding every dark pixel of the picture: where text ink lies.
std::optional<Rect> inkBounds(const Image& image) {
    // The start values are past the far edges, so the first dark pixel sets all four bounds. x1
    // staying at −1 means no pixel was dark.
    int x0 = image.pixelWidth(), y0 = image.pixelHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            Color c = image.pixelColor(x, y);
            // A pixel counts as ink when none of its channels reaches half, which leaves coloured
            // text out unless it is dark.
            if (std::max({c.red, c.green, c.blue}) < 0.5) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    if (x1 < 0) return std::nullopt;
    const double s = image.scale();
    // The + 1 includes the last dark pixel. At scale 2, ink in pixel columns 20 to 29 becomes x 10
    // with a width of 5 points.
    return Rect(x0 / s, y0 / s, (x1 + 1 - x0) / s, (y1 + 1 - y0) / s);
}

// A picture of `w` × `h` pixels with colours given column by column.
std::shared_ptr<Image> columns(const std::vector<Color>& colours, int h = 1) {
    const int w = static_cast<int>(colours.size());
    // Scale 1, so each pixel is one point.
    auto image = std::make_shared<Image>(w, h, 1);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (const Color& c : colours)
            pixels.push_back(0xff000000u | std::uint32_t(std::lround(c.red * 255)) << 16 |
                             std::uint32_t(std::lround(c.green * 255)) << 8 | std::uint32_t(std::lround(c.blue * 255)));
    image->setPixels(std::move(pixels));
    return image;
}

// Pure primaries, so a sampled pixel can be checked against them without blending doubt.
const Color kRed = Color::rgb(255, 0, 0);
const Color kBlue = Color::rgb(0, 0, 255);
const Color kGreen = Color::rgb(0, 255, 0);

TEST_F(PainterTest, AlphaAppliesToAViewAndItsSubviewsAsOneLayer) {
    auto root = canvas(100, 100);
    auto half = box(Rect(10, 10, 40, 40), kRed);
    half->setAlpha(0.5);
    // A blue child covering the red parent: as one layer, the red is hidden before the layer fades.
    half->addSubview(box(Rect(0, 0, 20, 40), kBlue));
    root->addSubview(half);
    auto image = Painter().paint(*root);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 100);
    EXPECT_TRUE(near(at(*image, 15, 20), Color{0.5, 0.5, 1, 1}));  // blue over white, half
    EXPECT_TRUE(near(at(*image, 40, 20), Color{1, 0.5, 0.5, 1}));  // red over white, half
    EXPECT_TRUE(near(at(*image, 70, 70), Color::white()));
}

TEST_F(PainterTest, HiddenAndTransparentViewsPaintNothingBeneathThem) {
    // Each case says whether the red child of a hidden or faded parent must still appear at (15,
    // 15).
    struct Case {
        const char* name;
        bool hidden;
        double alpha;
        bool painted;
    } cases[] = {
        {"shown", false, 1, true},
        {"hidden", true, 1, false},
        {"alpha 0", false, 0, false},
        {"alpha below 0.01", false, 0.005, false},
    };
    for (const auto& c : cases) {
        auto root = canvas(50, 50);
        auto parent = std::make_shared<View>(Rect(0, 0, 50, 50));
        parent->setHidden(c.hidden);
        parent->setAlpha(c.alpha);
        parent->addSubview(box(Rect(10, 10, 10, 10), kRed));
        root->addSubview(parent);
        auto image = Painter().paint(*root);
        // near's result converts to a bool here, so a case expecting nothing painted passes only
        // when red is absent.
        EXPECT_EQ(near(at(*image, 15, 15), kRed), c.painted) << c.name;
    }
}

TEST_F(PainterTest, ClippingCornersAndScrollingPlaceWhatShows) {
    auto root = canvas(200, 200);
    // A clipping parent cuts its child off at its edge; a parent that does not clip lets it show.
    auto clipping = box(Rect(0, 0, 50, 50), kBlue);
    clipping->setClipsToBounds(true);
    // The child runs from x 40 to 70, past the parent's right edge at 50, so x 60 tells clipping
    // apart from no clipping.
    clipping->addSubview(box(Rect(40, 0, 30, 10), kRed));
    auto open = box(Rect(0, 100, 50, 50), kBlue);
    open->addSubview(box(Rect(40, 0, 30, 10), kRed));
    // A rounded background leaves its corners to what lies below.
    auto rounded = box(Rect(100, 0, 50, 50), kGreen);
    rounded->setCornerRadius(20);
    // Scrolled content moves up by the offset.
    auto scroll = std::make_shared<ScrollView>(Rect(100, 100, 50, 50));
    scroll->setContentSize(Size{50, 200});
    scroll->addSubview(box(Rect(0, 60, 50, 10), kRed));
    // The red box at content y 60 moves up to view y 10, that is root y 110 to 120. Root y 135 is
    // content y 85, where there is nothing.
    scroll->setContentOffset(Point{0, 50});
    for (const auto& v : {clipping, open, rounded, std::static_pointer_cast<View>(scroll)}) root->addSubview(v);

    auto image = Painter().paint(*root);
    EXPECT_TRUE(near(at(*image, 60, 5), Color::white()));
    EXPECT_TRUE(near(at(*image, 60, 105), kRed));
    // (101, 1) lies in the corner cut off by the 20-point radius, so the white canvas shows there.
    EXPECT_TRUE(near(at(*image, 101, 1), Color::white()));
    EXPECT_TRUE(near(at(*image, 125, 25), kGreen));
    EXPECT_TRUE(near(at(*image, 125, 115), kRed));  // content y 60 shows at 10 in the view
    EXPECT_TRUE(near(at(*image, 125, 135), Color::white()));
}

TEST_F(PainterTest, AViewWithAFrameThatIsNotANumberSpoilsNothingElse) {
    auto root = canvas(60, 60);
    // The NaN x must not stop the later sibling from being painted.
    root->addSubview(box(Rect(std::nan(""), 0, 10, 10), kBlue));
    root->addSubview(box(Rect(0, 0, 20, 20), kRed));
    EXPECT_TRUE(near(at(*Painter().paint(*root), 10, 10), kRed));
}

TEST_F(PainterTest, BorderIsDrawnInsideTheBoundsOverTheSubviews) {
    auto root = canvas(60, 60);
    auto framed = box(Rect(10, 10, 40, 40), Color::white());
    // The blue child fills the framed view completely, so any red found inside must come from the
    // border drawn over it.
    framed->addSubview(box(Rect(0, 0, 40, 40), kBlue));
    framed->setBorderWidth(4);
    framed->setBorderColor(kRed);
    root->addSubview(framed);
    auto image = Painter().paint(*root);
    // x 11 is one point inside the framed view, within the 4-point border. x 8 is outside the
    // view.
    EXPECT_TRUE(near(at(*image, 11, 30), kRed));
    EXPECT_TRUE(near(at(*image, 30, 30), kBlue));
    EXPECT_TRUE(near(at(*image, 8, 30), Color::white()));
}

TEST_F(PainterTest, LabelPaintsTheLinesItMeasures) {
    const std::string text = "考试练习题目的解析内容比较长，需要换行显示在标签里面，一共会有好几行文字。";
    // Lines limited by numberOfLines, or all of them: the ink stays inside the measured height,
    // centred vertically in the label as the phone shows it.
    for (int lines : {1, 2, 0}) {
        auto root = canvas(120, 300);
        auto label = std::make_shared<Label>(Rect(10, 0, 100, 300));
        label->setText(text);
        label->setFont(Font::system(15));
        label->setNumberOfLines(lines);
        root->addSubview(label);
        // Measured at the label's width with unlimited height; the paint must agree with this
        // height for each line limit.
        const Size measured = label->sizeThatFits(Size{100, std::numeric_limits<double>::infinity()});
        auto image = Painter().paint(*root);
        auto ink = inkBounds(*image);
        ASSERT_TRUE(ink) << lines;
        // The text block is centred vertically in the 300-point label, so its top sits at half the
        // unused height.
        const double top = (300 - measured.height) / 2;
        EXPECT_GE(ink->minY(), top - 1) << lines;
        EXPECT_LE(ink->maxY(), top + measured.height + 1) << lines;
        // The last line measured is painted: ink reaches into it.
        EXPECT_GT(ink->maxY(), top + measured.height - TextMeasurer::shared().lineHeight(label->font())) << lines;
        // The label's right edge is at 110, plus half a point for antialiasing.
        EXPECT_LE(ink->maxX(), 110.5) << lines;
    }
}

// The text view's text at its offset as one layout of the whole text paints it, on white.
std::vector<std::uint32_t> paintedWhole(const TextView& view, double scale) {
    // Pixel size of the view at the scale, truncated.
    const int w = static_cast<int>(view.bounds().width() * scale), h = static_cast<int>(view.bounds().height() * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The whole text is laid out once at the text rect's width and shifted up by the scroll
    // offset, which is what the view should show at that offset.
    cairo_translate(cr, -view.contentOffset().x, -view.contentOffset().y);
    TextLayoutOptions options;
    options.width = view.textRect().width();
    TextLayout(view.text(), view.font(), options).paint(cr, view.textRect().origin, view.textColor());
    cairo_destroy(cr);
    // cairo requires a flush before the pixel data is read directly.
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels;
    const auto* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are copied one at a time using the stride, so any padding at the end of a row is
        // left out. The result keeps cairo's premultiplied ARGB32 words.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
        pixels.insert(pixels.end(), row, row + w);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

TEST_F(PainterTest, ATextViewPaintsTheLinesAtItsOffset) {
    // Paragraphs of one line and of several, and empty ones.
    std::string text;
    // Paragraph i repeats the word i % 7 × 9 times, from 0 up to 54 times, so paragraphs range
    // from a single short line to several. Every ninth paragraph, starting at 0, is followed by an
    // empty one.
    for (int i = 0; i < 40; ++i) {
        text += "第" + std::to_string(i) + "段";
        for (int j = 0; j < i % 7 * 9; ++j) text += "笔记";
        text += i % 9 == 0 ? "\n\n" : "\n";
    }
    auto view = std::make_shared<TextView>(Rect(0, 0, 200, 150));
    view->setBackgroundColor(Color::white());
    view->setFont(Font::system(15));
    view->setText(text);
    // Ensures that all the offsets tried below, including two frames and 517.3, lie within the
    // scrollable range.
    ASSERT_GT(view->maximumContentOffset().y, 10 * view->bounds().height());
    // Scrolled a frame at a time, then back, and to offsets that cut lines in two: each shows what the
    // whole text shows there, and something.
    const double frame = view->bounds().height();
    // One frame down, two, back to one, then an offset that splits a line, then the end.
    for (double y : {0.0, frame, 2 * frame, frame, 517.3, view->maximumContentOffset().y}) {
        view->setContentOffset(Point{0, y});
        const auto image = Painter(2).paint(*view);
        const std::vector<std::uint32_t> expected = paintedWhole(*view, 2);
        ASSERT_EQ(image->pixels().size(), expected.size());
        // The comparison is exact, word for word, so the view's painting must match the single
        // whole-text layout pixel for pixel.
        EXPECT_TRUE(image->pixels() == expected) << "at " << y;
        // Guards against both pictures being blank, which would also compare equal.
        EXPECT_TRUE(inkBounds(*image)) << "at " << y;
    }
}

TEST_F(PainterTest, LabelAlignmentPlacesTheText) {
    // Where the ink of a short text sits in a 200-point label: its left edge, centre and right edge.
    struct Case {
        TextAlignment alignment;
        // A pointer to the Rect member that reads the edge to check, so one loop can test left,
        // centre and right.
        double (Rect::*edge)() const;
        double expected;
    } cases[] = {
        {TextAlignment::Left, &Rect::minX, 0},
        {TextAlignment::Natural, &Rect::minX, 0},
        {TextAlignment::Center, &Rect::midX, 100},
        {TextAlignment::Right, &Rect::maxX, 200},
    };
    for (const auto& c : cases) {
        auto root = canvas(200, 40);
        auto label = std::make_shared<Label>(Rect(0, 0, 200, 40));
        label->setText("确定");
        label->setTextAlignment(c.alignment);
        root->addSubview(label);
        auto ink = inkBounds(*Painter().paint(*root));
        ASSERT_TRUE(ink);
        // Three points of slack allow for the glyph side bearings.
        EXPECT_NEAR(((*ink).*c.edge)(), c.expected, 3) << static_cast<int>(c.alignment);
    }
}

TEST_F(PainterTest, TruncatedLabelKeepsTheEndsItsModeKeeps) {
    // Too long for the label: is the start (the second character, green) or the end (the last, blue)
    // painted? The first character stays uncoloured, as the ellipsis takes the colour of where the cut begins.
    struct Case {
        LineBreakMode mode;
        bool start, end;
    } cases[] = {
        {LineBreakMode::TruncateTail, true, false},
        {LineBreakMode::TruncateMiddle, true, true},
        {LineBreakMode::TruncateHead, false, true},
    };
    AttributedString text("小林同学呀你好啊", {.font = Font::system(17)});
    // Ranges are given as {location, length}: character 1 is green and character 7, the last of
    // the eight, is blue.
    text.addForegroundColor({1, 1}, kGreen);
    text.addForegroundColor({7, 1}, kBlue);
    for (const auto& c : cases) {
        auto root = canvas(80, 30);
        auto label = std::make_shared<Label>(Rect(0, 0, 80, 30));
        label->setAttributedText(text);
        label->setLineBreakMode(c.mode);
        root->addSubview(label);
        auto image = Painter().paint(*root);
        bool green = false, blue = false;
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x) {
                const Color p = image->pixelColor(x, y);
                // A strongly green pixel with little red or blue shows that the green character
                // survived truncation; the blue check works the same way.
                green = green || (p.green > 0.8 && p.red < 0.4 && p.blue < 0.4);
                blue = blue || (p.blue > 0.8 && p.red < 0.4 && p.green < 0.4);
            }
        EXPECT_EQ(green, c.start) << static_cast<int>(c.mode);
        EXPECT_EQ(blue, c.end) << static_cast<int>(c.mode);
    }
}

TEST_F(PainterTest, ContentModesPlaceThePicture) {
    const Rect bounds(0, 0, 100, 50);
    const Size picture{20, 10};
    struct Case {
        ContentMode mode;
        Rect expected;
    } cases[] = {
        {ContentMode::ScaleToFill, Rect(0, 0, 100, 50)},  {ContentMode::ScaleAspectFit, Rect(0, 0, 100, 50)},
        {ContentMode::Center, Rect(40, 20, 20, 10)},      {ContentMode::TopLeft, Rect(0, 0, 20, 10)},
        {ContentMode::BottomRight, Rect(80, 40, 20, 10)}, {ContentMode::Left, Rect(0, 20, 20, 10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageDrawing::placement(picture, bounds, c.mode), c.expected) << static_cast<int>(c.mode);
    // Taller proportions: fit leaves bands at the sides, fill overflows above and below.
    EXPECT_EQ(ImageDrawing::placement(Size{10, 10}, bounds, ContentMode::ScaleAspectFit), Rect(25, 0, 50, 50));
    EXPECT_EQ(ImageDrawing::placement(Size{10, 10}, bounds, ContentMode::ScaleAspectFill), Rect(0, -25, 100, 100));
    // A picture with no size places nothing.
    EXPECT_TRUE(ImageDrawing::placement(Size{}, bounds, ContentMode::Center).isEmpty());
}

TEST_F(PainterTest, ImageViewShowsItsPictureByContentMode) {
    auto root = canvas(100, 100);
    auto view = std::make_shared<ImageView>(columns({kRed, kBlue}));
    view->setFrame(Rect(0, 0, 100, 100));
    view->setContentMode(ContentMode::ScaleAspectFit);  // 2 × 1 picture: a band 50 high in the middle
    root->addSubview(view);
    auto image = Painter().paint(*root);
    // Fitting the 2 × 1 picture scales it by 50 into 100 × 50 at y 25. The left half is red and
    // the right half blue; y 10 and y 90 fall in the white bands.
    EXPECT_TRUE(near(at(*image, 10, 50), kRed));
    EXPECT_TRUE(near(at(*image, 90, 50), kBlue));
    EXPECT_TRUE(near(at(*image, 50, 10), Color::white()));
    EXPECT_TRUE(near(at(*image, 50, 90), Color::white()));
}

TEST_F(PainterTest, StretchedPicturesKeepTheirCaps) {
    // Left cap red, the stretched point green, the right cap blue: only green grows.
    auto picture = columns({kRed, kRed, kGreen, kBlue, kBlue}, 4)->stretchable(2, 0);
    auto root = canvas(100, 20);
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 20));
    button->setBackgroundImage(picture);
    root->addSubview(button);
    auto image = Painter().paint(*root);
    EXPECT_TRUE(near(at(*image, 0.5, 10), kRed));
    EXPECT_TRUE(near(at(*image, 50, 10), kGreen));
    EXPECT_TRUE(near(at(*image, 98.5, 10), kBlue));
}

// `image` drawn by ImageDrawing::draw onto white at `scale`, scaled to fit `points` × `points`, as rows of pixels.
std::vector<std::uint32_t> drawnAt(const Image& image, double points, double scale) {
    // The square side in pixels, rounded: 345 points at scale 2 gives 690.
    const int side = static_cast<int>(std::lround(points * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Aspect fit inside the square.
    ImageDrawing::draw(cr, image, Rect(0, 0, points, points), ContentMode::ScaleAspectFit);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    std::vector<std::uint32_t> pixels(data, data + static_cast<std::ptrdiff_t>(side) * side);
    cairo_surface_destroy(surface);
    return pixels;
}

TEST_F(PainterTest, ALargePictureDrawnSmallLooksAsTheWholePictureDrawsIt) {
    // Pixel-fine stripes and gradients: a plain sample of a sixfold reduction would show bands.
    const int w = 4096, h = 1024;
    std::vector<std::uint32_t> pattern(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The red channel alternates between 0xff and 0x20 from pixel to pixel, and the
            // pattern shifts by one every two rows. Green ramps across the width and blue ramps
            // down the height.
            const std::uint32_t stripe = (x + y / 2) % 2 ? 0xff : 0x20;
            const std::uint32_t ramp = static_cast<std::uint32_t>(x * 255 / (w - 1));
            pattern[static_cast<std::size_t>(y) * w + x] = 0xff000000u | stripe << 16 | ramp << 8 | (y * 255 / (h - 1));
        }
    // At scale 2 the picture is 2048 × 512 points. Fitted into 345 points, it ends about 86 points
    // high.
    auto whole = Image::withPixels(w, h, pattern, 2);
    auto reduced = Image::withPixels(w, h, std::move(pattern), 2);
    // Only this copy gets reduced levels; the other one is the reference it must look like.
    reduced->makeReducedLevels();

    // 345 points at scale 2: about 690 pixels, a sixth of the picture.
    const auto expected = drawnAt(*whole, 345, 2), actual = drawnAt(*reduced, 345, 2);
    ASSERT_EQ(actual.size(), expected.size());
    int worst = 0;
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>(actual[i] >> shift & 0xff) -
                                             static_cast<int>(expected[i] >> shift & 0xff)));
    EXPECT_LE(worst, 12);
}

TEST_F(PainterTest, ButtonShowsTheLookOfItsState) {
    auto root = canvas(100, 40);
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 40));
    button->setBackgroundImage(Image::withColor(kRed));
    // A second background image for the selected state; setSelected below must switch to it.
    button->setBackgroundImage(Image::withColor(kGreen), ControlState::Selected);
    button->setTitle("开始");
    button->setTitleColor(Color::black());
    root->addSubview(button);
    auto normal = Painter().paint(*root);
    EXPECT_TRUE(near(at(*normal, 3, 3), kRed));
    auto ink = inkBounds(*normal);
    // Ink is compared with titleRect() horizontally only, with one point of slack.
    ASSERT_TRUE(ink);  // the title is painted where titleRect() says
    const Rect title = button->titleRect();
    EXPECT_GE(ink->minX(), title.minX() - 1);
    EXPECT_LE(ink->maxX(), title.maxX() + 1);
    button->setSelected(true);
    EXPECT_TRUE(near(at(*Painter().paint(*root), 3, 3), kGreen));
}

TEST_F(PainterTest, AButtonPictureIsDrawnInsideItsImageArea) {
    // A 64-point picture in a 26 × 50 button whose insets leave 22 × 22: the neighbour at its left and
    // the rest of the button stay clear, and the whole area shows the picture.
    auto root = canvas(60, 50);
    auto star = std::make_shared<Button>(Rect(30, 0, 26, 50));
    star->setImage(Image::withColor(kRed, Size{64, 64}));
    // The insets are top, left, bottom and right. They leave x 34 to 56 and y 14 to 36, a 22 × 22
    // area, and the 64-point picture must fill exactly that area.
    star->setImageEdgeInsets(EdgeInsets{14, 4, 14, 0});
    root->addSubview(star);
    auto image = Painter().paint(*root);
    int x0 = image->pixelWidth(), y0 = image->pixelHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x)
            if (near(image->pixelColor(x, y), kRed, 0.1))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    const double s = image->scale();
    EXPECT_NEAR(x0 / s, 34, 0.5);
    EXPECT_NEAR(y0 / s, 14, 0.5);
    EXPECT_NEAR((x1 + 1) / s, 56, 0.5);
    EXPECT_NEAR((y1 + 1) / s, 36, 0.5);
}

TEST_F(PainterTest, SystemButtonTitleTakesTheTintOfWhereItIsShown) {
    // The title colour is read when painting: a bar button made before it joined a tinted bar shows the
    // bar's tint.
    auto root = canvas(100, 40);
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 40), ButtonType::System);
    button->setTitle("编辑");
    button->titleLabel()->setFont(Font::boldSystem(20));
    auto bar = std::make_shared<View>(Rect(0, 0, 100, 40));
    bar->setTintColor(kRed);
    bar->addSubview(button);
    root->addSubview(bar);
    auto image = Painter().paint(*root);
    int reddish = 0, bluish = 0;
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x) {
            Color c = image->pixelColor(x, y);
            reddish += c.red > 0.8 && c.green < 0.5 && c.blue < 0.5;
            // Zero strongly blue pixels shows that no other tint was used for the title.
            bluish += c.blue > 0.8 && c.red < 0.5;
        }
    EXPECT_GT(reddish, 20);
    EXPECT_EQ(bluish, 0);
}

class RowsSource : public TableViewDataSource {
public:
    explicit RowsSource(int rows) : rows_(rows) {}
    // The same count for every section, each row a new plain cell.
    int numberOfRows(TableView&, int) override { return rows_; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) override {
        return std::make_shared<TableViewCell>();
    }

private:
    int rows_;
};

TEST_F(PainterTest, TableDrawsSeparatorsSelectionAndEmptyRowLines) {
    auto source = std::make_shared<RowsSource>(2);
    // The same two-row source serves both tables; each call builds and paints a fresh table.
    auto paintTable = [&](bool footer, bool select) {
        auto root = canvas(100, 200);
        auto table = std::make_shared<TableView>(Rect(0, 0, 100, 200));
        table->setSeparatorColor(kRed);
        table->setDataSource(source);
        if (footer) table->setTableFooterView(std::make_shared<View>(Rect(0, 0, 100, 0)));
        root->addSubview(table);
        table->reloadData();
        if (select) table->selectRow(IndexPath{0, 0}, false);
        return Painter().paint(*root);
    };
    auto image = paintTable(false, false);
    // The rows are 44 points high, so each separator lies in the last point of its row: y 43.5 and
    // 87.5.
    EXPECT_TRUE(near(at(*image, 50, 43.5), kRed));           // under row 0, right of the inset
    EXPECT_TRUE(near(at(*image, 5, 43.5), Color::white()));  // the 15-point left inset
    EXPECT_TRUE(near(at(*image, 50, 87.5), kRed));           // under row 1
    // Below the last row the table goes on drawing separator lines at the row height, as if empty
    // rows were there.
    EXPECT_TRUE(near(at(*image, 50, 131.5), kRed));          // an empty row's line below the content
    EXPECT_TRUE(near(at(*image, 50, 20), Color::white()));
    // A footer view ends the lines; a selected row shows the selection colour.
    image = paintTable(true, true);
    EXPECT_TRUE(near(at(*image, 50, 131.5), Color::white()));
    EXPECT_TRUE(near(at(*image, 50, 20), TableViewCell::defaultSelectionColor()));
}

TEST_F(PainterTest, AlertDimsTheScreenBehindACentredBox) {
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 568));
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto alert = std::make_shared<AlertView>("提示", "确定删除吗？", "取消", std::vector<std::string>{"确定"});
    alert->show();
    auto image = Painter().paint(*window);
    // 40 % black over white leaves 0.6 grey.
    EXPECT_TRUE(near(at(*image, 5, 5), Color::gray(0.6)));  // white under 40 % black
    // Just inside the top of the box, which is painted a lighter grey than the dimmed screen
    // around it.
    EXPECT_TRUE(near(at(*image, 160, alert->box()->frame().minY() + 3), Color::gray(0.97)));
    auto ink = inkBounds(*image);
    ASSERT_TRUE(ink);  // the title, message and buttons are inside the box
    const Rect boxFrame = alert->box()->frame();
    EXPECT_GE(ink->minY(), boxFrame.minY());
    EXPECT_LE(ink->maxY(), boxFrame.maxY());
}

TEST_F(PainterTest, PngHasTheScaledSizeAndIsWrittenWhole) {
    TemporaryHome home;
    auto root = canvas(30, 20, kBlue);
    Painter painter(2);
    // The PNG is decoded back at the same scale: 30 × 20 points at scale 2 must come back as 60 ×
    // 40 pixels, blue up to the last pixel.
    auto decoded = Image::fromData(painter.pngData(*root), 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 60);
    EXPECT_EQ(decoded->pixelHeight(), 40);
    EXPECT_TRUE(near(decoded->pixelColor(59, 39), kBlue));
    const std::string path = home.path() + "/shots/root.png";
    EXPECT_TRUE(painter.writePng(*root, path));
    EXPECT_TRUE(std::filesystem::file_size(path) > 0);
    auto empty = canvas(0, 10);
    // A canvas with zero width gives no image, and writing it as PNG fails.
    EXPECT_EQ(painter.paint(*empty), nullptr);
    EXPECT_FALSE(painter.writePng(*empty, home.path() + "/empty.png"));
}

TEST_F(PainterTest, PaintingAboveAViewLeavesOutItAndAllThatIsPaintedBeforeIt) {
    auto root = canvas(40, 40);
    auto under = box(Rect(0, 0, 40, 10), Color::fromHex(0x00ff00));
    auto floor = box(Rect(0, 0, 40, 40), Color::fromHex(0xff0000));
    floor->addSubview(box(Rect(0, 0, 10, 10), Color::black()));  // inside the floor: its own
    auto group = std::make_shared<View>(Rect(0, 20, 40, 20));
    group->addSubview(box(Rect(20, 0, 20, 20), Color::fromHex(0x0000ff)));
    group->addSubview(box(Rect(0, 0, 10, 10), Color::black().withAlpha(0.5)));
    for (const auto& view : {under, floor, group}) root->addSubview(view);

    // The surface has no scale, and nothing is drawn on it before paintAbove, so any pixel
    // paintAbove leaves alone stays fully transparent, 0.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    // Paints only what follows the floor in painting order. The root's background, the under view,
    // the floor and the floor's own subviews are left out.
    Painter().paintAbove(cr, *root, *floor);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const auto pixel = [surface](int x, int y) {
        const auto* row = cairo_image_surface_get_data(surface) +
                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    };
    EXPECT_EQ(pixel(30, 30), 0xff0000ffu) << "what comes after the floor";
    // The half-transparent black square is blended onto the transparent surface, so it comes out
    // with an alpha of 0x80 instead of opaque.
    EXPECT_EQ(pixel(5, 25) >> 24, 0x80u) << "blended as it is painted";
    EXPECT_EQ(pixel(5, 5), 0u) << "nothing of the floor, what it holds, what lies under it or the root";
    EXPECT_EQ(pixel(30, 5), 0u);
    cairo_surface_destroy(surface);
}

}  // namespace
