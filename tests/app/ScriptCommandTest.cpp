// Lines of the scripted mode: every command with its arguments, and clear errors for the rest.

#include <gtest/gtest.h>

#include <string>

#include "app/ScriptCommand.h"

namespace {

using Kind = ScriptCommand::Kind;

// Each case lists every field the parser fills, so a command that sets a field it should leave
// alone also fails; "tap #12" must give TapTag with number 12 and an empty text, while "tap #top"
// stays a plain Tap whose text is "#top".
TEST(ScriptCommandTest, ParsesEveryCommand) {
    struct Case {
        std::string line;
        Kind kind;
        double seconds;
        std::string text;
        int number;
        Point point{};
    };
    // The table pins the borders between forms: "tap @" and "tap link" with nothing after them
    // fall back to a text tap, "drag #x 5 5" is a text drag because x is no number, "advance 0" is
    // allowed, and "quit\r" shows that a trailing carriage return is dropped.
    const Case cases[] = {
        {"wait", Kind::Wait, ScriptCommand::kDefaultWaitSeconds, "", 0},
        {"wait 2.5", Kind::Wait, 2.5, "", 0},
        {"advance 0.3", Kind::Advance, 0.3, "", 0},
        {"advance 0", Kind::Advance, 0, "", 0},
        {"tap 游客访问", Kind::Tap, 0, "游客访问", 0},
        {"  tap   GO NOW  ", Kind::Tap, 0, "GO NOW", 0},  // the text keeps its inner spaces
        {"tap #12", Kind::TapTag, 0, "", 12},
        {"tap #top", Kind::Tap, 0, "#top", 0},  // not a number: a text that starts with #
        {"tap @arrow_whrite", Kind::TapImage, 0, "arrow_whrite", 0},
        {"tap @", Kind::Tap, 0, "@", 0},
        {"tap link  查看详情 ", Kind::TapLink, 0, "查看详情", 0},
        {"tap link", Kind::Tap, 0, "link", 0},
        {"tap 1,2,3", Kind::Tap, 0, "1,2,3", 0},  // not two numbers: a text
        {"pick photos/me.png", Kind::Pick, 0, "photos/me.png", 0},
        {"pick cancel", Kind::CancelPick, 0, "", 0},
        {"type 13800138000", Kind::Type, 0, "13800138000", 0},
        {"alert 1", Kind::Alert, 0, "", 1},
        {"dump", Kind::Dump, 0, "", 0},
        {"snapshot out/chooser.png", Kind::Snapshot, 0, "out/chooser.png", 0},
        {"quit\r", Kind::Quit, 0, "", 0},
        {"tap 160,284", Kind::TapPoint, 0, "", 0, {160, 284}},
        {"tap 12.5,-3", Kind::TapPoint, 0, "", 0, {12.5, -3}},
        {"drag #4 0 -120", Kind::DragTag, 0, "", 4, {0, -120}},
        {"drag 材料 分隔线\t-30.5  10", Kind::Drag, 0, "材料 分隔线", 0, {-30.5, 10}},  // the text keeps its spaces
        {"drag #x 5 5", Kind::Drag, 0, "#x", 0, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ScriptCommand::parse(c.line);
        // ASSERT leaves the whole test at the first line that fails to parse and prints the
        // parser's error, so later cases and the swipes go unchecked until that line parses.
        ASSERT_TRUE(parsed.command) << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind);
        // Compares within a few units of rounding, so a parse of "0.3" that rounds differently
        // from the literal still passes.
        EXPECT_DOUBLE_EQ(parsed.command->seconds, c.seconds);
        EXPECT_EQ(parsed.command->text, c.text);
        EXPECT_EQ(parsed.command->number, c.number);
        EXPECT_EQ(parsed.command->point, c.point);
    }

    const std::pair<std::string, ScriptCommand::Direction> swipes[] = {{"swipe left", ScriptCommand::Direction::Left},
                                                                       {"swipe right", ScriptCommand::Direction::Right},
                                                                       {"swipe up", ScriptCommand::Direction::Up},
                                                                       {"swipe down", ScriptCommand::Direction::Down}};
    // Runs of spaces separate the words, and a value is split from its key at the first '=' only,
    // so "note=a=b" gives key note and value "a=b".
    const auto open = ScriptCommand::parse("open  NewsViewController api_key=reg  note=a=b");
    ASSERT_TRUE(open.command) << open.error;
    EXPECT_EQ(open.command->kind, Kind::Open);
    EXPECT_EQ(open.command->text, "NewsViewController");
    EXPECT_EQ(open.command->inputs, Value::dictionary({{"api_key", "reg"}, {"note", "a=b"}}));
    EXPECT_TRUE(ScriptCommand::parse("open CustSegmentViewController").command);

    for (const auto& [line, direction] : swipes) {
        const auto parsed = ScriptCommand::parse(line);
        ASSERT_TRUE(parsed.command) << line;
        EXPECT_EQ(parsed.command->kind, Kind::Swipe);
        EXPECT_EQ(parsed.command->direction, direction);
    }
}

// Inputs come either as KEY=VALUE words or as one JSON object; with none they are an empty
// dictionary, and in the object form a value keeps its inner space while the space after the
// closing brace is ignored.
TEST(ScriptCommandTest, OpenNamesAScreenAndItsInputs) {
    auto parsed = ScriptCommand::parse("open ExerciseViewController");
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(parsed.command->kind, Kind::Open);
    EXPECT_EQ(parsed.command->text, "ExerciseViewController");
    EXPECT_EQ(parsed.command->inputs, Value::dictionary());

    parsed = ScriptCommand::parse(R"(open  SecendViewController  {"titleName": "初级 会计", "subKey": "101"} )");
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(parsed.command->text, "SecendViewController");
    EXPECT_EQ(parsed.command->inputs["titleName"], Value("初级 会计"));
    EXPECT_EQ(parsed.command->inputs["subKey"], Value("101"));
}

// skipped() marks a line with nothing to run, which is not an error; a line that begins with '#'
// is a comment, unlike "tap #12", where the '#' comes after the command.
TEST(ScriptCommandTest, BlankLinesAndCommentsAreSkipped) {
    for (const char* line : {"", "   ", "\t\r", "# first launch"}) {
        const auto parsed = ScriptCommand::parse(line);
        EXPECT_TRUE(parsed.skipped()) << '"' << line << '"';
    }
}

TEST(ScriptCommandTest, RefusesLinesThatAreNoCommand) {
    struct Case {
        std::string line;
        std::string mentions;
    };
    // Among these, "Dump" shows that command names are case-sensitive, "wait 0" fails though
    // "advance 0" parses, "advance 1e11" goes over the 31536000-second cap, and "pick photo.jpg"
    // and "snapshot screen.jpg" fail where the .png paths in the first test parse.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Dump", "unknown command"},
        {"wait soon", "wait takes"},
        {"wait 0", "wait takes"},
        {"wait -1", "wait takes"},
        {"advance", "advance needs"},
        {"advance -2", "advance needs"},
        {"advance 1s", "advance needs"},
        {"advance 1e11", "advance takes at most 31536000 seconds"},
        {"tap", "tap needs"},
        {"drag", "drag needs"},
        {"drag #3 10", "drag needs"},
        {"drag 10 20", "drag needs"},
        {"drag #3 up 10", "drag needs"},
        {"pick", "pick needs"},
        {"pick photo.jpg", "pick needs"},
        {"type", "type needs"},
        {"swipe", "swipe needs"},
        {"swipe sideways", "swipe needs"},
        {"alert", "alert needs"},
        {"alert -1", "alert needs"},
        {"alert first", "alert needs"},
        {"snapshot", "snapshot needs"},
        {"snapshot screen.jpg", "snapshot needs"},
        {"dump now", "dump takes nothing"},
        {"quit 0", "quit takes nothing"},
        {"open", "open needs a screen's name"},
        {"open Screen-1", "open needs"},
        {"open SecendViewController [1]", "open needs"},
        {"open SecendViewController {\"titleName\": ", "open needs"},
        {"open NewsViewController reg", "open takes inputs as KEY=VALUE"},
        {"open NewsViewController =reg", "open takes inputs as KEY=VALUE"},
    };
    for (const Case& c : cases) {
        const auto parsed = ScriptCommand::parse(c.line);
        EXPECT_FALSE(parsed.command) << c.line;
        // The error only needs to contain the fragment, so a message may add detail without
        // breaking the test.
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

}  // namespace
