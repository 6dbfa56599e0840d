// The exam-city list: sections, index, hot grid, search, and the current-city row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/CityListModel.h"
#include "account/CurrentCityRow.h"

namespace {

// Builds one city entry: `names` and the tests read "n" as the shown name and compare "k" as its
// key; the tests group entries into letter sections by "py", and search also matches "sz" (as "SZ"
// finds 深圳 and "xy" finds 襄阳).
Value city(const char* n, const char* k, Value py, const char* sz) {
    return Value::dictionary({{"n", n}, {"k", k}, {"py", std::move(py)}, {"sz", sz}});
}

// The model takes the full list under "allcity" and the hot list under "hotcity"; the hot list is
// passed as given, so the tests control its order.
Value citys(std::vector<Value> all, std::vector<Value> hot) {
    return Value::dictionary({{"allcity", Value::array(std::move(all))}, {"hotcity", Value::array(std::move(hot))}});
}

// 北京 (b), 包头 (B), 上海, 深圳, 成都, and 襄阳 without pinyin.
std::vector<Value> sampleCities() {
    // Expected letter groups: B holds 北京 and 包头 (a capital "Baotou" still lands in B), C holds 成都,
    // S holds 上海 and 深圳; 襄阳 has an empty "py" and lands in no letter section.
    return {
        city("北京", "110100", "beijing", "bj"),  city("上海", "310100", "shanghai", "sh"),
        city("包头", "150200", "Baotou", "bt"),   city("成都", "510100", "chengdu", "cd"),
        city("深圳", "440300", "shenzhen", "sz"), city("襄阳", "420600", "", "xy"),
    };
}

// Section 0, the current-city section, is included, so every expected title list starts with
// "当前城市".
std::vector<std::string> titles(const CityListModel& model) {
    std::vector<std::string> out;
    for (std::size_t s = 0; s < model.tableSectionCount(); ++s) out.push_back(model.headerTitle(s));
    return out;
}

// A null section gives an empty list, so a section past the end compares as no cities instead of
// crashing.
std::vector<std::string> names(const CityListSection* section) {
    std::vector<std::string> out;
    if (section)
        for (const Value& c : section->cities) out.push_back(c["n"].text());
    return out;
}

using Names = std::vector<std::string>;

// Hot list {上海, 北京} with all six cities: table sections are 0 current city, 1 hot grid, 2 B, 3 C,
// 4 S. The grid is one row 64 high whatever its count, while letter rows are 44 high. cityAt(2, 1)
// is the second city of B, 包头, key 150200. Only letter rows are cities, so (1, 0), a row past the
// end and a section past the end all give no value.
TEST(CityListModel, SectionsFollowTheCurrentCityWithHotCitiesFirstAndLettersInOrder) {
    const auto all = sampleCities();
    CityListModel model(citys(all, {all[1], all[0]}));

    EXPECT_EQ(titles(model), (Names{"当前城市", "热门城市", "B", "C", "S"}));
    EXPECT_EQ(model.rowCount(0), 1u);
    EXPECT_EQ(model.rowCount(1), 1u) << "the hot cities are one grid row";
    EXPECT_EQ(names(model.section(1)), (Names{"上海", "北京"})) << "hot cities in the server's order";
    EXPECT_EQ(names(model.section(2)), (Names{"北京", "包头"})) << "\"beijing\" and \"Baotou\" share B";
    EXPECT_EQ(names(model.section(4)), (Names{"上海", "深圳"}));
    EXPECT_EQ(model.rowCount(4), 2u);
    EXPECT_EQ(model.rowHeight(4), 44);
    EXPECT_EQ(model.rowHeight(1), 64);
    EXPECT_EQ(model.cityAt(2, 1).value()["k"], Value("150200"));
    EXPECT_FALSE(model.cityAt(1, 0).has_value()) << "the grid row is not a city row";
    EXPECT_FALSE(model.cityAt(2, 2).has_value());
    EXPECT_FALSE(model.cityAt(9, 0).has_value());
    EXPECT_EQ(model.hotCityAt(1).value()["n"], Value("北京"));
    EXPECT_FALSE(model.hotCityAt(2).has_value());

    // The index names the hot section "热门" and maps each entry by its position.
    EXPECT_EQ(model.indexTitles(), (Names{"热门", "B", "C", "S"}));
    // The index has no entry for the current city, so index i names table section i + 1: index 0
    // "热门" is section 1, index 3 "S" is section 4, and index 4 is past the end.
    EXPECT_EQ(model.tableSectionForIndex(0), 1u);
    EXPECT_EQ(model.tableSectionForIndex(3), 4u);
    EXPECT_FALSE(model.tableSectionForIndex(4).has_value());
}

TEST(CityListModel, WithoutHotCitiesTheLettersFollowTheCurrentCity) {
    const auto all = sampleCities();
    // Each of these hot values gives no hot section: missing, a string, an empty array, or an
    // array holding a number. The letters then start at section 1, and index 0 maps there.
    for (const Value& hot : {Value(), Value("none"), Value::array(), Value::array({Value(7)})}) {
        SCOPED_TRACE(hot.toJson());
        Value data = citys(all, {});
        data.set("hotcity", hot);
        CityListModel model(data);
        EXPECT_FALSE(model.hasHotCities());
        EXPECT_EQ(titles(model), (Names{"当前城市", "B", "C", "S"}));
        EXPECT_EQ(model.indexTitles(), (Names{"B", "C", "S"}));
        EXPECT_EQ(model.tableSectionForIndex(0), 1u);
    }
    // Even with no "allcity" at all, the current-city section is still there.
    CityListModel empty(Value::dictionary());
    EXPECT_EQ(titles(empty), (Names{"当前城市"}));
}

TEST(CityListModel, ACityWithoutPinyinHasNoLetterButIsFoundBySearch) {
    auto all = sampleCities();
    // Lhasa has no "py" key at all, and the last entry is blank in every field; neither may appear
    // in a letter section or break the model.
    all.push_back(city("拉萨", "540100", Value(), "ls"));
    all.push_back(city("", "", "", ""));
    CityListModel model(citys(all, {}));
    for (std::size_t s = 1; s < model.tableSectionCount(); ++s) {
        for (const std::string& name : names(model.section(s))) {
            EXPECT_NE(name, "襄阳");
            EXPECT_NE(name, "拉萨");
        }
    }
    // During a search a city with no letter is still found through "sz" ("xy") or its name ("拉").
    // With only one result group, the table is section 0 plus a group titled "#".
    model.search("xy");
    ASSERT_EQ(model.tableSectionCount(), 2u);
    EXPECT_EQ(model.headerTitle(1), "#");
    EXPECT_EQ(names(model.section(1)), (Names{"襄阳"}));
    EXPECT_EQ(model.cityAt(1, 0).value()["k"], Value("420600"));
    model.search("拉");
    EXPECT_EQ(names(model.section(1)), (Names{"拉萨"}));
    EXPECT_EQ(model.cityNamed("拉萨").value()["k"], Value("540100"));
}

// Case list: "BAO" matches "Baotou" regardless of case; the accented text matches "shanghai"; "h"
// finds 成都, 上海 and 深圳, so a match need not start at the first letter. Results stay grouped under
// their letters in order (C before S). " " and "qq" leave only the current-city section.
TEST(CityListModel, SearchMatchesPinyinInitialsAndNamesIgnoringCaseAndAccents) {
    const auto all = sampleCities();
    CityListModel model(citys(all, {all[1]}));
    struct Case {
        const char* text;
        Names titles;
        Names cities;  // of every result section, in order
    };
    const Case cases[] = {
        {"bei", {"当前城市", "B"}, {"北京"}},
        {"BAO", {"当前城市", "B"}, {"包头"}},
        {"sh", {"当前城市", "S"}, {"上海", "深圳"}},  // pinyin of both; 深圳's sz is "sz"
        {"SZ", {"当前城市", "S"}, {"深圳"}},
        {"c", {"当前城市", "C"}, {"成都"}},
        {"北", {"当前城市", "B"}, {"北京"}},
        {"\xC5\xA1h\xC3\xA0ngh\xC7\x8Ei", {"当前城市", "S"}, {"上海"}},  // šhànghǎi
        {"h", {"当前城市", "C", "S"}, {"成都", "上海", "深圳"}},
        {"qq", {"当前城市"}, {}},
        {" ", {"当前城市"}, {}},
    };
    // Searches run one after another on one model, each replacing the previous result; isSearching
    // stays true even when nothing matches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        model.search(c.text);
        EXPECT_TRUE(model.isSearching());
        EXPECT_EQ(titles(model), c.titles);
        Names found;
        for (std::size_t s = 1; s < model.tableSectionCount(); ++s)
            for (const std::string& name : names(model.section(s))) found.push_back(name);
        EXPECT_EQ(found, c.cities);
        for (std::size_t s = 1; s < model.tableSectionCount(); ++s)
            EXPECT_NE(model.section(s)->kind, CityListSection::Kind::Hot) << "a search result has no hot section";
    }

    // An empty search text ends searching and brings back the hot section and the "热门" index
    // entry.
    model.search("");
    EXPECT_FALSE(model.isSearching());
    EXPECT_EQ(titles(model), (Names{"当前城市", "热门城市", "B", "C", "S"}));
    EXPECT_EQ(model.indexTitles(), (Names{"热门", "B", "C", "S"}));
}

// The grid holds three cities per row: 1 to 3 cities give 64, and each further row adds 44. So 4
// cities (two rows) give 108, and 7 cities (three rows) give 64 + 2 × 44 = 152.
TEST(CityListModel, HotGridHeightGrowsByRowsOfThree) {
    EXPECT_EQ(CityListModel::hotGridHeight(1), 64);
    EXPECT_EQ(CityListModel::hotGridHeight(3), 64);
    EXPECT_EQ(CityListModel::hotGridHeight(4), 108);
    EXPECT_EQ(CityListModel::hotGridHeight(7), 152);

    // Seven identical hot entries still count as seven, giving three grid rows, so the hot list is
    // not deduplicated.
    std::vector<Value> hot;
    for (int i = 0; i < 7; ++i) hot.push_back(city("北京", "110100", "beijing", "bj"));
    EXPECT_EQ(CityListModel(citys(sampleCities(), hot)).rowHeight(1), 152);
}

// markOf takes the city, the chosen name, the located name and whether the fix succeeded. A city
// equal to both names is Chosen, since Chosen is checked first. A located match without a
// successful fix, or with an empty chosen name and a different located city, is Plain.
TEST(CityListModel, RowsMarkTheChosenCityBeforeTheLocatedOne) {
    const Value beijing = city("北京", "110100", "beijing", "bj");
    using Mark = CityListModel::CityMark;
    EXPECT_EQ(CityListModel::markOf(beijing, Value("北京"), Value("北京"), true), Mark::Chosen);
    EXPECT_EQ(CityListModel::markOf(beijing, Value("上海"), Value("北京"), true), Mark::Located);
    EXPECT_EQ(CityListModel::markOf(beijing, Value("上海"), Value("北京"), false), Mark::Plain)
        << "a city is located only after a successful fix";
    EXPECT_EQ(CityListModel::markOf(beijing, Value(""), Value("上海"), true), Mark::Plain);
}

// Located: an empty status with the flag true shows the city followed by " GPS定位". It gets a
// checkmark only when the last argument names the same city (上海 versus 北京 gives none). With the
// flag false, the two status texts give Locating or Failed. Only Failed adds the retry detail,
// which fullText appends to the text.
TEST(CurrentCityRow, ShowsTheLocatedCityTheFixUnderWayOrTheFailureWithItsRetry) {
    using State = CurrentCityRow::State;
    const CurrentCityRow located = CurrentCityRow::make(Value("上海"), Value(""), true, Value("上海"));
    EXPECT_EQ(located.state, State::Located);
    EXPECT_EQ(located.fullText(), "上海 GPS定位");
    EXPECT_TRUE(located.checkmark);
    EXPECT_FALSE(CurrentCityRow::make(Value("上海"), Value(""), true, Value("北京")).checkmark);

    const CurrentCityRow locating = CurrentCityRow::make(Value("北京"), Value("正在定位..."), false, Value());
    EXPECT_EQ(locating.state, State::Locating);
    EXPECT_EQ(locating.fullText(), "正在定位...");
    EXPECT_FALSE(locating.checkmark);

    const CurrentCityRow failed = CurrentCityRow::make(Value("北京"), Value("定位失败"), false, Value("北京"));
    EXPECT_EQ(failed.state, State::Failed);
    EXPECT_EQ(failed.text, "定位失败");
    EXPECT_EQ(failed.detail, "  点击重试");
    EXPECT_EQ(failed.fullText(), "定位失败  点击重试");
    EXPECT_FALSE(failed.checkmark);
}

}  // namespace
