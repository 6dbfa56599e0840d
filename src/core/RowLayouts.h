#pragma once
// The row layouts of a paged list, one per record, made when the record arrives and kept. A table asks
// for every row's height on each reload and a layout measures text, so the heights come from here: a
// reload after a next page lays out only that page's records.
//
//   RowLayouts<MyNotesFrame> frames{[](const Value& note) { ... return frame; }};
//   pagedTable->on_rowsArrived = [&](std::size_t firstNew) { frames.arrived(list.items(), firstNew); };
//   double height = frames.at(row).cellHeight();

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

template <class Layout>
class RowLayouts {
public:
    using LayOut = std::function<Layout(const Value& record)>;

    explicit RowLayouts(LayOut layOut) : layOut_(std::move(layOut)) {}

    // The records of `items` from `firstNew` on are new: the layouts before it stay, the others are made.
    void arrived(const Value& items, std::size_t firstNew) {
        layouts_.erase(layouts_.begin() + static_cast<std::ptrdiff_t>(std::min(firstNew, layouts_.size())),
                       layouts_.end());
        for (std::size_t row = layouts_.size(); row < items.count(); ++row) layouts_.push_back(layOut_(items[row]));
    }

    std::size_t count() const { return layouts_.size(); }
    // The layout of a row; an empty one for a row past the records.
    const Layout& at(std::size_t row) const { return row < layouts_.size() ? layouts_[row] : empty_; }

private:
    LayOut layOut_;
    std::vector<Layout> layouts_;
    Layout empty_{};
};
