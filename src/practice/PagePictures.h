#pragma once
// The pictures of a question pager's pages are fetched while their page is the one shown or beside it:
// a pager of hundreds of questions asks for three pages' pictures, not all of them at open. Pages that
// move away drop their decoded pictures (PageImageView) and get them back from the picture cache when
// they come near again. One watcher per pager, kept while the pager lives.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/ScrollViewObserver.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ScrollView;
class View;
}  // namespace platform

class PagePictures : public ScrollViewObserver {
public:
    // Pages on either side of the one shown whose pictures are fetched.
    static constexpr std::size_t kReach = 1;

    // Starts watching `pager`; its pictures follow the page shown from now on.
    static void watch(const std::shared_ptr<ScrollView>& pager);
    // The watcher of the pager that `view` lies in; null when it lies in none.
    static std::shared_ptr<PagePictures> of(const View& view);

    explicit PagePictures(const std::shared_ptr<ScrollView>& pager);
    // Whether `view` lies on the page shown or within kReach of it.
    bool isNear(const View& view) const;
    const ScrollView* pager() const { return pager_.lock().get(); }

    void scrollViewDidChangeContentOffset(ScrollView& scrollView) override;
    void scrollViewDidChangeFrame(ScrollView& scrollView) override;

private:
    friend class PagePicturesTestApi;
    std::optional<std::size_t> pageAt(double x) const;
    // Whether a page of the pager lies within kReach of page `shown` (any page when nothing was shown).
    bool mayHoldNear(const View& page, std::optional<std::size_t> shown) const;
    // Fetches or drops the pictures of the pages near the page shown before and now, once it changed.
    void follow(ScrollView& pager);
    // Calls `visit` with each page of `pager` that lies near page `before` or page `shown`: the only pages
    // whose pictures a change between them can fetch or drop.
    void eachPageNear(const ScrollView& pager, std::optional<std::size_t> before, std::optional<std::size_t> shown,
                      const std::function<void(View&)>& visit) const;

    std::weak_ptr<ScrollView> pager_;
    std::optional<std::size_t> shown_;
};
