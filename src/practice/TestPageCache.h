#pragma once
// Which pages of a timed test are built (`finishIndexArray`). Pages are built when the test comes near
// them; plain question pages more than one page away are torn down again and rebuilt from the answers
// when needed, while intro and shared-material pages stay once built (a material keeps its sub-page).
#include <cstddef>
#include <set>
#include <vector>

class TestPageList;

class TestPageCache {
public:
    // `pages` outlives the cache (the session holds both).
    explicit TestPageCache(const TestPageList& pages) : pages_(pages) {}

    // Marks `page` built; false (nothing to build) when it is out of range or built already.
    bool markBuilt(std::size_t page);
    bool isBuilt(std::size_t page) const { return built_.contains(page); }
    // The built plain pages farther than one page from `page`, which are no longer built afterwards.
    std::vector<std::size_t> tearDownAround(std::size_t page);

private:
    const TestPageList& pages_;
    std::set<std::size_t> built_;
};
