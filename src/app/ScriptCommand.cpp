/*
 * Parses one script line into a ScriptCommand. The line is trimmed and the name runs up to the
 * first blank; the trimmed rest is the argument. Each command's branch checks its argument with
 * the number and point helpers and fills only the fields its Kind uses. A bad line gives a Parsed
 * carrying just a message. Blank and comment lines give an empty Parsed, which skipped() reports.
 */
#include "app/ScriptCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// All-blank text gives an empty view; "  a b \n" gives "a b".
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A finite number written out whole.
std::optional<double> finiteNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Zero passes here; wait refuses it on its own.
std::optional<double> parseSeconds(std::string_view text) {
    const std::optional<double> value = finiteNumber(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// Negative values pass, so "#-1" is tag -1; out-of-range numbers and trailing characters fail.
std::optional<int> integer(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "X,Y" with two numbers, as `tap` takes a point.
std::optional<Point> pointOf(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<double> x = finiteNumber(text.substr(0, comma));
    const std::optional<double> y = finiteNumber(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

bool endsWith(std::string_view text, std::string_view end) {
    // Strictly longer than the ending, so ".png" alone is refused: a name must come before it.
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

ScriptCommand::Parsed command(ScriptCommand command) { return {command, ""}; }
ScriptCommand::Parsed failure(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

ScriptCommand::Parsed ScriptCommand::parse(std::string_view line) {
    // The comment check looks at the first character that is not blank, so an indented "# note" is
    // also skipped.
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return {};

    // "tap   OK " gives the name "tap" and the argument "OK". With no blank, the whole line is the
    // name and the argument is empty.
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view name = line.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space));

    ScriptCommand result;
    if (name == "wait") {
        result.kind = Kind::Wait;
        result.seconds = kDefaultWaitSeconds;
        if (!argument.empty()) {
            const std::optional<double> limit = parseSeconds(argument);
            // "wait 0" and "wait -1" are refused here; a bare "wait" keeps the default.
            if (!limit || *limit <= 0)
                return failure("wait takes a number of seconds above 0, not \"" + std::string(argument) + "\"");
            result.seconds = *limit;
        }
        return command(result);
    }
    if (name == "advance") {
        const std::optional<double> amount = parseSeconds(argument);
        // A missing argument reaches finiteNumber as empty text and fails. "advance 0" is accepted
        // and moves nothing.
        if (!amount) return failure("advance needs a number of seconds, e.g. \"advance 0.5\"");
        // The limit is 365 * 24 * 3600 = 31536000 seconds.
        if (*amount > kLongestAdvance)
            return failure("advance takes at most " + std::to_string(static_cast<long long>(kLongestAdvance)) +
                           " seconds (a year), not \"" + std::string(argument) + "\"");
        result.kind = Kind::Advance;
        result.seconds = *amount;
        return command(result);
    }
    if (name == "tap") {
        if (argument.empty()) return failure("tap needs the text of a view, #TAG, @IMAGE, X,Y or link TEXT");
        // The checks run in order and the first that fits wins. "#abc" is no tag and falls through
        // to a text tap of "#abc". "@" alone is text, and "3,4" is always a point, so a view whose
        // text is "3,4" cannot be tapped by its text.
        if (argument.front() == '#') {
            if (const std::optional<int> tag = integer(argument.substr(1))) {
                result.kind = Kind::TapTag;
                result.number = *tag;
                return command(result);
            }
        }
        if (argument.front() == '@' && argument.size() > 1) {
            result.kind = Kind::TapImage;
            result.text = argument.substr(1);
            return command(result);
        }
        if (const std::optional<Point> at = pointOf(argument)) {
            result.kind = Kind::TapPoint;
            result.point = *at;
            return command(result);
        }
        // A bare "link" has nothing after it and is tapped as text.
        if (argument.starts_with("link ") && !trimmed(argument.substr(5)).empty()) {
            result.kind = Kind::TapLink;
            result.text = trimmed(argument.substr(5));
            return command(result);
        }
        result.kind = Kind::Tap;
        result.text = argument;
        return command(result);
    }
    if (name == "drag") {
        // The last two words are the distances; what comes before them names the view.
        std::string_view rest = argument;
        // Takes words from the end. In "drag Save button 0 -120", dy is -120, dx is 0 and the
        // target is "Save button". With a single word, dx is read from empty text and the command
        // is refused.
        auto takeLastWord = [&rest] {
            const std::size_t space = rest.find_last_of(" \t");
            const std::string_view word = space == std::string_view::npos ? rest : rest.substr(space + 1);
            rest = space == std::string_view::npos ? std::string_view() : trimmed(rest.substr(0, space));
            return word;
        };
        const std::optional<double> dy = finiteNumber(takeLastWord());
        const std::optional<double> dx = finiteNumber(takeLastWord());
        const std::string_view target = rest;
        if (!dx || !dy || target.empty())
            return failure("drag needs #TAG or the text of a view, then DX DY, e.g. \"drag #3 0 -120\"");
        result.point = Point{*dx, *dy};
        // A target such as "#top" that is no integer tag is dragged by its text instead.
        if (target.front() == '#') {
            if (const std::optional<int> tag = integer(target.substr(1))) {
                result.kind = Kind::DragTag;
                result.number = *tag;
                return command(result);
            }
        }
        result.kind = Kind::Drag;
        result.text = target;
        return command(result);
    }
    if (name == "pick") {
        // Only the exact word "cancel" backs out of the picker.
        if (argument == "cancel") {
            result.kind = Kind::CancelPick;
            return command(result);
        }
        if (!endsWith(argument, ".png")) return failure("pick needs a picture file ending in .png, or cancel");
        result.kind = Kind::Pick;
        result.text = argument;
        return command(result);
    }
    if (name == "type") {
        if (argument.empty()) return failure("type needs the text to type");
        result.kind = Kind::Type;
        result.text = argument;
        return command(result);
    }
    if (name == "swipe") {
        result.kind = Kind::Swipe;
        // Only the four lowercase words pass; "Left" is refused.
        if (argument == "left") result.direction = Direction::Left;
        else if (argument == "right") result.direction = Direction::Right;
        else if (argument == "up") result.direction = Direction::Up;
        else if (argument == "down") result.direction = Direction::Down;
        else return failure("swipe needs left, right, up or down");
        return command(result);
    }
    if (name == "alert") {
        const std::optional<int> index = integer(argument);
        // Only negative indexes are refused here.
        if (!index || *index < 0) return failure("alert needs a button index: 0, 1, ...");
        result.kind = Kind::Alert;
        result.number = *index;
        return command(result);
    }
    if (name == "open") {
        std::string_view rest = argument;
        auto takeWord = [&rest] {
            const std::size_t space = rest.find_first_of(" \t");
            const std::string_view word = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view() : trimmed(rest.substr(space));
            return word;
        };
        result.text = takeWord();
        // The byte is cast to unsigned char because isalnum is undefined for negative char values
        // other than EOF.
        const bool named = !result.text.empty() && std::all_of(result.text.begin(), result.text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (!named) return failure("open needs a screen's name, e.g. \"open CustSegmentViewController\"");
        result.inputs = Value::dictionary();
        // JSON is tried only when the rest begins with a brace or bracket. A bracket gives a list,
        // which the dictionary check then refuses.
        if (!rest.empty() && (rest.front() == '{' || rest.front() == '[')) {
            // Inputs that are not all texts (numbers, lists, records) come as one JSON object.
            result.inputs = Value::fromJson(rest);
            if (!result.inputs.isDictionary())
                return failure("open needs a screen's name, then its inputs as KEY=VALUE or one JSON object");
            // The JSON must be the whole rest: nothing after it is read as KEY=VALUE.
            rest = {};
        }
        while (!rest.empty()) {
            const std::string_view input = takeWord();
            // Splits at the first "=". In "open Foo id=7 name=a=b", id is the text "7" and name is
            // "a=b". "key=" stores an empty text, and "=x" is refused. Values are words, so they
            // cannot hold blanks.
            const std::size_t equals = input.find('=');
            if (equals == 0 || equals == std::string_view::npos)
                return failure("open takes inputs as KEY=VALUE, not \"" + std::string(input) + "\"");
            result.inputs.set(std::string(input.substr(0, equals)), std::string(input.substr(equals + 1)));
        }
        result.kind = Kind::Open;
        return command(result);
    }
    if (name == "snapshot") {
        if (!endsWith(argument, ".png")) return failure("snapshot needs a file name ending in .png");
        result.kind = Kind::Snapshot;
        result.text = argument;
        return command(result);
    }
    if (name == "dump" || name == "quit") {
        // "dump" and "quit" take no argument; anything after them fails the line.
        if (!argument.empty()) return failure(std::string(name) + " takes nothing after it");
        result.kind = name == "dump" ? Kind::Dump : Kind::Quit;
        return command(result);
    }
    return failure("unknown command \"" + std::string(name) +
                   "\" (commands: wait, advance, tap, type, swipe, drag, pick, alert, open, dump, snapshot, quit)");
}
