/*
 * Checks that keyboard avoidance lifts the front screen's view just far enough that a focused text
 * field clears the keyboard, and that it puts the view back when focus or the field goes. The
 * fixture shows a window rooted at a plain controller and records keyboardTop, the screen y of the
 * keyboard's top edge. Each case places a field by where its bottom falls against that line.
 * Frames are read before focusing and compared after, so every shift is measured from a resting
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class KeyboardAvoidanceTest : public ControllerTestFixture {
protected:
    void SetUp() override {
        ControllerTestFixture::SetUp();
        window = std::make_shared<Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Screen height less keyboard height; any field whose bottom is below this y is covered by
        // the keyboard.
        keyboardTop = Screen::main().size().height - KeyboardNotifications::keyboardHeight();
    }

    std::shared_ptr<TextField> fieldOn(const std::shared_ptr<ViewController>& screen, double bottom) {
        // The field is 40 high and its bottom edge sits at bottom, so its top is at bottom - 40.
        auto field = std::make_shared<TextField>(Rect(20, bottom - 40, 200, 40));
        screen->view()->addSubview(field);
        return field;
    }

    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<Window> window;
    double keyboardTop = 0;
};

TEST_F(KeyboardAvoidanceTest, AFieldUnderTheKeyboardLiftsTheScreenJustEnoughAndNoFurther) {
    struct Case {
        double fieldBottom;
        double expectedShift;
    };
    const double distance = KeyboardAvoidance::kDefaultDistance;
    const double keyboard = KeyboardNotifications::keyboardHeight();
    // With distance as the gap the field must keep above the keyboard, the expected shift is
    // fieldBottom + distance - keyboardTop, floored at 0 and capped at the keyboard height. For
    // example, a bottom 40 below keyboardTop needs 40 + distance.
    const Case cases[] = {
        {keyboardTop - 100, 0},                    // clear of the keyboard
        {keyboardTop - distance, 0},               // exactly the gap
        {keyboardTop + 40, 40 + distance},         // covered
        {keyboardTop + keyboard + 100, keyboard},  // lower than the keyboard reaches: at most its height
    };
    for (const auto& c : cases) {
        auto field = fieldOn(root, c.fieldBottom);
        // The rest frame is taken per case, after the previous case's field was removed, so no
        // case starts from a lifted view.
        const Rect rest = root->view()->frame();
        ASSERT_TRUE(field->becomeFirstResponder());
        EXPECT_DOUBLE_EQ(KeyboardAvoidance::shift(), c.expectedShift) << c.fieldBottom;
        EXPECT_DOUBLE_EQ(root->view()->frame().y(), rest.y() - c.expectedShift) << c.fieldBottom;
        field->resignFirstResponder();
        // Resigning must restore the whole frame, not only its y.
        EXPECT_EQ(root->view()->frame(), rest) << c.fieldBottom;
        field->removeFromSuperview();
    }
}

TEST_F(KeyboardAvoidanceTest, MovingBetweenFieldsMeasuresFromRestAndLeavingPutsTheScreenBack) {
    auto low = fieldOn(root, keyboardTop + 40);
    auto high = fieldOn(root, 100);
    const Rect rest = root->view()->frame();

    low->becomeFirstResponder();
    // The field overlaps the keyboard by 40, and the gap is added on top, written here as the
    // literal 50.
    EXPECT_EQ(root->view()->frame().y(), rest.y() - 50);
    high->becomeFirstResponder();  // the keyboard stays up
    // high, with its bottom at y 100, is clear of the keyboard, so the view returns to rest even
    // though the keyboard stayed up.
    EXPECT_EQ(root->view()->frame(), rest);
    low->becomeFirstResponder();
    // Refocusing low gives the same 50 as before, so the shift is measured from the rest frame and
    // not from an already lifted one.
    EXPECT_EQ(root->view()->frame().y(), rest.y() - 50);

    // The field leaving the screen gives the keyboard up, and the screen comes back.
    low->removeFromSuperview();
    // Removing the focused field ends editing, and the keyboard is hidden.
    EXPECT_FALSE(KeyboardNotifications::isKeyboardShown());
    EXPECT_EQ(root->view()->frame(), rest);
}

TEST_F(KeyboardAvoidanceTest, OnlyTheFrontScreenMovesAndOnlyForTextFieldsWhileEnabled) {
    auto modal = std::make_shared<ViewController>();
    root->presentViewController(modal, false);
    // The rest frames are read after presenting, so they are the frames with the modal in front.
    const Rect rootRest = root->view()->frame();
    const Rect modalRest = modal->view()->frame();

    // A field of the screen behind the modal is not the front screen's: nothing moves.
    auto behind = fieldOn(root, keyboardTop + 40);
    behind->becomeFirstResponder();
    EXPECT_EQ(root->view()->frame(), rootRest);
    // movedView stays null when no field qualifies.
    EXPECT_EQ(KeyboardAvoidance::movedView(), nullptr);

    auto field = fieldOn(modal, keyboardTop + 40);
    field->becomeFirstResponder();
    EXPECT_EQ(KeyboardAvoidance::movedView(), modal->view());
    EXPECT_EQ(modal->view()->frame().y(), modalRest.y() - 50);
    EXPECT_EQ(root->view()->frame(), rootRest);

    // Switching avoidance off puts the screen back at once and keeps it there.
    KeyboardAvoidance::setEnabled(false);
    EXPECT_EQ(modal->view()->frame(), modalRest);
    field->resignFirstResponder();
    field->becomeFirstResponder();
    EXPECT_EQ(modal->view()->frame(), modalRest);
    field->resignFirstResponder();

    // Multi-line text views are left to their screens.
    KeyboardAvoidance::setEnabled(true);
    // Its top is 20 above the keyboard and it reaches 80 below, so a text field placed there would
    // be lifted; a TextView must not be.
    auto text = std::make_shared<TextView>(Rect(0, keyboardTop - 20, 320, 100));
    modal->view()->addSubview(text);
    text->becomeFirstResponder();
    EXPECT_EQ(modal->view()->frame(), modalRest);
}

}  // namespace
