// The reader of drawn texts (tests/support/render) reads what the painter draws: a text's colour and
// the ground under its glyphs, whether the ground is a parent's fill, the text view's own fill, a
// button's background picture or an image view's picture; a translucent text and a faint overlay are
// composed as drawn, a text under a covering overlay is not read, a view painted later over part of a
// text's box is not taken for its ground, and a clear button laid over a text hides nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/render/DrawnTexts.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

using contrast::hex;

class DrawnTextsTest : public ViewTestFixture {
protected:
    std::shared_ptr<View> root = makeRoot();

    static std::shared_ptr<View> makeRoot() {
        auto view = std::make_shared<View>(Rect(0, 0, 200, 300));
        view->setBackgroundColor(Color::white());
        return view;
    }

    std::shared_ptr<Label> label(Rect frame, const std::string& text, Color colour,
                                 const std::shared_ptr<View>& parent = nullptr) {
        auto l = std::make_shared<Label>(frame);
        l->setText(text);
        l->setTextColor(colour);
        l->setFont(Font::system(16));
        (parent ? parent : root)->addSubview(l);
        return l;
    }

    // "ink on ground" of each text read, in paint order.
    std::vector<std::string> pairs() {
        std::vector<std::string> out;
        for (const DrawnText& text : DrawnTexts::read(root).texts)
            out.push_back(text.text + ": " + hex(text.ink) + " on " + hex(text.ground));
        return out;
    }
};

TEST_F(DrawnTextsTest, TheGroundIsWhatIsPaintedUnderTheGlyphs) {
    auto panel = std::make_shared<View>(Rect(0, 0, 200, 40));
    panel->setBackgroundColor(Color::fromHex(0xeeeeee));
    root->addSubview(panel);
    label(Rect(10, 5, 180, 30), "面板", Color::fromHex(0x333333), panel);
    auto badge = label(Rect(10, 50, 40, 24), "3", Color::white());
    badge->setBackgroundColor(Color::fromHex(0xff3b30));
    badge->setCornerRadius(12);
    auto button = std::make_shared<Button>(Rect(10, 90, 60, 30));
    button->setBackgroundImage(Image::withColor(Color::fromHex(0x2eaa78)), ControlState::Normal);
    button->setTitle("12", ControlState::Normal);
    button->setTitleColor(Color::white(), ControlState::Normal);
    root->addSubview(button);
    auto picture = std::make_shared<ImageView>(Rect(0, 130, 200, 40));
    picture->setImage(Image::withColor(Color::fromHex(0x1d5fa8)));
    root->addSubview(picture);
    label(Rect(10, 135, 180, 30), "图上", Color::white());

    EXPECT_EQ(pairs(), (std::vector<std::string>{"面板: 333333 on eeeeee", "3: ffffff on ff3b30",
                                                 "12: ffffff on 2eaa78", "图上: ffffff on 1d5fa8"}));
}

TEST_F(DrawnTextsTest, TranslucencyIsComposedAsDrawnAndACoveredTextIsNotRead) {
    auto faded = label(Rect(10, 0, 180, 30), "淡", Color::black());
    faded->setAlpha(0.5);
    label(Rect(10, 180, 180, 30), "灰罩", Color::fromHex(0x808080));
    auto shade = std::make_shared<View>(Rect(0, 175, 200, 40));
    shade->setBackgroundColor(Color::black().withAlpha(0.2));
    root->addSubview(shade);
    auto panel = std::make_shared<View>(Rect(0, 35, 200, 40));
    panel->setBackgroundColor(Color::fromHex(0x0b4a40));
    root->addSubview(panel);
    label(Rect(10, 5, 180, 30), "浅罩", Color::white(), panel);
    auto faint = std::make_shared<View>(Rect(0, 35, 200, 40));
    faint->setBackgroundColor(Color::white().withAlpha(0.2));
    root->addSubview(faint);
    label(Rect(10, 100, 180, 30), "深罩", Color::black());
    auto dim = std::make_shared<View>(Rect(0, 95, 200, 40));
    dim->setBackgroundColor(Color::black().withAlpha(0.5));
    root->addSubview(dim);

    // Black at half opacity on white; grey on white under a fifth of black; white on the dark green, both
    // under a fifth of white.
    EXPECT_EQ(pairs(),
              (std::vector<std::string>{"淡: 808080 on ffffff", "灰罩: 666666 on cccccc", "浅罩: ffffff on 3c6e66"}));
}

TEST_F(DrawnTextsTest, AViewPaintedOverPartOfATextIsNotItsGroundAndAClearButtonOverOneHidesNothing) {
    label(Rect(10, 0, 180, 30), "左边的字被遮住", Color::fromHex(0x333333));
    auto block = std::make_shared<View>(Rect(0, 0, 100, 30));
    block->setBackgroundColor(Color::black());
    root->addSubview(block);
    // A row's text under a clear button that takes the row's taps.
    label(Rect(10, 40, 180, 30), "可点的行", Color::fromHex(0x333333));
    root->addSubview(std::make_shared<Button>(Rect(0, 40, 200, 30)));

    EXPECT_EQ(pairs(), (std::vector<std::string>{"左边的字被遮住: 333333 on ffffff", "可点的行: 333333 on ffffff"}));
}

TEST_F(DrawnTextsTest, EachColourOfAnAttributedTextIsReadOnItsOwn) {
    AttributedString text("正确 错误");
    text.addForegroundColor(TextRange{3, 2}, Color::fromHex(0xff0000));
    auto l = label(Rect(10, 0, 180, 30), "", Color::fromHex(0x0b4a40));
    l->setAttributedText(text);

    EXPECT_EQ(pairs(), (std::vector<std::string>{"正确 错误: 0b4a40 on ffffff", "正确 错误: ff0000 on ffffff"}));
}

}  // namespace
