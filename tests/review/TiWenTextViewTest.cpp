// The text view with a hint: shown while the text is empty, whether typed or set in code, following only
// its own text when any text view changes; an empty hint makes no label at all.
#include "review/TiWenTextView.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Puts a hinted view and a plain TextView on one pushed screen, so a test can type into either and
// watch only the hinted one's hint.
class TiWenTextViewTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        showInNavigation();
        auto screen = std::make_shared<ViewController>();
        push(screen);
        hinted = TiWenTextView::create(Rect(0, 100, 320, 100));
        hinted->setPlaceholder("请书写笔记内容...");
        other = std::make_shared<TextView>(Rect(0, 250, 320, 100));
        screen->view()->addSubview(hinted);
        screen->view()->addSubview(other);
        // The tests read the hint label and its frame only after this layout pass.
        hinted->layoutIfNeeded();
    }
    // Tapping first makes the view receive the typed text. A failed ASSERT here stops only this
    // helper, not the calling test.
    void typeInto(const std::shared_ptr<View>& view, const std::string& text) {
        ASSERT_TRUE(driver.tapView(view).ok());
        ASSERT_TRUE(driver.typeText(text).ok());
    }

    std::shared_ptr<TiWenTextView> hinted;
    std::shared_ptr<TextView> other;
};

TEST_F(TiWenTextViewTest, TheHintShowsWhileTheTextIsEmptyTypedOrSet) {
    ASSERT_TRUE(hinted->placeHolderLabel());
    // The same label must be reachable both through the accessor and by kPlaceholderTag.
    EXPECT_EQ(hinted->viewWithTag(TiWenTextView::kPlaceholderTag), hinted->placeHolderLabel());
    EXPECT_EQ(hinted->placeHolderLabel()->frame().x(), 8);
    EXPECT_EQ(hinted->placeHolderLabel()->frame().y(), 8);
    EXPECT_TRUE(hinted->showsPlaceholder());

    typeInto(hinted, "记");
    EXPECT_FALSE(hinted->showsPlaceholder());
    // Deleting "记" leaves the text empty again.
    ASSERT_TRUE(driver.deleteBackward().ok());
    EXPECT_TRUE(hinted->showsPlaceholder()) << "deleting the last character shows it again";

    hinted->setText("在代码里写的");
    EXPECT_FALSE(hinted->showsPlaceholder());
    hinted->setText("");
    EXPECT_TRUE(hinted->showsPlaceholder());
}

TEST_F(TiWenTextViewTest, AnotherViewsChangeLeavesTheHintAsItsOwnTextSays) {
    // Typing into `other` sends a change while the hinted view is still empty, so its hint must
    // stay.
    typeInto(other, "别的");
    EXPECT_TRUE(hinted->showsPlaceholder());
    hinted->setText("有字");
    // Now the hinted view has text, and another view's change must not bring its hint back.
    typeInto(other, "再");
    EXPECT_FALSE(hinted->showsPlaceholder());
}

TEST_F(TiWenTextViewTest, AnEmptyHintMakesNoLabel) {
    // No placeholder is ever set on this view, so even after layout and setText("") there is
    // neither a label nor a hint.
    auto bare = TiWenTextView::create(Rect(0, 0, 320, 100));
    bare->layoutIfNeeded();
    bare->setText("");
    EXPECT_FALSE(bare->placeHolderLabel());
    EXPECT_FALSE(bare->showsPlaceholder());
}

}  // namespace
