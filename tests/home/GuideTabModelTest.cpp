// The guides tab's decisions without views: which list refreshes when the tab is built, when a page is
// shown, on "updatesub" and on each appearance (the badge rule), and the pages it has for fewer or more
// than two categories.

#include "home/GuideTabModel.h"

#include <gtest/gtest.h>

#include "platform/UsingPlatform.h"

namespace {

using Refresh = GuideTabModel::Refresh;

// Up to three categories, each with a display name "n" and a request key.
Value categories(int count) {
    const char* names[] = {"备考", "官方", "政策"};
    const char* keys[] = {"msg", "reg", "policy"};
    Value list = Value::array();
    for (int i = 0; i < count; ++i) list.append(Value::dictionary({{"n", names[i]}, {"key", keys[i]}}));
    return list;
}

TEST(GuideTabModelTest, TheFirstListLoadsAtOnceTheSecondOnItsFirstShowingOnly) {
    GuideTabModel model(categories(2));
    // viewDidLoad asks for the first list; the second page's first showing asks for its own list,
    // and no later showing asks again.
    EXPECT_EQ(model.viewDidLoad(), Refresh(0));
    EXPECT_EQ(model.showPage(1), Refresh(1)) << "first showing of the second page";
    // currenIndex follows the page last shown.
    EXPECT_EQ(model.currenIndex(), 1u);
    EXPECT_EQ(model.showPage(0), std::nullopt);
    EXPECT_EQ(model.showPage(1), std::nullopt) << "back and forth asks nothing";
    EXPECT_EQ(model.showPage(0), std::nullopt);
}

TEST(GuideTabModelTest, UpdatesubRefreshesThePageShownAndTheOtherWhenNextShown) {
    GuideTabModel model(categories(2));
    model.viewDidLoad();
    model.showPage(1);

    // With the second page shown, "updatesub" refreshes it now and marks the first through
    // needupdate, so showing page 0 refreshes it once.
    EXPECT_EQ(model.updateData(), Refresh(1)) << "the second page is shown";
    EXPECT_TRUE(model.needupdate());
    EXPECT_FALSE(model.lneedupdate());
    EXPECT_EQ(model.showPage(0), Refresh(0));
    EXPECT_EQ(model.showPage(0), std::nullopt);
    EXPECT_EQ(model.showPage(1), std::nullopt);

    // Before the second page was ever shown, "updatesub" leaves its first load for its first showing.
    GuideTabModel fresh(categories(2));
    fresh.viewDidLoad();
    EXPECT_EQ(fresh.updateData(), Refresh(0));
    EXPECT_EQ(fresh.showPage(1), Refresh(1));
    EXPECT_EQ(fresh.showPage(1), std::nullopt);
}

TEST(GuideTabModelTest, EachAppearanceReloadsOnceAnsweredWhileTheRecordHoldsNewMessages) {
    struct Case {
        Value newMsg;
        bool reloads;
    };
    const Case cases[] = {{Value(3), true},    {Value("3"), true}, {Value(1), true}, {Value(0), false},
                          {Value("0"), false}, {Value(-2), false}, {Value(), false}, {Value("abc"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newMsg.text());
        GuideTabModel model(categories(2));
        model.viewDidLoad();
        // appeared asks for nothing until firstListAnswered has been called.
        EXPECT_EQ(model.appeared(c.newMsg), std::nullopt) << "nothing before the first list's first answer";
        model.firstListAnswered();
        // A positive count, as a number or as numeric text, reloads the first list on each
        // appearance and marks the other list through lneedupdate.
        const Refresh expected = c.reloads ? Refresh(0) : std::nullopt;
        EXPECT_EQ(model.appeared(c.newMsg), expected);
        EXPECT_EQ(model.appeared(c.newMsg), expected) << "every appearance";
        if (c.reloads) {
            EXPECT_TRUE(model.lneedupdate()) << "the other list is marked";
            EXPECT_EQ(model.showPage(1), Refresh(1));
        }
    }
}

TEST(GuideTabModelTest, OnePageForEachCategoryPresentAtMostTwo) {
    struct Case {
        const char* what;
        Value guideCategory;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"none", Value(), {}},
        {"not a list", Value("msg"), {}},
        {"empty", Value::array(), {}},
        {"one", categories(1), {"备考"}},
        {"three", categories(3), {"备考", "官方"}},
        {"entries that are no records are skipped",
         Value::array({Value("x"), Value::dictionary({{"n", "官方"}, {"key", "reg"}})}),
         {"官方"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pages come only from dictionary entries of a list, and there are at most two; a missing
        // value, a non-list or an empty list gives none.
        GuideTabModel model(c.guideCategory);
        EXPECT_EQ(model.menuArr(), c.names);
        EXPECT_EQ(model.pageCount(), c.names.size());
        EXPECT_EQ(model.viewDidLoad(), c.names.empty() ? std::nullopt : Refresh(0));
        // showPage(1) asks for nothing when there is no second page, and currenIndex then stays 0.
        EXPECT_EQ(model.showPage(1), c.names.size() > 1 ? Refresh(1) : std::nullopt) << "no request for a missing one";
        EXPECT_EQ(model.currenIndex(), c.names.size() > 1 ? 1u : 0u);
        // A key past the pages is empty text.
        EXPECT_EQ(model.key(2), "");
    }
    GuideTabModel one(categories(1));
    one.firstListAnswered();
    // With one page, "updatesub" and an appearance with new messages both refresh page 0.
    EXPECT_EQ(one.updateData(), Refresh(0));
    EXPECT_EQ(one.appeared(Value(2)), Refresh(0));
    // The extra parentheses make this an object, not a function declaration.
    GuideTabModel none((Value()));
    EXPECT_EQ(none.updateData(), std::nullopt);

    GuideTabModel two(categories(2));
    EXPECT_EQ(two.key(1), "reg");
    // The empty text wraps each category's name.
    EXPECT_EQ(two.emptyText(0), "暂无备考指南");
    EXPECT_EQ(two.emptyText(1), "暂无官方指南");
}

}  // namespace
