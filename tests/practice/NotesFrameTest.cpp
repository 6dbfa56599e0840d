/*
 * Checks the rectangles and row height that NotesFrame lays out for one note, in the user's own
 * form and in another user's form. Helpers build a NotesModel from a dictionary and lay it out
 * with a fixed-metrics measurer, whose constant character and line sizes let each expected value
 * be worked out by hand. One test uses the Pango measurer instead and only checks that the row
 * grows with the text and ends 15 points below it. The form has to be chosen before the model is
 * set.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Value.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/text/PangoTextMeasurer.h"
#include "practice/NotesFrame.h"
#include "practice/NotesModel.h"
#include "platform/UsingPlatform.h"

namespace {

// Joins n copies of s; zero or a negative n gives an empty string.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Only the content varies between notes; the time text is fixed.
NotesModel note(const std::string& content) {
    return NotesModel::NotesWithDict(Value::dictionary({{"content", content}, {"time_text", "2015-06-01"}}));
}

// setSelfNotes comes before setModel because the form is taken when the model is set, as the test
// below on the reverse order shows.
NotesFrame layOut(bool selfNotes, const std::string& content, double width) {
    FixedMetricsMeasurer measurer;
    NotesFrame frame;
    frame.setSelfNotes(selfNotes);
    frame.setModel(note(content), measurer, width);
    return frame;
}

// Fixed metrics, 15 pt: 15 wide a character, 18 a line. On 320: own text 237 wide, other 238.
TEST(NotesFrameTest, OwnNoteHasItsAvatarOnTheLeft) {
    // 20 characters at 15 points make 300, more than 237, so the text takes two lines: 2 × 18 + 2
    // = 38 high, ending at 44 + 38 = 82, and the row at 82 + 15 = 97.
    NotesFrame frame = layOut(true, repeated("记", 20), 320);
    EXPECT_EQ(frame.headRect(), Rect(12, 12, 35, 35));
    EXPECT_EQ(frame.iconRect(), Rect(50, 21.5, 8, 16));
    EXPECT_EQ(frame.nameRect(), Rect(68, 12, 237, 24));
    EXPECT_EQ(frame.contentRect(), Rect(68, 44, 237, 36 + 2));
    // The line runs from the name's top at 12 to the text's bottom at 82, plus 3.
    EXPECT_EQ(frame.lineRect(), Rect(58, 12, 2, 82 - 12 + 3));
    EXPECT_EQ(frame.cellHeight(), 97);
}

TEST(NotesFrameTest, OtherUsersNoteHasItsAvatarOnTheRight) {
    // This form sits one point higher, so the text ends at 43 + 38 = 81 and the row at 96.
    NotesFrame frame = layOut(false, repeated("记", 20), 320);
    EXPECT_EQ(frame.headRect(), Rect(273, 12, 35, 35));
    EXPECT_EQ(frame.iconRect(), Rect(263, 21.5, 8, 16));
    EXPECT_EQ(frame.nameRect(), Rect(15, 11, 238, 24));
    EXPECT_EQ(frame.contentRect(), Rect(15, 43, 238, 36 + 2));
    EXPECT_EQ(frame.lineRect(), Rect(261, 11, 2, 81 - 11 + 3));
    EXPECT_EQ(frame.cellHeight(), 96);
}

// The own note's text is one point narrower: on 322 points 16 characters fit the other form's 240 but
// wrap in the own form's 239.
TEST(NotesFrameTest, OwnAndOtherTextWidthsDifferByOnePoint) {
    // 16 × 15 = 240 fills the other form's width exactly, so one line of 18 + 2 = 20 gives 43 + 20
    // + 15 = 78; in 239 it wraps to 38, giving 97.
    NotesFrame own = layOut(true, repeated("记", 16), 322);
    NotesFrame other = layOut(false, repeated("记", 16), 322);
    EXPECT_EQ(own.contentRect().width(), 239);
    EXPECT_EQ(other.contentRect().width(), 240);
    EXPECT_EQ(own.contentRect().height(), 38);
    EXPECT_EQ(other.contentRect().height(), 20);
    EXPECT_EQ(own.cellHeight(), 97);
    EXPECT_EQ(other.cellHeight(), 78);
}

TEST(NotesFrameTest, WidthsAreSinglePrecision) {
    const double width = 375.1;
    NotesFrame own = layOut(true, "记", width);
    NotesFrame other = layOut(false, "记", width);
    // The own form converts the width to float before taking off 68 and 15, so the result differs
    // from the double sum.
    EXPECT_EQ(own.nameRect().width(), static_cast<double>(static_cast<float>(width) - 68.0f - 15.0f));
    EXPECT_NE(own.nameRect().width(), width - 83);
    // The other form takes off 57 in double first, then converts to float and takes off 25.
    EXPECT_EQ(other.nameRect().width(), static_cast<double>(static_cast<float>(width - 57) - 25.0f));
}

TEST(NotesFrameTest, SettingSelfNotesAfterTheModelKeepsTheOtherForm) {
    FixedMetricsMeasurer measurer;
    NotesFrame frame;
    frame.setModel(note("记"), measurer, 320);
    frame.setSelfNotes(true);
    EXPECT_TRUE(frame.selfNotes());
    EXPECT_EQ(frame.headRect(), Rect(273, 12, 35, 35));
    EXPECT_EQ(frame.nameRect(), Rect(15, 11, 238, 24));
}

TEST(NotesFrameTest, EmptyNoteHasTheTwoPointTextBox) {
    NotesFrame frame = layOut(true, "", 320);
    // No text still gets the 2-point box, so the row is 44 + 2 + 15 = 61.
    EXPECT_EQ(frame.contentRect(), Rect(68, 44, 237, 2));
    EXPECT_EQ(frame.cellHeight(), 61);
}

TEST(NotesFrameTest, RealMeasurerRowGrowsWithTheText) {
    PangoTextMeasurer measurer;
    const std::string sentence = "这道题的关键在于区分行政处罚与行政强制措施。";
    float previous = 0;
    for (int repeats : {1, 3, 6}) {
        NotesFrame frame;
        frame.setModel(note(repeated(sentence, repeats)), measurer, 375);
        EXPECT_GT(frame.contentRect().height(), 2);
        EXPECT_GT(frame.cellHeight(), previous);
        // The row ends 15 points below the text, compared in single precision.
        EXPECT_EQ(frame.cellHeight(), static_cast<float>(frame.contentRect().maxY() + 15));
        previous = frame.cellHeight();
    }
}

}  // namespace
