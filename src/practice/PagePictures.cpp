/*
 * Keeps one PagePictures observer per watched pager in a process-wide list, so that a view inside
 * a pager can find its watcher by walking up its superviews. Each watcher turns the pager's
 * content offset into the index of the page shown, which is the page under the midpoint of the
 * visible area. When that index changes, the watcher makes every PageImageView on the pages near
 * the old or the new index follow. isNear lets a picture ask whether its own page lies within
 * kReach of the page shown. An entry whose pager is gone is removed on a later watch call.
 */
#include "practice/PagePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/ScrollView.h"
#include "practice/PageImageView.h"
#include "platform/UsingPlatform.h"

namespace {
// The watchers, each kept while its pager lives.
struct Watchers {
    // The pager is held weakly, so the list never keeps a pager alive. The watcher is held
    // strongly, so it lives at least as long as its entry.
    std::vector<std::pair<std::weak_ptr<ScrollView>, std::shared_ptr<PagePictures>>> list;

    // Removes the entries whose pager has been destroyed. Only watch calls this, so a dead entry
    // stays in the list until the next pager is watched.
    void prune() {
        std::erase_if(list, [](const auto& entry) { return entry.first.expired(); });
    }
};

Watchers& watchers() { return ProcessObjects::get<Watchers>(); }

// A depth-first walk over `view` and all of its descendants. `view` itself is visited too, so a
// PageImageView that is itself a page still follows.
void eachPageImage(View& view, const std::function<void(PageImageView&)>& visit) {
    if (auto* picture = dynamic_cast<PageImageView*>(&view)) visit(*picture);
    const auto subviews = view.subviews();
    for (const auto& sub : subviews) eachPageImage(*sub, visit);
}
}  // namespace

PagePictures::PagePictures(const std::shared_ptr<ScrollView>& pager) : pager_(pager) {}

// A null pager is ignored. A pager watched twice gets two entries and two observers.
void PagePictures::watch(const std::shared_ptr<ScrollView>& pager) {
    if (!pager) return;
    auto& all = watchers();
    all.prune();
    auto watcher = std::make_shared<PagePictures>(pager);
    pager->addObserver(watcher);
    all.list.emplace_back(pager, watcher);
}

// The walk starts at the superview, so `view` itself is never taken for a pager. The first watched
// ancestor wins, which makes a view inside nested pagers resolve to the innermost one. An expired
// entry locks to null and never equals a live ancestor.
std::shared_ptr<PagePictures> PagePictures::of(const View& view) {
    auto& all = watchers();
    if (all.list.empty()) return nullptr;
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview())
        for (const auto& [pager, watcher] : all.list)
            if (pager.lock() == ancestor) return watcher;
    return nullptr;
}

// Pages are taken to be one pager width wide. With x 750 and width 320, floor(2.34) gives page 2.
// A negative x from overscroll clamps to page 0. A zero width (pager gone or not laid out yet) or
// a non-finite x gives nothing.
std::optional<std::size_t> PagePictures::pageAt(double x) const {
    const auto pager = pager_.lock();
    const double width = pager ? pager->frame().width() : 0;
    if (width <= 0 || !std::isfinite(x)) return std::nullopt;
    return static_cast<std::size_t>(std::max(0.0, std::floor(x / width)));
}

// Every undecidable case (pager gone, no width) counts as near.
bool PagePictures::isNear(const View& view) const {
    const auto pager = pager_.lock();
    if (!pager) return true;
    // With offset 640 and width 320, the midpoint 800 lies on page 2.
    const auto shown = pageAt(pager->contentOffset().x + pager->frame().width() / 2);
    // The view's origin in the pager's content coordinates decides its page.
    const auto page = pageAt(view.convertPointTo(Point{0, 0}, pager.get()).x);
    if (!shown || !page) return true;
    // The absolute difference is taken without unsigned underflow. With kReach 1 and page 2 shown,
    // pages 1 to 3 are near.
    return (*page > *shown ? *page - *shown : *shown - *page) <= kReach;
}

// A subview may span several page widths. It counts as near when its page range overlaps shown ±
// kReach. For example, a frame from 320 to 960 in a pager 320 wide covers pages 1 and 2.
bool PagePictures::mayHoldNear(const View& page, std::optional<std::size_t> shown) const {
    if (!shown) return true;
    const auto first = pageAt(page.frame().minX());
    // maxX − 1 keeps a frame that ends exactly on a page boundary from counting the next page. The
    // max with minX covers a zero-width frame.
    const auto last = pageAt(std::max(page.frame().minX(), page.frame().maxX() - 1));
    if (!first || !last) return true;
    // kReach is added on the other side of each comparison so that shown − kReach never underflows
    // when shown is 0.
    return *first <= *shown + kReach && *last + kReach >= *shown;
}

void PagePictures::follow(ScrollView& pager) {
    const auto shown = pageAt(pager.contentOffset().x + pager.frame().width() / 2);
    // Two equal indexes, including two empty ones, mean no page can have changed.
    if (shown == shown_) return;
    // shown_ is updated before the visit, so a picture asking isNear during follow() already sees
    // the new page.
    const auto before = std::exchange(shown_, shown);
    // Only pages near the page shown before or now can change: a pager keeps every page it built, and
    // walking them all made each page change dearer than the last.
    eachPageNear(pager, before, shown,
                 [](View& page) { eachPageImage(page, [](PageImageView& picture) { picture.follow(); }); });
}

void PagePictures::eachPageNear(const ScrollView& pager, std::optional<std::size_t> before,
                                std::optional<std::size_t> shown, const std::function<void(View&)>& visit) const {
    // Only the pager's direct subviews are pages. A page near both indexes is visited once.
    for (const auto& page : pager.subviews())
        if (mayHoldNear(*page, before) || mayHoldNear(*page, shown)) visit(*page);
}

void PagePictures::scrollViewDidChangeContentOffset(ScrollView& scrollView) { follow(scrollView); }

// A new frame width changes every page index. Resetting shown_ forces follow() to act even when
// the computed index is unchanged. Because `before` is then empty, mayHoldNear accepts every page,
// so all pages are revisited.
void PagePictures::scrollViewDidChangeFrame(ScrollView& scrollView) {
    shown_.reset();
    follow(scrollView);
}
