/*
 * Splits the common information's city lists into sections once, in the constructor. full_ holds
 * the hot section (if any) followed by one section per pinyin letter. unlettered_ keeps the cities
 * without pinyin. search fills results_ from the letter sections and unlettered_, and sections()
 * switches between the two lists on searching_. All table-section lookups shift by one, because
 * table section 0 is the current-city row, which has no entry here.
 */
#include "account/CityListModel.h"

#include <glib.h>

#include <algorithm>

#include "platform/text/TextSearch.h"
#include "platform/text/Utf16.h"
#include "platform/UsingPlatform.h"

namespace {

// Keeps the dictionary items in the server's order and drops every other item.
std::vector<Value> dictionariesOf(const Value& list) {
    std::vector<Value> out;
    for (const Value& item : list.items())
        if (item.isDictionary()) out.push_back(item);
    return out;
}

// The first character of the city's pinyin, upper-cased; empty when it has no pinyin.
std::string letterOf(const Value& city) {
    // A blank py gives no letter, which puts the city in unlettered_. Otherwise the first
    // character is upper-cased with GLib, so "beijing" gives "B".
    const Value py = city["py"];
    if (py.isBlank()) return {};
    const std::string text = py.text();
    std::size_t pos = 0;
    const char32_t first = Utf16::decode(text, pos);
    std::string letter;
    Utf16::appendUtf8(letter, static_cast<char32_t>(g_unichar_toupper(static_cast<gunichar>(first))));
    return letter;
}

bool searchResult(const Value& value, std::string_view text) {
    // A blank field or a blank search text never matches. This keeps an all-space query from
    // listing every city.
    return !value.isBlank() && !Value(text).isBlank() && TextSearch::contains(value.text(), text);
}

}  // namespace

CityListModel::CityListModel(const Value& citys)
    : all_(dictionariesOf(citys["allcity"])), hot_(dictionariesOf(citys["hotcity"])) {
    // Letters are gathered without duplicates in first-seen order and then sorted. A city with no
    // letter is set aside, not given a section.
    std::vector<std::string> letters;
    for (const Value& city : all_) {
        const std::string letter = letterOf(city);
        if (letter.empty()) {
            unlettered_.push_back(city);
        } else if (std::find(letters.begin(), letters.end(), letter) == letters.end()) {
            letters.push_back(letter);
        }
    }
    std::sort(letters.begin(), letters.end());  // byte order of UTF-8 is character-code order

    // The hot section exists only when there are hot cities. It comes first, so its table section
    // is 1.
    if (!hot_.empty()) full_.push_back({CityListSection::Kind::Hot, kSectionSymbol, hot_});
    for (const std::string& letter : letters) {
        CityListSection section{CityListSection::Kind::Letter, letter, {}};
        // Each letter section rescans all_, so its cities keep the server's order. letterOf runs
        // once per city for every letter.
        for (const Value& city : all_)
            if (letterOf(city) == letter) section.cities.push_back(city);
        full_.push_back(std::move(section));
    }
}

void CityListModel::search(std::string_view text) {
    // Results are cleared before any early return, so an emptied search text never leaves stale
    // matches on display.
    searching_ = !text.empty();
    results_.clear();
    if (!searching_) return;
    for (const CityListSection& section : full_) {
        // The hot grid is left out of search; a hot city can still match through its letter
        // section.
        if (section.kind != CityListSection::Kind::Letter) continue;
        CityListSection found{section.kind, section.title, {}};
        for (const Value& city : section.cities)
            if (matches(city, text)) found.cities.push_back(city);
        if (!found.cities.empty()) results_.push_back(std::move(found));
    }
    // Matching cities without pinyin are collected into a final "#" section, which appears only
    // when something matched.
    CityListSection others{CityListSection::Kind::Unlettered, kSectionSymbol, {}};
    for (const Value& city : unlettered_)
        if (matches(city, text)) others.cities.push_back(city);
    if (!others.cities.empty()) results_.push_back(std::move(others));
}

const CityListSection* CityListModel::section(std::size_t tableSection) const {
    // Table section s maps to sections()[s - 1]. With five sections shown, 1 to 5 are valid, while
    // 0 and 6 give nullptr.
    if (tableSection == 0 || tableSection > sections().size()) return nullptr;
    return &sections()[tableSection - 1];
}

std::size_t CityListModel::rowCount(std::size_t tableSection) const {
    if (tableSection == 0) return 1;
    const CityListSection* shown = section(tableSection);
    if (!shown) return 0;
    // The hot section is a single row holding the whole button grid. Every other section has one
    // row per city.
    return shown->kind == CityListSection::Kind::Hot ? 1 : shown->cities.size();
}

double CityListModel::rowHeight(std::size_t tableSection) const {
    const CityListSection* shown = section(tableSection);
    if (shown && shown->kind == CityListSection::Kind::Hot) return hotGridHeight(shown->cities.size());
    return kRowHeight;
}

std::string CityListModel::headerTitle(std::size_t tableSection) const {
    if (tableSection == 0) return kCurrentCityTitle;
    const CityListSection* shown = section(tableSection);
    if (!shown) return {};
    return shown->kind == CityListSection::Kind::Hot ? kHotCitiesTitle : shown->title;
}

std::optional<Value> CityListModel::cityAt(std::size_t tableSection, std::size_t row) const {
    const CityListSection* shown = section(tableSection);
    // The hot grid's row has no single city, so it yields nothing, as do rows out of range.
    if (!shown || shown->kind == CityListSection::Kind::Hot || row >= shown->cities.size()) return std::nullopt;
    return shown->cities[row];
}

std::optional<Value> CityListModel::hotCityAt(std::size_t position) const {
    if (position >= hot_.size()) return std::nullopt;
    return hot_[position];
}

std::vector<std::string> CityListModel::indexTitles() const {
    std::vector<std::string> titles;
    for (const CityListSection& shown : sections())
        titles.push_back(shown.kind == CityListSection::Kind::Hot ? kHotIndexTitle : shown.title);
    return titles;
}

std::optional<std::size_t> CityListModel::tableSectionForIndex(std::size_t position) const {
    // Index entry p is table section p + 1, because the index has no entry for the current-city
    // section.
    if (position >= sections().size()) return std::nullopt;
    return position + 1;
}

std::optional<Value> CityListModel::cityNamed(std::string_view name) const {
    for (const Value& city : all_)
        if (city["n"].exists() && city["n"].serverText() == name) return city;
    return std::nullopt;
}

double CityListModel::hotGridHeight(std::size_t hotCount) {
    // A ceiling division: 7 cities make 3 rows, giving 44 * 3 + 20 = 152. No cities gives just the
    // 20-point margin.
    const std::size_t rows = (hotCount + kHotColumns - 1) / kHotColumns;
    return kRowHeight * static_cast<double>(rows) + 20;
}

bool CityListModel::matches(const Value& city, std::string_view text) {
    // Checks pinyin first, then sz, then the name; any one match is enough.
    return searchResult(city["py"], text) || searchResult(city["sz"], text) || searchResult(city["n"], text);
}

CityListModel::CityMark CityListModel::markOf(const Value& city, const Value& chooseLocation,
                                              const Value& currenLocation, bool locationSuccess) {
    const Value name = city["n"];
    // A city without a name is always Plain, even when the chosen city's text is also empty.
    if (name.isBlank()) return CityMark::Plain;
    if (name.text() == chooseLocation.text()) return CityMark::Chosen;
    // The located city is marked only while the last location fix succeeded.
    if (locationSuccess && name.text() == currenLocation.text()) return CityMark::Located;
    return CityMark::Plain;
}
