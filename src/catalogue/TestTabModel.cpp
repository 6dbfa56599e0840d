/*
 * Holds the parsed test types and the pager's state. loadViewWithData fills the list only while it
 * is empty, and clearView empties it, resets the page and bumps generation_. The page queries,
 * segment and pager moves, and request builders all check indexes against dataArray_.
 */
#include "catalogue/TestTabModel.h"

#include <cmath>

bool TestTabModel::loadViewWithData(const Value& data) {
    // A reply that arrives while types are loaded is ignored, so the built pages keep matching the
    // list.
    if (!dataArray_.empty()) return false;
    for (const Value types = data["test_type"]; const Value& type : types.items()) dataArray_.emplace_back(type);
    return !dataArray_.empty();
}

void TestTabModel::clearView() {
    dataArray_.clear();
    currenIndex_ = 0;
    ++generation_;
}

std::vector<std::string> TestTabModel::menuArray() const {
    std::vector<std::string> titles;
    for (const TestTypeModel& type : dataArray_) titles.push_back(type.n());
    return titles;
}

std::optional<TestTabModel::PageKind> TestTabModel::pageKind(std::size_t page) const {
    if (page >= dataArray_.size()) return std::nullopt;
    return dataArray_[page].has_category() ? PageKind::Category : PageKind::Intro;
}

Value TestTabModel::categories(std::size_t page) const {
    return pageKind(page) == PageKind::Category ? dataArray_[page].category() : Value::array();
}

bool TestTabModel::acceptsPicture(unsigned generation, std::size_t page) const {
    return generation == generation_ && pageKind(page) == PageKind::Intro;
}

bool TestTabModel::selectSegment(std::size_t index) {
    if (index >= dataArray_.size()) return false;
    currenIndex_ = index;
    return true;
}

std::optional<std::size_t> TestTabModel::pagerRestedAt(double offsetX, double pageWidth) {
    if (!(pageWidth > 0) || !(offsetX >= 0)) return std::nullopt;
    // The page is the truncated offset over the page width: 750.4 with 375-wide pages gives 2, and
    // 500 gives 1. A negative or NaN offset, or a width that is not positive, gives nothing.
    const double page = std::trunc(std::trunc(offsetX) / pageWidth);
    if (page >= static_cast<double>(dataArray_.size())) return std::nullopt;
    const auto index = static_cast<std::size_t>(page);
    // Resting on the current page returns nothing, so the segment is not set again.
    if (index == currenIndex_) return std::nullopt;
    currenIndex_ = index;
    return index;
}

std::optional<TestSuitRequest> TestTabModel::openCategory(std::size_t page, std::size_t row) const {
    // A non-category page gives an empty list, and forEntry rejects any element that is not a
    // dictionary.
    return TestSuitRequest::forEntry(categories(page)[row]);
}

std::optional<TestSuitRequest> TestTabModel::openType(std::size_t page) const {
    if (pageKind(page) != PageKind::Intro) return std::nullopt;
    return TestSuitRequest(dataArray_[page].key(), dataArray_[page].n());
}
