// The card layout of a guide message on a 320-point screen, with fixed metrics (16 points a character
// at font 16, 19.2 a line, line spacing 7 between lines): with and without icon, an empty title, long and
// blank text, one picture at scale 2, 0.5 and unusable scales, and a grid of four.

#include "home/MsgFrameModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/UsingPlatform.h"

namespace {

// The width handed to setMsgModel; 15-point margins leave 290 points for text and pictures.
constexpr double kW = 320;
constexpr double kLine = 19.2;  // 1.2 × 16

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Each scale becomes one picture entry; a Value that does not exist leaves img_scale out, which is
// the no-scale case.
Value images(const std::vector<Value>& scales) {
    Value list = Value::array();
    for (const Value& scale : scales) {
        Value image = Value::dictionary({{"image_url", "http://p/full.png"}, {"thumb_url", "http://p/thumb.png"}});
        if (scale.exists()) image.set("img_scale", scale);
        list.append(image);
    }
    return list;
}

// The icon and images are added only when asked for, so their absence is laid out too.
Value message(bool icon, const std::string& title, const std::string& content, const Value& pictures = Value()) {
    Value dict = Value::dictionary(
        {{"id", 7}, {"title", title}, {"author_name", "考试中心"}, {"time_text", "2小时前"}, {"content", content}});
    if (icon) dict.set("icon", "http://p/icon.png");
    if (pictures.exists()) dict.set("images", pictures);
    return dict;
}

// FixedMetricsMeasurer supplies the fixed character and line sizes that the expected rectangles
// are worked from.
MsgFrameModel layOut(const Value& dict) {
    FixedMetricsMeasurer measurer;
    MsgFrameModel frame;
    frame.setMsgModel(MsgModel::MsgWithDict(dict), measurer, kW);
    return frame;
}

// Each coordinate is compared within 1e-9, since values such as 280 / 3 are not exact.
void expectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

struct TextCase {
    const char* what;
    Value dict;
    Rect icon, title, userName, content;
    double cellHeight;
};

TEST(MsgFrameModelTest, TheTextPartFollowsTheIconTheTitleAndTheText) {
    // The title is its lines plus 2, and the author line starts 4 below it: 15 + 21.2 + 4 = 40.2.
    const double titleH = kLine + 2;
    const double nameY = 15 + titleH + 4;
    const TextCase cases[] = {
        // The author line ends below the icon (56.2 > 55), so the text starts 20 points under it.
        {"icon, one-line title", message(true, "报名通知", "正文"), Rect(15, 15, 40, 40), Rect(70, 15, 235, titleH),
         Rect(70, nameY, 235, 16), Rect(15, nameY + 16 + 20, 290, 20), nameY + 16 + 20 + 20 + 15},
        {"no icon: the left margin, the author line 80 short", message(false, "报名通知", "正文"), Rect(),
         Rect(15, 15, 290, titleH), Rect(15, nameY, 225, 16), Rect(15, nameY + 36, 290, 20), nameY + 36 + 20 + 15},
        // An empty title leaves the author line above the icon's bottom: the text starts at the icon's bottom.
        {"icon, empty title", message(true, "", "正文"), Rect(15, 15, 40, 40), Rect(70, 15, 235, 2),
         Rect(70, 21, 235, 16), Rect(15, 55, 290, 20), 55 + 20 + 15},
        // 235 points hold 14 characters: a title of 20 takes two lines.
        {"icon, two-line title", message(true, repeated("题", 20), "正文"), Rect(15, 15, 40, 40),
         Rect(70, 15, 235, 2 * kLine + 2), Rect(70, 15 + 2 * kLine + 6, 235, 16),
         Rect(15, 15 + 2 * kLine + 6 + 36, 290, 20), 15 + 2 * kLine + 6 + 36 + 20 + 15},
        // 290 points hold 18 characters: 40 take three lines with two spacings, 71.6 fitted to 72.
        {"three lines of text", message(false, "报名通知", repeated("文", 40)), Rect(), Rect(15, 15, 290, titleH),
         Rect(15, nameY, 225, 16), Rect(15, nameY + 36, 290, 72), nameY + 36 + 72 + 15},
        {"blank text", message(false, "报名通知", "  "), Rect(), Rect(15, 15, 290, titleH), Rect(15, nameY, 225, 16),
         Rect(15, nameY + 36, 290, 0), nameY + 36 + 15},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MsgFrameModel frame = layOut(c.dict);
        expectRect(frame.iconF(), c.icon, "icon");
        expectRect(frame.titleF(), c.title, "title");
        expectRect(frame.userNameF(), c.userName, "author line");
        expectRect(frame.contentF(), c.content, "text");
        expectRect(frame.imageF(), Rect(), "no pictures");
        EXPECT_NEAR(frame.cellHeight(), c.cellHeight, 1e-9);
    }
    // Blank text yields no attributed content at all, while real text carries line spacing 7.
    EXPECT_FALSE(layOut(message(false, "t", "  ")).content()) << "no text for a blank one";
    ASSERT_TRUE(layOut(message(false, "t", "正文")).content());
    EXPECT_EQ(layOut(message(false, "t", "正文")).content()->attributesAt(0).lineSpacing, 7);
}

struct ImageCase {
    const char* what;
    Value pictures;
    Size box;  // one picture's size, or the grid's tile width and counted height
};

TEST(MsgFrameModelTest, OnePictureKeepsItsProportionsWithinTheBoxAndAGridCountsWholeTiles) {
    // One picture's longer side is 0.45 of 290, and the scale is width over height: scale 2 gives
    // 130.5 by 65.25, and 0.5 gives 65.25 by 130.5.
    const double longest = 290 * 0.45;  // 130.5
    // Three tiles and two 5-point gaps fill 290: (290 − 10) / 3 ≈ 93.33.
    const double tile = 280.0 / 3;      // 93.33
    const ImageCase cases[] = {
        {"scale 2", images({Value(2)}), Size{longest, longest / 2}},
        {"scale 0.5", images({Value(0.5)}), Size{longest / 2, longest}},
        {"scale as text", images({Value("2")}), Size{longest, longest / 2}},
        {"scale 0 counts as 1", images({Value(0)}), Size{longest, longest}},
        {"a negative scale counts as 1", images({Value(-2)}), Size{longest, longest}},
        {"no scale counts as 1", images({Value()}), Size{longest, longest}},
        {"an unreadable scale counts as 1", images({Value("wide")}), Size{longest, longest}},
        {"two pictures: one row of tiles", images({Value(1), Value(1)}), Size{tile, tile}},
        {"four pictures: two rows", images({Value(2), Value(1), Value(1), Value(0.5)}), Size{tile, 2 * tile}},
    };
    // 15 + 19.2 + 2 + 4 + 16 + 20 + 20 + 15 = 111.2, the y at which pictures start under a no-icon
    // card's one-line text.
    const double top = 15 + kLine + 2 + 4 + 16 + 20 + 20 + 15;  // under the text of a card without icon
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MsgFrameModel frame = layOut(message(false, "报名通知", "正文", c.pictures));
        expectRect(frame.imageF(), Rect(15, top, c.box.width, c.box.height), "pictures");
        // The card ends 15 below the picture box; for a grid the box counts whole tiles, one row
        // for two pictures and two rows for four.
        EXPECT_NEAR(frame.cellHeight(), top + c.box.height + 15, 1e-9);
    }
}

TEST(MsgFrameModelTest, GridTilesSitThreeToARowWithFivePointGaps) {
    const MsgFrameModel frame =
        layOut(message(true, "资料包", "正文", images({Value(1), Value(1), Value(1), Value(1)})));
    const std::vector<Rect> tiles = frame.imageFrames();
    ASSERT_EQ(tiles.size(), 4u);
    const double tile = 280.0 / 3;
    const double y = frame.imageF().y();
    expectRect(tiles[0], Rect(15, y, tile, tile), "first");
    // The third tile starts at 15 + 2 × (93.33 + 5) ≈ 201.67 and ends at 295, which is the width
    // less the 15 margin.
    expectRect(tiles[2], Rect(15 + 2 * (tile + 5), y, tile, tile), "third");
    expectRect(tiles[3], Rect(15, y + tile + 5, tile, tile), "fourth, second row");
    // The second row reaches 5 points below the counted height: 10 points above the card's bottom.
    EXPECT_NEAR(frame.cellHeight() - tiles[3].maxY(), 10, 1e-9);
    EXPECT_NEAR(tiles[2].maxX(), kW - 15, 1e-9);

    const MsgFrameModel one = layOut(message(true, "通知", "正文", images({Value(2)})));
    ASSERT_EQ(one.imageFrames().size(), 1u);
    // With one picture its single frame is the picture box itself.
    expectRect(one.imageFrames()[0], one.imageF(), "the one picture");
}

TEST(MsgFrameModelTest, PicturesThatAreNoListAreNone) {
    // A string, an empty list, a dictionary and null all count as no pictures, so the card ends 15
    // below the text.
    for (const Value& pictures :
         {Value("http://p/a.png"), Value::array(), Value::dictionary({{"a", 1}}), Value::null()}) {
        SCOPED_TRACE(pictures.text());
        const MsgFrameModel frame = layOut(message(false, "通知", "正文", pictures));
        EXPECT_EQ(frame.msgModel().imageCount(), 0u);
        EXPECT_TRUE(frame.imageFrames().empty());
        EXPECT_NEAR(frame.cellHeight(), frame.contentF().maxY() + 15, 1e-9);
    }
}

}  // namespace
