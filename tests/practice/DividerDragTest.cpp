/*
 * Tests the layout arithmetic for dragging the divider between the material pane and the pager. A
 * Layout holds the pane height, the container's y and the height left below it. initial() sizes a
 * new pane from the material, capped at half the page. handlePan maps a drag to a new Layout plus
 * a bottom-bar action, or nullopt when nothing changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "practice/DividerDrag.h"

namespace {

using Bar = DividerDrag::Bar;
using Layout = DividerDrag::Layout;

constexpr double kPage = 504;  // a 568-pt screen less the 64-pt top bar

TEST(DividerDragTest, NewMaterialPaneIsHalfThePageAtMost) {
    // Material of 120 gives pane 119, container at 89, and 504 − 89 = 415. Material of 400 is
    // capped at 504 / 2 = 252.
    EXPECT_EQ(DividerDrag::initial(120, kPage), (Layout{119, 89, 415}));
    EXPECT_EQ(DividerDrag::initial(400, kPage), (Layout{252, 222, 282}));
    EXPECT_EQ(DividerDrag::initial(400, kPage).pagerHeight(), 252);
    EXPECT_EQ(DividerDrag::initial(0, kPage).paneHeight, 0) << "no negative height";
}

TEST(DividerDragTest, HandlePanTable) {
    struct Case {
        const char* name;
        double translation;
        double material;
        bool barHidden;
        std::optional<DividerDrag::Result> expected;
    };
    const Layout start = DividerDrag::initial(1000, kPage);  // pane 252, container at 222, 282 high
    // Dragging 100 down moves all three values by 100: 351, 322, 182. Beyond −182 the pane snaps
    // to 70. A drag past the material's end yields nothing. The bar is hidden above 454, and a
    // drag past the page less 10 fills the whole page.
    const Case cases[] = {
        {"no movement", 0, 1000, false, std::nullopt},
        {"down", 100, 1000, false, DividerDrag::Result{{351, 322, 182}, Bar::Keep}},
        {"up", -100, 1000, false, DividerDrag::Result{{151, 122, 382}, Bar::Keep}},
        {"up to the limit", -182, 1000, false, DividerDrag::Result{{69, 40, 464}, Bar::Keep}},
        {"past the top snaps to a 70-pt pane", -190, 1000, false, DividerDrag::Result{{70, 40, 464}, Bar::Keep}},
        {"past the end of the material", 100, 300, false, std::nullopt},
        {"to the end of the material", 48, 300, false, DividerDrag::Result{{299, 270, 234}, Bar::Keep}},
        {"tall pane hides the bar", 210, 1000, false, DividerDrag::Result{{461, 432, 72}, Bar::Hide}},
        {"already hidden", 210, 1000, true, DividerDrag::Result{{461, 432, 72}, Bar::Keep}},
        {"at the bar limit nothing changes", 203, 1000, true, DividerDrag::Result{{454, 425, 79}, Bar::Keep}},
        {"back below the limit shows it", 100, 1000, true, DividerDrag::Result{{351, 322, 182}, Bar::Show}},
        {"past the page less 10 collapses", 250, 1000, false, DividerDrag::Result{{504, 474, 30}, Bar::Hide}},
    };
    for (const Case& c : cases) {
        const std::optional<DividerDrag::Result> result =
            DividerDrag::handlePan(c.translation, start, c.material, kPage, c.barHidden);
        EXPECT_EQ(result, c.expected) << c.name;
    }
    // A collapsed pane leaves the pager no height.
    EXPECT_EQ(DividerDrag::handlePan(250, start, 1000, kPage, false)->layout.pagerHeight(), 0);
}

}  // namespace
