/*
 * Turns the arguments after the program name into CommandLineSettings and writes the usage text.
 * parse walks the list once. --help, -h and --log-input stand alone, and every other known option
 * takes the next argument as its value. That value is checked by one of the small parsers here
 * before it is stored. The first unknown option, missing value or bad value ends the walk with a
 * Parsed that holds only the message. An option given twice keeps its last value.
 */
#include "app/CommandLineSettings.h"

#include <charconv>
#include <cmath>

#include "platform/UsingPlatform.h"

namespace {

// Upper bound on each screen side, so "--screen 5000x100" is refused.
constexpr int kLargestScreenSide = 4096;

// Only a whole decimal int above 0 passes. Empty text, a trailing "12a", overflow and "-3" are
// refused, and from_chars does not take a leading "+" either.
std::optional<int> positiveInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

// Splits at the first lowercase 'x', so "375x667" gives 375 by 667. In "375x667x2" the height text
// "667x2" fails the whole-text check, and "375X667" has no separator at all.
std::optional<Size> parseScreenSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<int> width = positiveInteger(std::string_view(text).substr(0, x));
    const std::optional<int> height = positiveInteger(std::string_view(text).substr(x + 1));
    if (!width || !height || *width > kLargestScreenSide || *height > kLargestScreenSide) return std::nullopt;
    return Size{static_cast<double>(*width), static_cast<double>(*height)};
}

// from_chars can read "inf" and "nan", which isfinite refuses. Both bounds are inclusive, so "1"
// and "4" pass and "0.5" does not.
std::optional<double> parseScale(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < 1 || value > CommandLineSettings::kLargestScale) return std::nullopt;
    return value;
}

// An http or https URL with a host; a trailing "/" is dropped so that the fixed path joins cleanly.
std::optional<std::string> parseApiHost(std::string text) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (text.rfind(prefix, 0) != 0) continue;
        while (!text.empty() && text.back() == '/') text.pop_back();
        if (text.size() <= prefix.size()) return std::nullopt;
        if (text.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
        return text;
    }
    return std::nullopt;
}

}  // namespace

CommandLineSettings::Parsed CommandLineSettings::parse(const std::vector<std::string>& arguments) {
    CommandLineSettings settings;
    const auto failure = [](std::string message) { return Parsed{std::nullopt, std::move(message)}; };

    // The loop index also moves forward inside the body when an option consumes its value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Help does not end the walk: later options are still parsed, and a bad one still fails
        // the whole line.
        if (name == "--help" || name == "-h") {
            settings.help = true;
            continue;
        }
        if (name == "--log-input") {
            settings.logInput = true;
            continue;
        }
        // Checked before the value, so a misspelt option reports itself as unknown rather than as
        // missing a value.
        const bool known = name == "--api" || name == "--home" || name == "--screen" || name == "--location" ||
                           name == "--script" || name == "--scale";
        if (!known) return failure("unknown option \"" + name + "\"");
        // The next argument is taken as the value even when it starts with "--", so "--home --api"
        // makes "--api" the home.
        if (i + 1 >= arguments.size()) return failure(name + " needs a value");
        const std::string& value = arguments[++i];

        if (name == "--api") {
            settings.apiHost = parseApiHost(value);
            if (!settings.apiHost) return failure("--api needs an http:// or https:// URL, not \"" + value + "\"");
        } else if (name == "--home") {
            if (value.empty()) return failure("--home needs a folder");
            settings.home = value;
        } else if (name == "--screen") {
            settings.screenSize = parseScreenSize(value);
            if (!settings.screenSize)
                return failure("--screen needs WIDTHxHEIGHT in points, e.g. 375x667, not \"" + value + "\"");
        } else if (name == "--scale") {
            const std::optional<double> scale = parseScale(value);
            if (!scale) return failure("--scale needs a number from 1 to 4, not \"" + value + "\"");
            settings.scale = *scale;
        } else if (name == "--location") {
            if (value.empty()) return failure("--location needs a city name or \"fail\"");
            settings.location = value;
        } else {
            if (value.empty()) return failure("--script needs a file, or \"-\" for standard input");
            settings.script = value;
        }
    }
    return Parsed{settings, ""};
}

std::string CommandLineSettings::usage() {
    return "usage: quillora [--api URL] [--home DIR] [--screen WxH] [--scale N] [--log-input] [--location CITY|fail]\n"
           "                [--script FILE|-]\n"
           "  --api URL            the service's API host, http or https\n"
           "  --home DIR           the app home (default $XDG_DATA_HOME/quillora)\n"
           "  --screen WxH         the phone screen in points (default 320x568)\n"
           "  --scale N            window pixels per point, 1 to 4, lowered to fit the display\n"
           "                       (default: the largest that fits)\n"
           "  --log-input          the window writes each mouse and keyboard event to standard error\n"
           "  --location CITY      where the location stand-in finds the phone; \"fail\": it finds nothing\n"
           "  --script FILE        run driver commands from FILE (\"-\": standard input) on the manual clock;\n"
           "                       without it the app opens its window\n";
}
