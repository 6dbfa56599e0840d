#pragma once

// What the tests of the analysis pager and its modes read off a pager: the counter's text and the pages
// built so far.

#include <string>
#include <vector>

#include "platform/text/AttributedString.h"
#include "platform/ui/Label.h"
#include "review/AnalysisPager.h"
#include "platform/UsingPlatform.h"

inline std::string counter(const AnalysisPager& pager) {
    const auto* text = pager.showNumlab()->attributedText();
    return text ? text->text() : std::string();
}

inline std::vector<std::size_t> builtPages(const AnalysisPager& pager) {
    std::vector<std::size_t> built;
    for (std::size_t page = 0; page < pager.paging().pageCount(); ++page)
        if (pager.paging().isBuilt(page)) built.push_back(page);
    return built;
}
