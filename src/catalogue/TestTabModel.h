#pragma once
// The tests tab without views: the test types of the last `get_test_baseinfo` reply, the pages and
// segment titles built from them, the page shown, and what a category row or an intro page's start
// button sends.
//
// Types are asked for until a reply holds at least one; loaded types stay until "updatesub" (clearView).
// A reply with an empty or missing `test_type` builds nothing, so the next appearance asks again. A reply
// that arrives while pages are built (two requests in flight) changes nothing: the pages, segments and
// button tags stay with the list they were built from.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/TestSuitRequest.h"
#include "catalogue/TestTypeModel.h"

class TestTabModel {
public:
    enum class PageKind { Category, Intro };

    // No types are loaded: the tab asks for them when it appears.
    bool needsLoad() const { return dataArray_.empty(); }
    // The `data` of a successful reply; true when it built the pages.
    bool loadViewWithData(const Value& data);
    // "updatesub": the types go, the first page is shown, and pictures asked for earlier belong to nothing.
    void clearView();

    const std::vector<TestTypeModel>& dataArray() const { return dataArray_; }
    std::size_t pageCount() const { return dataArray_.size(); }
    // The segment titles: the types' names in order.
    std::vector<std::string> menuArray() const;
    // Nothing out of range.
    std::optional<PageKind> pageKind(std::size_t page) const;
    // The rows of a category page; an empty list for any other page.
    Value categories(std::size_t page) const;

    // Pages of one build share its generation; a picture that arrives for an older one adds nothing.
    unsigned generation() const { return generation_; }
    bool acceptsPicture(unsigned generation, std::size_t page) const;

    // The page shown, kept in step with the segment.
    std::size_t currenIndex() const { return currenIndex_; }
    // A segment was selected: the pager scrolls to that page. False out of range.
    bool selectSegment(std::size_t index);
    // The pager came to rest at `offsetX` with pages `pageWidth` wide: the page to select in the segment,
    // when it is another one than the current and one the tab has.
    std::optional<std::size_t> pagerRestedAt(double offsetX, double pageWidth);

    // What a category row sends; nothing for a row or page the tab does not have.
    std::optional<TestSuitRequest> openCategory(std::size_t page, std::size_t row) const;
    // What an intro page's start button sends; nothing for a page that is not an intro page.
    std::optional<TestSuitRequest> openType(std::size_t page) const;

private:
    std::vector<TestTypeModel> dataArray_;
    std::size_t currenIndex_ = 0;
    unsigned generation_ = 0;
};
