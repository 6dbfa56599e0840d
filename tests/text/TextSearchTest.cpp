// Containment that ignores case and diacritics (GLib case folding and decomposition).

#include <gtest/gtest.h>

#include "platform/text/TextSearch.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(TextSearch, ContainmentIgnoresCaseAndDiacritics) {
    struct Case {
        const char* value;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"beijing", "BEI", true},
        {"Beijing", "jing", true},
        {"B\xC3\xA8ij\xC4\xABng", "beijing", true},  // Bèijīng, precomposed
        {"beijing", "B\xC3\xA8I", true},             // a diacritic in the search text
        {"Be\xCC\x80ijing", "bei", true},            // a combining grave accent
        {"Stra\xC3\x9F"
         "e",
         "STRASSE", true},                                    // ß folds to ss
        {"\xE5\x8C\x97\xE4\xBA\xAC", "\xE4\xBA\xAC", true},   // 北京 holds 京
        {"\xE5\x8C\x97\xE4\xBA\xAC", "\xE5\x8D\x97", false},  // 北京 does not hold 南
        {"shanghai", "bei", false},
        {"bj", "bjs", false},
        {"", "b", false},
        {"anything", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextSearch::contains(c.value, c.text), c.found) << c.value << " / " << c.text;
    }
}

TEST(TextSearch, InvalidBytesAreReplacedNotACrash) {
    const std::string broken = std::string("bei\xFF", 4) + std::string(1, '\0') + "jing";
    EXPECT_TRUE(TextSearch::contains(broken, "BEI"));
    EXPECT_TRUE(TextSearch::contains(broken, "JING"));
    EXPECT_FALSE(TextSearch::contains(broken, "beijing"));
    EXPECT_EQ(TextSearch::folded("\xC3"), "\xEF\xBF\xBD") << "a cut-off sequence reads as U+FFFD";
}

}  // namespace
