#pragma once
// What a screen hears from a search bar. Every method has the phone's default.

#include <string>

#include "platform/text/TextRange.h"

namespace platform {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar& /*bar*/) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& /*bar*/) {}
    virtual bool searchBarShouldEndEditing(SearchBar& /*bar*/) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar& /*bar*/) {}
    // `range` is in UTF-16 units of the current text.
    virtual bool searchBarShouldChangeText(SearchBar& /*bar*/, TextRange /*range*/,
                                           const std::string& /*replacement*/) {
        return true;
    }
    virtual void searchBarTextDidChange(SearchBar& /*bar*/, const std::string& /*text*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar& /*bar*/) {}
    virtual void searchBarCancelButtonClicked(SearchBar& /*bar*/) {}
};

}  // namespace platform
