#pragma once
// Whether the bottom bar of a question screen hides on each of its pages: a material's divider hides it
// and shows it again, and the page keeps what its divider left when the user pages away and back. A page
// never visited shows the bar; a new set of pages (the next group) starts with every bar shown.
#include <cstddef>
#include <map>

class BottomBarStates {
public:
    // A new set of `pageCount` pages, every bar shown.
    void reset(std::size_t pageCount);
    bool isHidden(std::size_t page) const;
    // Ignored for a page outside the set.
    void set(std::size_t page, bool hidden);

private:
    std::size_t pageCount_ = 0;
    std::map<std::size_t, bool> hidden_;
};
