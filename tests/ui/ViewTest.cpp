/*
 * Exercises the view tree through its public calls. It covers subview order and re-parenting, tag
 * search, coordinate conversion through scrolled bounds, and hit testing. It also covers the
 * layout pass and its visit counts, window move hooks, animation timing on the manual run-loop
 * clock, and giving up the first responder on removal. Each test builds its own small tree from
 * `tagged` views or from local `View` subclasses that log their overrides. Time moves only through
 * `RunLoop::main().advance`, so every timing check is exact.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TextField.h"
#include "platform/ui/LayoutVisits.h"
#include "platform/ui/View.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class ViewTest : public ViewTestFixture {};

// Builds a view with the given tag and frame, so that order checks can compare plain integers.
std::shared_ptr<View> tagged(int tag, Rect frame = Rect()) {
    auto v = std::make_shared<View>(frame);
    v->setTag(tag);
    return v;
}

// Lists the subviews' tags back to front. Index 0 is the rearmost view, and a view added last
// appears at the end.
std::vector<int> tags(const View& v) {
    std::vector<int> out;
    for (const auto& s : v.subviews()) out.push_back(s->tag());
    return out;
}

TEST_F(ViewTest, SubviewsKeepTheirOrderThroughInsertsMovesAndReparenting) {
    auto root = tagged(0);
    auto a = tagged(1), b = tagged(2), c = tagged(3), d = tagged(4);
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview(c, 0);
    EXPECT_EQ(tags(*root), (std::vector<int>{3, 1, 2}));
    // Traces the expected order: [3,1,2] becomes [3,4,1,2] with d directly after c. Moving c below
    // b then removes it first and reinserts it before b, giving [4,1,3,2].
    root->insertSubviewAbove(d, c);
    EXPECT_EQ(tags(*root), (std::vector<int>{3, 4, 1, 2}));
    root->insertSubviewBelow(c, b);  // moving an existing subview
    EXPECT_EQ(tags(*root), (std::vector<int>{4, 1, 3, 2}));
    // Front is the end of the list and back is index 0: [4,1,3,2] becomes [1,3,2,4] and then
    // [2,1,3,4].
    root->bringSubviewToFront(d);
    root->sendSubviewToBack(b);
    EXPECT_EQ(tags(*root), (std::vector<int>{2, 1, 3, 4}));
    root->addSubview(a);  // adding again brings to the front
    EXPECT_EQ(tags(*root), (std::vector<int>{2, 3, 4, 1}));

    auto other = tagged(9);
    other->addSubview(a);  // re-parenting leaves the old superview
    EXPECT_EQ(tags(*root), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(a->superview(), other);

    // A view cannot go inside its own subtree.
    a->addSubview(other);
    EXPECT_EQ(other->superview(), nullptr);
    EXPECT_TRUE(a->subviews().empty());

    // By now root holds [2,3,4], and removing b (tag 2) leaves [3,4].
    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(tags(*root), (std::vector<int>{3, 4}));
}

TEST_F(ViewTest, ViewWithTagLooksAtItselfFirstThenDepthFirst) {
    auto root = tagged(5);
    auto first = tagged(1), deep = tagged(7), second = tagged(7);
    root->addSubview(first);
    first->addSubview(deep);
    root->addSubview(second);
    // The search is pre-order: the receiver itself, then each subview's whole subtree in
    // back-to-front order.
    EXPECT_EQ(root->viewWithTag(5), root);
    EXPECT_EQ(root->viewWithTag(7), deep);  // inside the first subview before the second subview
    EXPECT_EQ(root->viewWithTag(42), nullptr);
}

TEST_F(ViewTest, ConversionAccountsForScrolledAncestors) {
    auto window = std::make_shared<TestWindow>(Rect(0, 0, 320, 568));
    auto scroller = std::make_shared<View>(Rect(0, 64, 320, 400));
    auto content = std::make_shared<View>(Rect(10, 150, 100, 50));
    window->addSubview(scroller);
    scroller->addSubview(content);
    // The bounds origin shifts every subview's content up by 100 without changing any frame.
    scroller->setBoundsOrigin(Point{0, 100});  // scrolled down by 100

    EXPECT_EQ(content->convertPointTo(Point{5, 5}, nullptr), (Point{15, 119}));
    EXPECT_EQ(content->convertRectTo(Rect(0, 0, 100, 50), window), Rect(10, 114, 100, 50));
    EXPECT_EQ(window->convertPointTo(Point{15, 119}, content), (Point{5, 5}));
    EXPECT_EQ(content->convertPointFrom(Point{15, 119}, window.get()), (Point{5, 5}));
    // Between siblings of different depth.
    auto badge = std::make_shared<View>(Rect(200, 0, 20, 20));
    window->addSubview(badge);
    // content's (0,0) is (10,114) in the window. Subtracting badge's origin (200,0) gives
    // (-190,114).
    EXPECT_EQ(content->convertPointTo(Point{0, 0}, badge), (Point{-190, 114}));
}

TEST_F(ViewTest, HitTestSkipsHiddenTransparentAndNonInteractiveViewsAndRespectsBounds) {
    auto root = tagged(0, Rect(0, 0, 100, 100));
    auto back = tagged(1, Rect(0, 0, 100, 100));
    auto front = tagged(2, Rect(0, 0, 50, 50));
    root->addSubview(back);
    root->addSubview(front);
    // The last added subview is frontmost and wins where the two overlap. Outside front's 50×50,
    // only back is left.
    EXPECT_EQ(root->hitTest(Point{10, 10}), front);
    EXPECT_EQ(root->hitTest(Point{60, 60}), back);
    EXPECT_EQ(root->hitTest(Point{150, 10}), nullptr);

    struct Case {
        const char* what;
        std::function<void(View&)> change;
    } cases[] = {
        {"hidden", [](View& v) { v.setHidden(true); }},
        {"transparent", [](View& v) { v.setAlpha(0.005); }},
        {"no interaction", [](View& v) { v.setUserInteractionEnabled(false); }},
    };
    for (const auto& c : cases) {
        auto cover = tagged(5, Rect(0, 0, 50, 50));
        root->addSubview(cover);
        EXPECT_EQ(root->hitTest(Point{10, 10}), cover);
        c.change(*cover);
        EXPECT_EQ(root->hitTest(Point{10, 10}), front) << c.what;  // the view beneath takes the touch
        cover->removeFromSuperview();
    }

    // A child sticking out of its parent takes no touches outside the parent, clipped or not.
    auto small = tagged(3, Rect(0, 0, 20, 20));
    auto overhang = tagged(4, Rect(10, 10, 40, 40));
    root->addSubview(small);
    small->addSubview(overhang);
    // overhang spans (10,10)–(50,50) in root coordinates, but small only covers up to (20,20). At
    // (30,30) the point is outside small, so the overhang is never reached and front answers.
    EXPECT_EQ(root->hitTest(Point{15, 15}), overhang);
    EXPECT_EQ(root->hitTest(Point{30, 30}), front);
    // A non-interactive parent hides its children from touches.
    small->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest(Point{15, 15}), front);
}

TEST_F(ViewTest, HitTestFollowsTheScrollPositionOfTheParent) {
    auto scroller = tagged(0, Rect(0, 0, 100, 100));
    auto row = tagged(1, Rect(0, 150, 100, 40));
    scroller->addSubview(row);
    // Before scrolling, the row starts at y 150, below the scroller's 100-point height, so (10,60)
    // cannot reach it.
    EXPECT_NE(scroller->hitTest(Point{10, 60}), row);
    scroller->setBoundsOrigin(Point{0, 100});
    EXPECT_EQ(scroller->hitTest(Point{10, 160}), row);  // point in scrolled bounds coordinates
}

TEST_F(ViewTest, LayoutRunsOnceAfterASizeChangeAndTopDown) {
    // Records the order in which `layoutSubviews` runs, into a log shared across views.
    struct Counting : View {
        std::vector<std::string>* log;
        std::string name;
        Counting(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
        void layoutSubviews() override { log->push_back(name); }
    };
    std::vector<std::string> log;
    auto parent = std::make_shared<Counting>(&log, "parent");
    auto child = std::make_shared<Counting>(&log, "child");
    parent->addSubview(child);
    // A new tree starts needing layout. The pass lays out the parent before descending into the
    // child.
    parent->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
    log.clear();
    parent->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    parent->setOrigin(Point{5, 5});  // a move alone needs no layout
    parent->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    // A size change marks only the resized view. The parent is not laid out again.
    child->setSize(Size{10, 10});
    parent->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
}

// The pass goes down only where a mark was left, so a mark must reach it from wherever it is made: deep
// under clean views, on a view added already marked, or by a layout during the pass.
TEST_F(ViewTest, LayoutFindsEveryMarkBelowCleanAncestors) {
    // Like the logger above, but `during` runs once inside a layout. `std::exchange` clears it
    // before the call, so a pass that reaches this view again does not repeat the action.
    struct Counting : View {
        std::vector<std::string>* log;
        std::string name;
        std::function<void()> during;
        Counting(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
        void layoutSubviews() override {
            log->push_back(name);
            if (during) std::exchange(during, nullptr)();
        }
    };
    std::vector<std::string> log;
    auto root = std::make_shared<Counting>(&log, "root");
    auto middle = std::make_shared<Counting>(&log, "middle");
    auto leaf = std::make_shared<Counting>(&log, "leaf");
    auto sibling = std::make_shared<Counting>(&log, "sibling");
    root->addSubview(middle);
    middle->addSubview(leaf);
    root->addSubview(sibling);
    // The first pass clears every mark, so the log below counts only the new ones.
    root->layoutIfNeeded();
    log.clear();

    leaf->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"})) << "a deep mark is found, its clean ancestors not laid out";
    log.clear();

    auto added = std::make_shared<Counting>(&log, "added");
    auto inner = std::make_shared<Counting>(&log, "inner");
    added->addSubview(inner);
    // The added subtree sits under a leaf that is already clean. The pass must still reach both
    // new views in top-down order.
    leaf->addSubview(added);
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"added", "inner"})) << "a subtree added unlaid";
    log.clear();

    // A layout that marks a later sibling and an ancestor: the sibling in this pass, the ancestor next.
    leaf->during = [&] {
        sibling->setNeedsLayout();
        middle->setNeedsLayout();
    };
    leaf->setNeedsLayout();
    root->layoutIfNeeded();
    // Traversal order is root, middle, leaf, sibling. sibling still comes after leaf in this pass,
    // but middle has already been passed, so its mark waits.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "sibling"}));
    log.clear();
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"middle"}));
    log.clear();
    root->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
}

// The pass enters only the views on the way to a mark: the cost of a change deep in a wide tree is its depth,
// not the tree's size.
TEST_F(ViewTest, ALayoutPassVisitsOnlyTheMarkedSubtrees) {
    // Builds a tree of 1 root, 10 branches and 10 leaves each, which is 111 views.
    auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
    std::vector<std::shared_ptr<View>> leaves;
    for (int i = 0; i < 10; ++i) {
        auto branch = std::make_shared<View>(Rect(0, i * 50.0, 320, 50));
        for (int j = 0; j < 10; ++j) {
            leaves.push_back(std::make_shared<View>(Rect(j * 30.0, 0, 30, 50)));
            branch->addSubview(leaves.back());
        }
        root->addSubview(branch);
    }
    // Measures the change in the global visit counter across one `layoutIfNeeded` from the root.
    auto visits = [&] {
        const std::uint64_t before = layoutVisits();
        root->layoutIfNeeded();
        return layoutVisits() - before;
    };
    EXPECT_EQ(visits(), 111u) << "the first pass lays out every view";
    EXPECT_EQ(visits(), 1u) << "nothing marked: the root alone";
    // leaves[57] is branch 5, leaf 7. The path is root, branch, leaf: 3 visits, with none of the
    // 108 others.
    leaves[57]->setNeedsLayout();
    EXPECT_EQ(visits(), 3u) << "the root, the leaf's branch and the leaf";
    // leaves[3] sits in branch 0 and leaves[98] in branch 9. One root plus two branches plus two
    // leaves gives 5.
    leaves[3]->setNeedsLayout();
    leaves[98]->setNeedsLayout();
    EXPECT_EQ(visits(), 5u) << "two marks in two branches";
}

TEST_F(ViewTest, WindowHooksReachTheWholeSubtree) {
    // Counts `didMoveToWindow` calls and records whether a window was present at each one.
    struct Watching : View {
        int windowMoves = 0;
        bool inWindow = false;
        void didMoveToWindow() override {
            ++windowMoves;
            inWindow = window() != nullptr;
        }
    };
    auto window = std::make_shared<TestWindow>(Rect(0, 0, 320, 568));
    auto container = std::make_shared<View>();
    auto leaf = std::make_shared<Watching>();
    container->addSubview(leaf);
    EXPECT_EQ(leaf->windowMoves, 0);  // no window yet
    window->addSubview(container);
    // The hook reaches a grandchild of the window, not only the view that was added.
    EXPECT_EQ(leaf->windowMoves, 1);
    EXPECT_TRUE(leaf->inWindow);
    EXPECT_EQ(leaf->window(), window);
    // Removing the container takes the whole subtree out of the window, which fires the hook a
    // second time, now with no window.
    container->removeFromSuperview();
    EXPECT_EQ(leaf->windowMoves, 2);
    EXPECT_FALSE(leaf->inWindow);
}

TEST_F(ViewTest, AnimationAppliesAtOnceAndCompletesAfterItsDurationOnTheClock) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<bool> completions;
    View::animate(
        0.3, [&] { v->setAlpha(0); }, [&](bool finished) { completions.push_back(finished); });
    // The animation block runs synchronously, so the new value is visible before any time passes.
    EXPECT_EQ(v->alpha(), 0);
    RunLoop::main().advance(0.29);
    EXPECT_TRUE(completions.empty());
    // The clock reaches 0.31, past the 0.3 duration. The completion runs once, reporting it
    // finished.
    RunLoop::main().advance(0.02);
    EXPECT_EQ(completions, (std::vector<bool>{true}));

    // A delay adds to the wait; a zero duration still completes on a later turn, not inside the call.
    bool delayed = false, immediate = false;
    // The two times, 0.2 and 0.5, sum to a 0.7 wait from this call.
    View::animate(
        0.2, 0.5, [] {}, [&](bool) { delayed = true; });
    View::animate(
        0, [] {}, [&](bool) { immediate = true; });
    EXPECT_FALSE(immediate);
    // Even a zero advance runs work that was already due. This is the later turn where the
    // zero-duration completion fires.
    RunLoop::main().advance(0);
    EXPECT_TRUE(immediate);
    // The clock is 0.69 past the delayed call, so the 0.7 total has not been reached. The next
    // 0.01 reaches it.
    RunLoop::main().advance(0.69);
    EXPECT_FALSE(delayed);
    RunLoop::main().advance(0.01);
    EXPECT_TRUE(delayed);
}

TEST_F(ViewTest, RemovingAViewGivesUpTheKeyboardOfAFieldInsideIt) {
    auto form = std::make_shared<View>(Rect(0, 0, 320, 200));
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 40));
    form->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // `endEditing` reports success and resigns the field found inside `form`.
    EXPECT_TRUE(form->endEditing(false));
    EXPECT_FALSE(field->isFirstResponder());

    ASSERT_TRUE(field->becomeFirstResponder());
    form->removeFromSuperview();  // no superview: nothing happens
    EXPECT_TRUE(field->isFirstResponder());
    // Removing the field itself from `form` resigns it.
    field->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
}

}  // namespace
