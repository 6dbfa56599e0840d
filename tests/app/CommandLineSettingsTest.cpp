// The executable's command line: what each setting becomes, and the clear refusal of anything else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLineSettings.h"

namespace {

// The result holds either the settings or, when they are absent, an error message.
CommandLineSettings::Parsed parse(const std::vector<std::string>& arguments) {
    return CommandLineSettings::parse(arguments);
}

TEST(CommandLineSettingsTest, ReadsEverySetting) {
    // Every option is given once; "-" as the script means standard input, and "--log-input" takes
    // no value.
    const auto parsed = parse({"--api", "http://127.0.0.1:8080/", "--home", "/tmp/q", "--screen", "375x667",
                               "--location", "杭州市", "--script", "-", "--scale", "1.5", "--log-input"});
    ASSERT_TRUE(parsed.settings) << parsed.error;
    const CommandLineSettings& settings = *parsed.settings;
    EXPECT_EQ(settings.apiHost, "http://127.0.0.1:8080") << "a trailing / would double the fixed path's";
    EXPECT_EQ(settings.home, "/tmp/q");
    // The screen is given as width x height, here Size{375, 667}.
    EXPECT_EQ(settings.screenSize, (Size{375, 667}));
    EXPECT_EQ(settings.location, "杭州市");
    EXPECT_FALSE(settings.locationFails());
    EXPECT_TRUE(settings.scriptFromStandardInput());
    EXPECT_EQ(settings.scale, 1.5);
    EXPECT_TRUE(settings.logInput);
    EXPECT_FALSE(settings.help);
}

TEST(CommandLineSettingsTest, NothingGivenLeavesEveryDefault) {
    const auto parsed = parse({});
    ASSERT_TRUE(parsed.settings);
    // Each optional setting stays empty and logInput stays false when no argument is given.
    EXPECT_FALSE(parsed.settings->apiHost || parsed.settings->home || parsed.settings->screenSize ||
                 parsed.settings->location || parsed.settings->script || parsed.settings->logInput);
    EXPECT_FALSE(parsed.settings->scale) << "the window takes the largest scale that fits";
}

TEST(CommandLineSettingsTest, LocationFailAndScriptFile) {
    // The location "fail" makes locationFails true; any script other than "-" is kept as a file
    // name.
    const auto parsed = parse({"--location", "fail", "--script", "demo.txt", "--api", "https://api.example.org"});
    ASSERT_TRUE(parsed.settings);
    EXPECT_TRUE(parsed.settings->locationFails());
    EXPECT_EQ(parsed.settings->script, "demo.txt");
    EXPECT_FALSE(parsed.settings->scriptFromStandardInput());
    EXPECT_EQ(parsed.settings->apiHost, "https://api.example.org");
}

TEST(CommandLineSettingsTest, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--port", "80"}, "unknown option \"--port\""},
        {{"api"}, "unknown option"},
        {{"--api"}, "--api needs a value"},
        {{"--api", "ftp://host"}, "http:// or https://"},
        {{"--api", "127.0.0.1:80"}, "http:// or https://"},
        {{"--api", "http://"}, "http:// or https://"},
        {{"--screen", "375"}, "--screen needs"},
        {{"--screen", "0x667"}, "--screen needs"},
        {{"--screen", "375x-1"}, "--screen needs"},
        {{"--screen", "375x667x2"}, "--screen needs"},
        {{"--screen", "99999x667"}, "--screen needs"},
        {{"--location", ""}, "--location needs"},
        {{"--script", ""}, "--script needs"},
        {{"--home", ""}, "--home needs"},
        {{"--scale", "0.5"}, "--scale needs a number from 1 to 4"},
        {{"--scale", "5"}, "--scale needs a number from 1 to 4"},
        {{"--scale", "2x"}, "--scale needs a number from 1 to 4"},
        {{"--scale", "nan"}, "--scale needs a number from 1 to 4"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.arguments);
        // The first argument names the failing case in the message.
        EXPECT_FALSE(parsed.settings) << c.arguments.front();
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

}  // namespace
