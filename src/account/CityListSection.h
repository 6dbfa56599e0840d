#pragma once
// One section of the exam-city list below the current city: the hot-city grid, the cities of one
// initial letter, or (in search results only) the matching cities that have no pinyin.

#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct CityListSection {
    enum class Kind { Hot, Letter, Unlettered };

    Kind kind = Kind::Letter;
    // "#" for the hot cities and for the cities without a letter; otherwise the letter.
    std::string title;
    // City dictionaries {n, k, py, sz}, in the server's order.
    std::vector<Value> cities;
};
