#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class RichTextLabelTest : public TouchTestFixture {};

struct LinkRecorder : RichTextLabelDelegate {
    std::vector<std::string> urls;
    void richTextLabelDidSelectLink(RichTextLabel&, const std::string& url) override { urls.push_back(url); }
};

TEST_F(RichTextLabelTest, ATappedLinkReachesTheDelegate) {
    TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    auto label = std::make_shared<RichTextLabel>(Rect(20, 100, 100, 24));
    label->setFont(Font::system(10));
    label->setText("看<a href='http://k.example/point/12'>考点</a>和<a href=\"http://k.example/point/13\">另一个</a>");
    window->addSubview(label);
    auto recorder = std::make_shared<LinkRecorder>();
    label->setDelegate(recorder);

    EXPECT_EQ(label->displayText(), "看考点和另一个");
    ASSERT_EQ(label->links().size(), 2u);
    EXPECT_EQ(label->pointOnLink(1), (Point{45, 6})) << "the middle of its first character";
    EXPECT_FALSE(label->pointOnLink(2));
    ASSERT_TRUE(driver.tap("另一个"));
    ASSERT_TRUE(driver.tapLink("考点"));
    // Characters are 10 points wide: x 15 is the second character, inside the first link; x 5 is plain
    // text, whose tap goes on to the window and is nobody's.
    EXPECT_TRUE(driver.tapAt(Point{20 + 15, 105}));
    EXPECT_FALSE(driver.tapAt(Point{20 + 5, 105}));
    EXPECT_EQ(recorder->urls, (std::vector<std::string>{"http://k.example/point/13", "http://k.example/point/12",
                                                        "http://k.example/point/12"}));
    // A finger that goes down on a link and lifts off it follows nothing.
    send(TouchPhase::Began, Point{35, 105});
    send(TouchPhase::Ended, Point{25, 105});
    EXPECT_EQ(recorder->urls.size(), 3u);

    // A delegate that went away hears nothing, and nothing breaks.
    recorder.reset();
    EXPECT_TRUE(driver.tapLink("考点"));
}

TEST_F(RichTextLabelTest, OptimumSizeFollowsTheWidthAndTheParagraphSettings) {
    TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    auto label = std::make_shared<RichTextLabel>(Rect(0, 0, 40, 0));
    label->setFont(Font::system(10));
    label->setText("<p>abcdef</p><p>gh</p>");
    label->setParagraphReplacement("");
    label->setLineSpacing(7);
    // "abcdefgh" at 4 characters a line: two lines of 12 with 7 between.
    EXPECT_EQ(label->optimumSize(), (Size{40, 31}));
    label->setParagraphReplacement("\n");
    EXPECT_EQ(label->optimumSize().height, 12 * 3 + 7 * 2);  // "abcd" "ef" "gh"
}

TEST_F(RichTextLabelTest, MalformedMarkupShowsItsText) {
    const char* inputs[] = {
        "<a href='x'>unclosed",
        "<<<>>>",
        "</p></a></b>",
        "<a href=>empty</a>",
        "&#xFFFFFFFF; &bogus; &",
        "<font color='#zzzzzz' size='-3'>odd</font>",
        "<a href='http://a'><a href='http://b'>nested</a>",
        "",
    };
    for (const char* markup : inputs) {
        auto label = std::make_shared<RichTextLabel>(Rect(0, 0, 200, 30));
        window->addSubview(label);
        label->setText(markup);
        label->optimumSize();
        for (std::size_t i = 0; i < label->links().size(); ++i)
            if (auto point = label->pointOnLink(i)) driver.tapAt(*point);
        driver.tapAt(Point{1, 1});
        label->removeFromSuperview();
    }
    auto label = std::make_shared<RichTextLabel>();
    label->setText("<a href='http://a'>unclosed");
    EXPECT_EQ(label->displayText(), "unclosed");
}

}  // namespace
