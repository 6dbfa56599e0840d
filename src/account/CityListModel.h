#pragma once
// The exam-city list shared by the city pickers and the city change: the current-city section, the
// hot-city grid ("#", indexed as "热门") and one section per initial letter of the cities' pinyin,
// letters in character-code order; and the search over pinyin, initials and name that replaces the
// hot and letter sections with the matching cities while it runs.
//
// Table sections: 0 is the current city (one row); section s >= 1 shows sections()[s - 1]. A city
// without pinyin has no letter section; it is found by search only, in a last section "#".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/CityListSection.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class CityListModel {
public:
    static constexpr const char* kCurrentCityTitle = "当前城市";
    static constexpr const char* kHotCitiesTitle = "热门城市";
    static constexpr const char* kHotIndexTitle = "热门";
    static constexpr const char* kSectionSymbol = "#";
    static constexpr double kRowHeight = 44;
    static constexpr std::size_t kHotColumns = 3;

    // How a city row is marked: the chosen city (checkmark), else the located city, else plain.
    enum class CityMark { Chosen, Located, Plain };

    // `citys`: the common information's {allcity, hotcity}. Entries that are not dictionaries are left out.
    explicit CityListModel(const Value& citys);

    // Shows the cities matching `text`; an empty text shows the full lists again.
    void search(std::string_view text);
    bool isSearching() const { return searching_; }

    // The sections on display after the current city.
    const std::vector<CityListSection>& sections() const { return searching_ ? results_ : full_; }
    bool hasHotCities() const { return !hot_.empty(); }
    const std::vector<Value>& hotCities() const { return hot_; }

    std::size_t tableSectionCount() const { return sections().size() + 1; }
    // Nothing for the current-city section or a section out of range.
    const CityListSection* section(std::size_t tableSection) const;
    std::size_t rowCount(std::size_t tableSection) const;
    double rowHeight(std::size_t tableSection) const;
    std::string headerTitle(std::size_t tableSection) const;
    // The city of a row of a letter (or search result) section; nothing for the other rows.
    std::optional<Value> cityAt(std::size_t tableSection, std::size_t row) const;
    // The hot city of a grid button (its tag is the list position).
    std::optional<Value> hotCityAt(std::size_t position) const;

    // The index beside the table: the displayed titles, the hot section's as "热门".
    std::vector<std::string> indexTitles() const;
    // The table section an index entry shows, by its position in the index.
    std::optional<std::size_t> tableSectionForIndex(std::size_t position) const;

    // The first city of the full list with the name `name`.
    std::optional<Value> cityNamed(std::string_view name) const;

    // Height of the hot-city grid row: rows of three buttons, 44 apart, and a margin of 20.
    static double hotGridHeight(std::size_t hotCount);
    // True when the text occurs, ignoring case and diacritics, in the city's `py`, `sz` or `n`.
    static bool matches(const Value& city, std::string_view text);
    static CityMark markOf(const Value& city, const Value& chooseLocation, const Value& currenLocation,
                           bool locationSuccess);

private:
    std::vector<Value> all_;
    std::vector<Value> hot_;
    std::vector<CityListSection> full_;
    std::vector<Value> unlettered_;
    std::vector<CityListSection> results_;
    bool searching_ = false;
};
