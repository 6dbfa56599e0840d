/*
 * Computes divider layouts as plain numbers; the caller applies the Layout and acts on Bar.
 */
#include "practice/DividerDrag.h"

#include <algorithm>

namespace {

constexpr double kTopLimit = 40;
constexpr double kSnappedPane = 70;
constexpr double kCollapseMargin = 10;
constexpr double kBarMargin = 50;

}  // namespace

DividerDrag::Layout DividerDrag::initial(double materialHeight, double pageHeight) {
    // Example: a 900-point material on a 600-point page gives a 300 pane with the container at 270
    // and 330 high; a 200-point material gives 199, 169 and 431.
    const double pane = materialHeight > pageHeight / 2 ? pageHeight / 2 : std::max(0.0, materialHeight - 1);
    return {pane, pane - kHandleHeight, pageHeight - pane + kHandleHeight};
}

std::optional<DividerDrag::Result> DividerDrag::handlePan(double translation, const Layout& start,
                                                          double materialHeight, double pageHeight, bool barHidden) {
    if (translation == 0) return std::nullopt;
    const double top = translation + start.containerY;
    if (materialHeight < top + kHandleHeight) return std::nullopt;

    Result result;
    Layout& layout = result.layout;
    // The pane ends one point short of the handle's bottom. The snap and collapse rules then apply
    // in that order to this layout.
    layout = {top + kHandleHeight - 1, top, start.containerHeight - translation};
    if (layout.containerY < kTopLimit) layout = {kSnappedPane, kTopLimit, pageHeight - kTopLimit};
    if (layout.paneHeight > pageHeight - kCollapseMargin)
        layout = {pageHeight, pageHeight - kHandleHeight, kHandleHeight};

    // A pane exactly P − 50 high runs neither branch, so the bar keeps its state; with P = 600, a
    // 560 pane hides a shown bar.
    if (layout.paneHeight > pageHeight - kBarMargin && !barHidden) result.bar = Bar::Hide;
    else if (layout.paneHeight < pageHeight - kBarMargin && barHidden) result.bar = Bar::Show;
    return result;
}
