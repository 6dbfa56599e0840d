#pragma once
// The sample content, written for this stand-in: a few exam cities with pinyin, two open exams and one
// closed ("即将推出") with their subjects and knowledge points, the theme's 35 colours, icons, hint texts, intro templates and
// the user base information's pages. Seeded once, into an empty database; the theme alone is brought up
// to date in an older one, for no client can change it.

#include <string>

class SampleDatabase;

class SampleContent {
public:
    // True when the database already holds content (nothing is changed then).
    static bool isSeeded(SampleDatabase& db);
    // Inserts everything, with `version` as the first version of the common content and the templates.
    static void seed(SampleDatabase& db, const std::string& version);
    // Gives every slot of the theme the colour seeded now where it holds another (one seeded by an older
    // version); true when it changed any.
    static bool refreshTheme(SampleDatabase& db);
};
