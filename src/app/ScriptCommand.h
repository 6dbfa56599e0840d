#pragma once
// One line of the scripted mode, parsed:
//   wait [SECONDS]          run until no request is in flight and nothing is due (at most SECONDS of real
//                           time, default 10)
//   advance SECONDS         move the manual clock (at most kLongestAdvance seconds)
//   tap TEXT | tap #TAG     tap the view showing TEXT (or its nearest ancestor that handles taps), or by tag
//   type TEXT               type into the field being edited
//   swipe left|right|up|down
//   alert INDEX             answer the alert (or action sheet) shown with its button INDEX
//   dump                    print the visible screen as text lines
//   snapshot FILE.png       paint the screen to a PNG file
//   quit
// Blank lines and lines starting with "#" are skipped.

#include <optional>
#include <string>
#include <string_view>

struct ScriptCommand {
    enum class Kind { Wait, Advance, Tap, TapTag, Type, Swipe, Alert, Dump, Snapshot, Quit };
    enum class Direction { Left, Right, Up, Down };

    static constexpr double kDefaultWaitSeconds = 10;
    // A year: longer moves of the clock are refused as typing mistakes.
    static constexpr double kLongestAdvance = 365 * 24 * 3600;

    Kind kind = Kind::Dump;
    double seconds = 0;     // Wait, Advance
    std::string text;       // Tap, Type; the file of Snapshot
    int number = 0;         // TapTag: the tag; Alert: the button index
    Direction direction = Direction::Left;

    struct Parsed;
    // Nothing to run (blank or a comment) gives neither a command nor an error.
    static Parsed parse(std::string_view line);
};

struct ScriptCommand::Parsed {
    std::optional<ScriptCommand> command;
    std::string error;  // set when the line is not a command

    bool skipped() const { return !command && error.empty(); }
};
