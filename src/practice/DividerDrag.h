#pragma once
// The maths of a material page's divider: how high the material pane is, where the lower container (the
// 30-pt handle bar over the question pager) sits, and whether the question pages' bottom bar must hide or
// show. Heights in points; `pageHeight` is the info pager's height P.
//   - the divider never goes further down than the end of the material;
//   - dragged up until the container's top is above 40, it snaps to a 70-pt pane with the container at 40;
//   - dragged until the pane is taller than P − 10, the questions collapse to the handle bar;
//   - while the pane is taller than P − 50 the bottom bar is hidden, below that it shows again.
#include <optional>

class DividerDrag {
public:
    static constexpr double kHandleHeight = 30;

    struct Layout {
        double paneHeight = 0;  // the material pane, from the page's top
        double containerY = 0;  // the lower container: handle bar and question pager
        double containerHeight = 0;
        double pagerHeight() const { return containerHeight - kHandleHeight; }
        bool operator==(const Layout&) const = default;
    };
    enum class Bar { Keep, Hide, Show };
    struct Result {
        Layout layout;
        Bar bar = Bar::Keep;
        bool operator==(const Result&) const = default;
    };

    // A new material page: half the page for a material taller than that, else the material's height less 1
    // (never negative).
    static Layout initial(double materialHeight, double pageHeight);

    // A drag moved `translation` points down (up when negative) from where it began, with the container at
    // `start` then. Nothing when the move is ignored (no movement, or past the material's end).
    static std::optional<Result> handlePan(double translation, const Layout& start, double materialHeight,
                                           double pageHeight, bool barHidden);
};
