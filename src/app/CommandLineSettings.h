#pragma once
// The executable's settings, from its command line:
//   --api URL          the service's API host (http or https); the common information is fetched from
//                      URL + "/2.0/get_commoninfo/v4"
//   --home DIR         the app home (configuration files, user defaults, keychain)
//   --screen WxH       the phone screen in points, e.g. 375x667
//   --scale N          the window's pixels per point (1 to 4, e.g. 1.5), lowered when the window would not
//                      fit the display; without it, the largest that fits; the display's own scale on top
//   --log-input        the window writes each mouse and keyboard event it receives to standard error
//   --location CITY    the location stand-in finds CITY; "--location fail" makes every fix fail
//   --script FILE      scripted mode: driver commands from FILE ("-": standard input), manual clock
//   --help

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

struct CommandLineSettings {
    static constexpr const char* kLocationFails = "fail";
    static constexpr double kLargestScale = 4;

    std::optional<std::string> apiHost;
    std::optional<std::string> home;
    std::optional<Size> screenSize;
    std::optional<std::string> location;  // a city name, or kLocationFails
    std::optional<std::string> script;    // a file, or "-" for standard input
    std::optional<double> scale;          // none: the largest that fits the display
    bool logInput = false;
    bool help = false;

    bool locationFails() const { return location == kLocationFails; }
    bool scriptFromStandardInput() const { return script == "-"; }

    struct Parsed;
    // The arguments after the program name.
    static Parsed parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

struct CommandLineSettings::Parsed {
    std::optional<CommandLineSettings> settings;
    std::string error;  // what is wrong, when settings is empty
};
