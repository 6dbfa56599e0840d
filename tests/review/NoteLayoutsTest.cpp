// The rows of the two note lists on a 320-point screen with fixed metrics (a character as wide as the
// font size, a line 1.2 × it): own notes 260 wide with the line 275, h₁ + h₂ + 69.5 high; all notes 251
// wide, h + 63 high; and the own-note record taking only the keys it declares.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/FixedMetricsMeasurer.h"
#include "review/AllNotesFrame.h"
#include "review/MyNotesFrame.h"
#include "review/MyNotesModel.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kW = 320;

std::string chars(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "记";
    return text;
}

TEST(NoteLayoutsTest, TheOwnNoteRecordTakesOnlyItsKeys) {
    const MyNotesModel model = MyNotesModel::myNotesWithDict(
        Value::dictionary({{"id", 7}, {"qid", 10001}, {"content", "笔记"}, {"unknown", "x"}}));
    EXPECT_EQ(model.id(), "7");
    EXPECT_EQ(model.qid(), "10001");
    EXPECT_EQ(model.content(), "笔记");
    EXPECT_EQ(model.points(), "");
    EXPECT_EQ(model.time_text(), "");
}

TEST(NoteLayoutsTest, OwnNoteRowsGrowWithBothTexts) {
    const FixedMetricsMeasurer measurer;
    struct Case {
        int points;   // characters of font 15: 17 a line of 260
        int content;  // characters of font 16: 16 a line
        double height;
    };
    const Case cases[] = {
        {0, 0, 69.5},       {11, 10, 18 + 19.2 + 69.5}, {11, 16, 18 + 19.2 + 69.5}, {11, 17, 18 + 38.4 + 69.5},
        {18, 0, 36 + 69.5}, {0, 160, 192 + 69.5},
    };
    for (const Case& c : cases) {
        MyNotesFrame frame;
        frame.setModel(MyNotesModel::myNotesWithDict(
                           Value::dictionary({{"points", chars(c.points)}, {"content", chars(c.content)}})),
                       measurer, kW);
        EXPECT_FLOAT_EQ(frame.cellHeight(), static_cast<float>(c.height)) << c.points << "/" << c.content;
        EXPECT_EQ(frame.pointRect(), Rect(45, 10, 260, frame.pointRect().height()));
        EXPECT_EQ(frame.contentRect().y(), frame.pointRect().maxY() + 10);
        EXPECT_EQ(frame.timeRect(), Rect(45, frame.contentRect().maxY() + 15, 260, 20));
        EXPECT_EQ(frame.lineRect(), Rect(45, frame.timeRect().y() + 30, 275, 0.5));
    }
    MyNotesFrame empty;
    empty.setModel(MyNotesModel(), measurer, kW);
    EXPECT_EQ(empty.liRect(), Rect(15, 10, 25, 25));
    EXPECT_EQ(empty.pointRect().height(), 2);
    EXPECT_EQ(empty.contentRect().height(), 2);
}

TEST(NoteLayoutsTest, AllNotesRowsGrowWithTheNote) {
    const FixedMetricsMeasurer measurer;
    const struct {
        int content;  // characters of font 15: 16 a line of 251
        double height;
    } cases[] = {{0, 63}, {16, 18 + 63}, {17, 36 + 63}, {160, 180 + 63}};
    for (const auto& c : cases) {
        AllNotesFrame frame;
        frame.setModel(NotesModel::NotesWithDict(Value::dictionary({{"content", chars(c.content)}})), measurer, kW);
        EXPECT_FLOAT_EQ(frame.cellHeight(), static_cast<float>(c.height)) << c.content;
        EXPECT_EQ(frame.headRect(), Rect(12, 15, 35, 35));
        EXPECT_EQ(frame.nameRect(), Rect(54, 15, 251, 24));
        EXPECT_EQ(frame.contentRect(), Rect(54, 46, 251, c.height - 63 + 2));
    }
}

}  // namespace
