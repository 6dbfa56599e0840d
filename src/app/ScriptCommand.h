#pragma once
// One line of the scripted mode, parsed:
//   wait [SECONDS]          run until no request is in flight and nothing is due (at most SECONDS of real
//                           time, default 10)
//   advance SECONDS         move the manual clock (at most kLongestAdvance seconds)
//   tap TEXT                tap where TEXT is shown: a view's text, a segment's title, a field's placeholder
//   tap #TAG                tap the view with that tag
//   tap @IMAGE              tap the topmost view showing the picture named IMAGE
//   tap X,Y                 tap a point of the screen
//   tap link TEXT           follow a link of a rich text or a web page
//   type TEXT               type into the field being edited
//   swipe left|right|up|down
//   drag #TAG|TEXT DX DY    drag from the view by DX, DY points
//   pick FILE.png|cancel    answer the image picker with a picture, or back out
//   alert INDEX             answer the alert (or action sheet) shown with its button INDEX
//   open NAME [KEY=VALUE]...  push the screen the screen registry makes under NAME (with those text inputs,
//   open NAME {JSON}        or the JSON object's) on the navigation stack in front: screens no other
//                           screen opens
//   dump                    print the visible screen as text lines
//   snapshot FILE.png       paint the screen to a PNG file
//   quit
// Blank lines and lines starting with "#" are skipped.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct ScriptCommand {
    enum class Kind {
        Wait,
        Advance,
        Tap,
        TapTag,
        TapImage,
        TapPoint,
        TapLink,
        Type,
        Swipe,
        Drag,
        DragTag,
        Pick,
        CancelPick,
        Alert,
        Open,
        Dump,
        Snapshot,
        Quit
    };
    enum class Direction { Left, Right, Up, Down };

    static constexpr double kDefaultWaitSeconds = 10;
    // A year: longer moves of the clock are refused as typing mistakes.
    static constexpr double kLongestAdvance = 365 * 24 * 3600;

    Kind kind = Kind::Dump;
    double seconds = 0;  // Wait, Advance
    std::string text;    // Tap, TapImage, TapLink, Type, Drag; the file of Snapshot and Pick; the screen of Open
    int number = 0;      // TapTag, DragTag: the tag; Alert: the button index
    Point point;         // TapPoint: where; Drag, DragTag: by how much
    Direction direction = Direction::Left;
    Value inputs;  // Open: the screen's input properties, a dictionary

    struct Parsed;
    // Nothing to run (blank or a comment) gives neither a command nor an error.
    static Parsed parse(std::string_view line);
};

struct ScriptCommand::Parsed {
    std::optional<ScriptCommand> command;
    std::string error;  // set when the line is not a command

    bool skipped() const { return !command && error.empty(); }
};
