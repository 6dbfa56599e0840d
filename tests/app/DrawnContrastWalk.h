#pragma once
// The fixture of the tests that find, from the screens' own drawing, every text the walks of the
// scripted mode (docs/SCRIPTED.md) draw: the scripts run in this process against the sample service, on
// the manual clock, one launch of the executable each, and stop at each of their snapshots, where every
// text the painter draws is read with the ground under its glyphs (DrawnTexts). Each pair reads at 4.5:1
// or more, or is a pair of kFixed (ThemePairs.h) on that very ground; the table of the pairs found is
// printed lowest first, each with the screens and views it was found on. Web pages are drawn by the page
// engine in the window: their style's pairs are SampleThemeTest's. With QUILLORA_SNAPSHOT_DIR set, the
// pictures the grounds were read from are written there (contrast-SCREEN.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppLauncher.h"
#include "app/CommandLineSettings.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Window.h"
#include "tests/app/ScriptedSampleTest.h"
#include "tests/app/ThemePairs.h"
#include "tests/support/render/DrawnTexts.h"
#include "platform/UsingPlatform.h"

class DrawnContrastWalk : public ScriptedSampleTest {
protected:
    // How much of a text the table shows where it names a view, and how many views a row names.
    static constexpr std::size_t kShownLength = 14;
    static constexpr std::size_t kPlacesShown = 3;

    // One pair of colours found on the screens, with where.
    struct FoundPair {
        contrast::Rgb ink;
        contrast::Rgb ground;
        double ratio;
        std::vector<std::string> places;  // "screen: Kind "text""
    };

    // Runs `script` in the scripted mode, as one launch of the executable; where the script says
    // `snapshot NAME.png`, the screen's drawn texts are read instead.
    void walk(const std::string& script) {
        {
            CommandLineSettings settings;
            settings.apiHost = server.rootPath();
            settings.home = home.path();
            settings.script = "-";
            AppLauncher launcher(settings);
            ASSERT_FALSE(launcher.checkSettings());
            launcher.launch();
            ScreenDriver driver;
            std::ostringstream output;
            std::ostringstream errors;
            ScriptRunner runner(driver, output, errors);
            std::istringstream lines(script);
            std::string line;
            while (std::getline(lines, line)) {
                const ScriptCommand::Parsed parsed = ScriptCommand::parse(line);
                if (parsed.skipped()) continue;
                ASSERT_TRUE(parsed.command) << line << ": " << parsed.error;
                if (parsed.command->kind == ScriptCommand::Kind::Snapshot) {
                    const std::string& file = parsed.command->text;
                    look(file.substr(0, file.size() - 4), driver.window());
                    continue;
                }
                const DriverResult result = runner.execute(*parsed.command);
                ASSERT_TRUE(result) << line << ": " << result.message() << "\n" << driver.dump();
            }
        }
        environment.restartProcess();
    }

    void look(const std::string& screen, const std::shared_ptr<Window>& window) {
        ASSERT_TRUE(window) << screen;
        const DrawnScreen drawn = DrawnTexts::read(window);
        if (const char* folder = std::getenv("QUILLORA_SNAPSHOT_DIR"); folder && drawn.picture)
            AtomicFile::write(std::string(folder) + "/contrast-" + screen + ".png", drawn.picture->pngData());
        pages.insert(drawn.pages.begin(), drawn.pages.end());
        for (const std::string& kind : drawn.unreadKinds) unread.insert(screen + ": " + kind);
        for (const DrawnText& text : drawn.texts) {
            const std::string key = contrast::hex(text.ink) + contrast::hex(text.ground);
            FoundPair& pair = pairs.try_emplace(key, FoundPair{text.ink, text.ground, text.ratio(), {}}).first->second;
            std::string shown = text.text.substr(0, text.text.find('\n'));
            if (Utf16::length(shown) > kShownLength) shown = Utf16::substring(shown, 0, kShownLength) + "…";
            const std::string place = screen + ": " + text.kind + " \"" + shown + "\"";
            if (std::find(pair.places.begin(), pair.places.end(), place) == pair.places.end())
                pair.places.push_back(place);
        }
        ++screens;
    }

    // The row of kFixed drawn as `pair` (the nearest, where greys lie close), if any.
    const theme_pairs::Fixed* fixedRow(const FoundPair& pair) const {
        const theme_pairs::Fixed* nearest = nullptr;
        double nearestDistance = 0;
        for (const theme_pairs::Fixed& fixed : theme_pairs::kFixed) {
            const theme_pairs::Seen seen = theme_pairs::seen(fixed.pair, theme);
            if (!contrast::sameColour(seen.text, pair.ink) || !contrast::sameColour(seen.ground, pair.ground)) continue;
            const double distance =
                std::max(contrast::distance(seen.text, pair.ink), contrast::distance(seen.ground, pair.ground));
            if (!nearest || distance < nearestDistance) {
                nearest = &fixed;
                nearestDistance = distance;
            }
        }
        return nearest;
    }

    // Prints the table of the pairs found, lowest first, and holds each to 4.5:1 or to a row of kFixed.
    void holdEveryPair() {
        std::vector<const FoundPair*> rows;
        for (const auto& [key, pair] : pairs) rows.push_back(&pair);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const FoundPair* a, const FoundPair* b) { return a->ratio < b->ratio; });
        std::printf("%zu pairs of text and ground on %d screens, lowest first:\n", rows.size(), screens);
        for (const FoundPair* pair : rows) {
            const theme_pairs::Fixed* fixed = pair->ratio < contrast::kReads ? fixedRow(*pair) : nullptr;
            std::string where;
            for (std::size_t i = 0; i < pair->places.size() && i < kPlacesShown; ++i)
                where += (i ? "; " : "") + pair->places[i];
            if (pair->places.size() > kPlacesShown)
                where += "; and " + std::to_string(pair->places.size() - kPlacesShown) + " more";
            std::printf("%6.2f:1  %s on %s  %s%s\n", pair->ratio, contrast::hex(pair->ink).c_str(),
                        contrast::hex(pair->ground).c_str(),
                        fixed ? (std::string("[fixed: ") + fixed->fixedBy + "] ").c_str() : "", where.c_str());
            EXPECT_TRUE(pair->ratio >= contrast::kReads || fixed)
                << contrast::hex(pair->ink) << " on " << contrast::hex(pair->ground) << " reads at " << pair->ratio
                << ":1 and is no pair of kFixed: " << where;
        }
        for (const std::string& page : pages)
            std::printf("  a web page, drawn with its own style in the window: %s\n", page.c_str());
        for (const std::string& kind : unread) ADD_FAILURE() << "text of a kind the reader cannot place: " << kind;
    }

    Value theme = store.commonInfo({})["style"]["color"];
    std::map<std::string, FoundPair> pairs;
    std::set<std::string> unread;
    std::set<std::string> pages;
    int screens = 0;
};
