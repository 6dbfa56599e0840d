#pragma once
// What tests need of a pager's picture watcher beyond watching: how many pages a page change looked at.
//
//   const std::size_t walked = PagePicturesTestApi::pagesWalkedBy(*watcher, [&] { pager->setContentOffset(...); });

#include <cstddef>
#include <functional>

#include "platform/ui/ScrollView.h"
#include "practice/PagePictures.h"
#include "platform/UsingPlatform.h"

class PagePicturesTestApi {
public:
    // Runs `change` (something that moves the pager) and counts the pages whose pictures the watcher
    // looked at for it: none when the page shown stayed the same.
    static std::size_t pagesWalkedBy(PagePictures& watcher, const std::function<void()>& change) {
        const auto before = watcher.shown_;
        change();
        const auto shown = watcher.shown_;
        const auto pager = watcher.pager_.lock();
        if (!pager || before == shown) return 0;
        std::size_t walked = 0;
        watcher.eachPageNear(*pager, before, shown, [&walked](View&) { ++walked; });
        return walked;
    }
};
