/*
 * run numbers every line from 1, blank and comment lines included, so an error names the script's
 * own line. A parse error and a driver failure both become one failing DriverResult. execute maps
 * each Kind onto one driver call, except open, which goes to ScreenOpener. quit only sets a flag,
 * and the loop checks it before reading another line.
 */
#include "app/ScriptRunner.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/ScreenOpener.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/UsingPlatform.h"

namespace {

// The switch covers every Direction; the return after it is reached only by a value outside the
// enumeration.
SwipeDirection swipeDirection(ScriptCommand::Direction direction) {
    switch (direction) {
    case ScriptCommand::Direction::Left: return SwipeDirection::Left;
    case ScriptCommand::Direction::Right: return SwipeDirection::Right;
    case ScriptCommand::Direction::Up: return SwipeDirection::Up;
    case ScriptCommand::Direction::Down: return SwipeDirection::Down;
    }
    return SwipeDirection::Left;
}

}  // namespace

int ScriptRunner::run(std::istream& input) {
    std::string line;
    // quit_ is checked before getline, so no line after quit is read or parsed.
    for (int number = 1; !quit_ && std::getline(input, line); ++number) {
        const ScriptCommand::Parsed parsed = ScriptCommand::parse(line);
        if (parsed.skipped()) continue;
        const DriverResult result = parsed.command ? execute(*parsed.command) : DriverResult::failure(parsed.error);
        if (!result) {
            // Flushing the output first makes the error appear after any dump already written when
            // both streams share a terminal.
            output_.flush();
            errors_ << "error: line " << number << ": " << result.message() << std::endl;
            return 1;
        }
        output_.flush();  // a person typing at the terminal sees each answer at once
    }
    return 0;
}

DriverResult ScriptRunner::execute(const ScriptCommand& command) {
    switch (command.kind) {
    case ScriptCommand::Kind::Wait: return driver_.waitIdle(command.seconds);
    // Moving the clock cannot fail, so advance always succeeds.
    case ScriptCommand::Kind::Advance: driver_.advance(command.seconds); return DriverResult::success();
    case ScriptCommand::Kind::Tap: return driver_.tap(command.text);
    case ScriptCommand::Kind::TapTag: return driver_.tapTag(command.number);
    case ScriptCommand::Kind::TapImage: return driver_.tapImage(command.text);
    case ScriptCommand::Kind::TapPoint: return driver_.tapAt(command.point);
    case ScriptCommand::Kind::TapLink: return driver_.tapLink(command.text);
    case ScriptCommand::Kind::Type: return driver_.typeText(command.text);
    case ScriptCommand::Kind::Swipe: return driver_.swipe(swipeDirection(command.direction));
    case ScriptCommand::Kind::Drag: return driver_.drag(command.text, command.point);
    case ScriptCommand::Kind::DragTag: return driver_.dragTag(command.number, command.point);
    case ScriptCommand::Kind::Pick: return driver_.pickImage(command.text);
    case ScriptCommand::Kind::CancelPick: return driver_.cancelImagePicker();
    case ScriptCommand::Kind::Alert:
        // The sheet gets the answer only when no alert is up and a sheet is; every other case goes
        // to answerAlert.
        if (!driver_.topAlert() && driver_.topSheet()) return driver_.answerSheet(command.number);
        return driver_.answerAlert(command.number);
    case ScriptCommand::Kind::Open: return ScreenOpener::open(command.text, command.inputs);
    case ScriptCommand::Kind::Dump: {
        const std::string text = driver_.dump();
        output_ << text;
        // Adds a missing final newline so the next output starts on its own line; an empty dump
        // prints nothing.
        if (!text.empty() && text.back() != '\n') output_ << '\n';
        return DriverResult::success();
    }
    case ScriptCommand::Kind::Snapshot: return driver_.snapshot(command.text);
    case ScriptCommand::Kind::Quit: quit_ = true; return DriverResult::success();
    }
    return DriverResult::failure("unhandled command");
}
