// The answer-analysis pager against the fixture service, on the manual clock.
#include "review/YDAnalysisVC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ColorConfig.h"
#include "tests/support/ui/StandInScreen.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "practice/MaterialPage.h"
#include "practice/PracticeScreens.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionTable.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/review/AnalysisPagerProbe.h"
#include "platform/UsingPlatform.h"

namespace {

const Color kRight = Color::fromHex(0x2bb07e);
const Color kWrong = Color::fromHex(0xe64340);

std::string longMaterial() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "甲公司为增值税一般纳税人，2024年3月购入原材料一批，取得增值税专用发票。";
    return text;
}

// Page 0: q1 (single, B) | page 1: a material with q2 (single, A), q3 (true/false, t), q4 (multiple, A C)
// | pages 2 … 5: q5 … q8 (single, A). Each question's analysis links its key point.
Value infos() {
    auto question = [](int no, int type, const char* correct, const char* keys) {
        std::string json = R"({"qid": )" + std::to_string(70 + no) + R"(, "no": )" + std::to_string(no) +
                           R"(, "no_g": )" + std::to_string(no) + R"(, "type": )" + std::to_string(type) +
                           R"(, "correct": )" + correct + R"(, "content": "第)" + std::to_string(no) + R"(题",
            "analyze": {"content": "<p>见<a href='http://127.0.0.1/point/30)" +
                           std::to_string(no) + R"('>考点)" + std::to_string(no) + R"(</a></p>", "by": {"n": "李老师"}},
            "is_collect": )" +
                           (no == 1 ? "1" : "0") +
                           R"(, "notes": {"me": [{"time_text": "", "content": "还没有笔记"}]}, "opt": )" + keys + "}";
        return Value::fromJson(json);
    };
    const char* single = R"([{"k": "A", "c": "甲项"}, {"k": "B", "c": "乙项"}])";
    Value list = Value::array();
    list.append(
        Value::dictionary({{"info_status", false}, {"questions", Value::array({question(1, 1, R"(["B"])", single)})}}));
    list.append(Value::dictionary(
        {{"info_status", true},
         {"info", Value::dictionary({{"title", "资料"}, {"content", longMaterial()}})},
         {"questions",
          Value::array(
              {question(2, 1, R"(["A"])", single),
               question(3, 3, R"(["t"])", R"([{"k": "t", "c": "正确"}, {"k": "f", "c": "错误"}])"),
               question(4, 2, R"(["A", "C"])",
                        R"([{"k": "A", "c": "子项"}, {"k": "B", "c": "丑项"}, {"k": "C", "c": "寅项"}])")})}}));
    for (int no = 5; no <= 8; ++no)
        list.append(Value::dictionary(
            {{"info_status", false}, {"questions", Value::array({question(no, 1, R"(["A"])", single)})}}));
    return list;
}

Value answers() {
    return Value::fromJson(R"([{"no": "1", "answer": "B"}, {"no": "2", "answer": "B"}, {"no": "4", "answer": "A,B"},
        {"no": "5", "answer": "?"}, {"no": "6", "answer": "A"}])");
}

class YDAnalysisVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        ColorConfig& theme = ColorConfig::shared();
        theme.setBgcolor_2(Color::fromHex(0x2bb07e));
        theme.setBgcolor_6(kRight);
        theme.setBgcolor_5(kWrong);
        registerPracticeScreens();
        ScreenRegistry::shared().registerScreen("CompleteDataVC", [](const Value& inputs) {
            return std::make_shared<StandInScreen>("CompleteDataVC", inputs);
        });
        showInTabBar();
        const Value list = infos();
        for (const Value& info : list.items()) {
            const Value questions = info["questions"];
            for (const Value& question : questions.items()) lookups->fillFromQuestion(question);
        }
    }

    AnalysisRequest request(bool updateData = false) {
        AnalysisRequest made;
        made.infos = infos();
        made.answers = answers();
        made.title = "会计概述 专项练习";
        made.lookups = lookups;
        made.updateData = updateData;
        made.refresh = [this] { ++refreshes; };
        return made;
    }
    std::shared_ptr<YDAnalysisVC> open(const AnalysisRequest& made, std::optional<AnalysisStart> start = std::nullopt) {
        auto pager = YDAnalysisVC::create(made, start);
        pager->setHidesBottomBarWhenPushed(true);  // as its openers push it
        push(pager);
        EXPECT_FALSE(pager->scroll()) << "the pages come 0.1 s after the bar";
        EXPECT_TRUE(driver.hudVisible());
        driver.advance(AnalysisPager::kPageBuildDelay);
        EXPECT_FALSE(driver.hudVisible());
        return pager;
    }
    // A swipe of the info pager, then the time its deceleration and the bar's fade take.
    // On a material page the finger starts on the material, whose pane passes sideways drags on.
    void swipePages(YDAnalysisVC& pager, SwipeDirection direction) {
        const double width = pager.view()->bounds().width();
        const Point move{direction == SwipeDirection::Left ? -width : width, 0};
        const auto material = pager.materialPageAt(pager.paging().currentPage());
        const DriverResult swiped =
            material ? driver.drag(material->pane(), move) : driver.swipe(pager.scroll(), direction);
        ASSERT_TRUE(swiped.ok()) << swiped.message() << driver.dump();
        driver.advance(1);
    }
    // The user's back swipe, from the bar (the pager keeps its own sideways drags).
    void swipeBack() {
        ASSERT_TRUE(driver.dragFrom(Point{100, 40}, Point{250, 0}).ok());
        driver.advance(1);
    }
    void favouriteReply(const FixtureReply& reply) { service.reply("edit_user_collect", reply); }

    std::shared_ptr<QuestionLookups> lookups = QuestionLookups::create();
    int refreshes = 0;
};

TEST_F(YDAnalysisVCTest, WithoutAStartItOpensOnTheFirstQuestion) {
    auto pager = open(request());
    EXPECT_EQ(counter(*pager), "1 / 8");
    EXPECT_EQ(pager->navView()->backgroundColor(), kRight) << "q1 answered right";
    EXPECT_EQ(pager->navBackView()->backgroundColor(), kRight);
    EXPECT_EQ(builtPages(*pager), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(pager->topCollectBtn()->isHidden());
    EXPECT_TRUE(pager->topCollectBtn()->isSelected()) << "q1 is a favourite";
    EXPECT_TRUE(driver.shows("会计概述 专项练习"));
    EXPECT_TRUE(driver.shows("正确答案是 B , 你的答案是 B"));
    EXPECT_FALSE(driver.shows("不会")) << "no don't-know row";
    EXPECT_EQ(pager->scroll()->contentOffset().x, 0);
    EXPECT_EQ(driver.navigationTitles().back(), "YDAnalysisVC");
}

// A report opens it at a question of a material page: that page at that question, the pages two either
// side built, those on the left at their last question.
TEST_F(YDAnalysisVCTest, AReportsStartOpensTheMaterialPageAtItsQuestion) {
    auto pager = open(request(), AnalysisStart{1, 1});
    EXPECT_EQ(counter(*pager), "3 / 8");
    EXPECT_EQ(pager->navView()->backgroundColor(), kWrong) << "q3 was not answered";
    EXPECT_EQ(builtPages(*pager), (std::vector<std::size_t>{0, 1, 2, 3}));
    const double w = pager->view()->bounds().width();
    EXPECT_EQ(pager->scroll()->contentOffset().x, w);
    EXPECT_EQ(pager->materialPageAt(1)->pager()->contentOffset().x, w);
    EXPECT_TRUE(driver.shows("正确答案是 √ , 你的答案是 未作答")) << driver.dump();

    auto later = open(request(), AnalysisStart{3, 0});
    EXPECT_EQ(counter(*later), "6 / 8");
    EXPECT_EQ(builtPages(*later), (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(later->materialPageAt(1)->pager()->contentOffset().x, 2 * w) << "the left material at its last question";
    EXPECT_EQ(later->paging().shownOn(1), 3u);
}

// The counter, the bar's colour and the star follow the question on show, through both pagers; a page
// paged away from and back to keeps its question and nothing is built twice.
TEST_F(YDAnalysisVCTest, CounterColourAndStarFollowThePaging) {
    auto pager = open(request());
    swipePages(*pager, SwipeDirection::Left);
    EXPECT_EQ(counter(*pager), "2 / 8");
    EXPECT_EQ(pager->navView()->backgroundColor(), kWrong);
    EXPECT_FALSE(pager->topCollectBtn()->isSelected());
    EXPECT_EQ(builtPages(*pager), (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_TRUE(driver.swipe(pager->materialPageAt(1)->pager(), SwipeDirection::Left).ok());
    driver.advance(1);
    ASSERT_TRUE(driver.swipe(pager->materialPageAt(1)->pager(), SwipeDirection::Left).ok());
    driver.advance(1);
    EXPECT_EQ(counter(*pager), "4 / 8");
    EXPECT_TRUE(driver.shows("正确答案是 A、C , 你的答案是 A、B"));
    swipePages(*pager, SwipeDirection::Left);
    EXPECT_EQ(counter(*pager), "5 / 8");
    EXPECT_EQ(builtPages(*pager), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(driver.shows("正确答案是 A , 你的答案是 不会"));
    auto table = pager->tableOf(4);
    swipePages(*pager, SwipeDirection::Right);
    EXPECT_EQ(counter(*pager), "4 / 8") << "the material kept its question";
    swipePages(*pager, SwipeDirection::Right);
    swipePages(*pager, SwipeDirection::Right);  // nothing left of the first page
    EXPECT_EQ(counter(*pager), "1 / 8");
    EXPECT_EQ(pager->navView()->backgroundColor(), kRight);
    EXPECT_EQ(pager->tableOf(4), table) << "built pages stay";
}

// The star changes the favourite of the question on show: the request, the lookup, the footer button
// and the banner; a refusal and a lost connection change nothing and free the star again.
TEST_F(YDAnalysisVCTest, TheStarTogglesTheFavouriteOfTheQuestionOnShow) {
    auto pager = open(request(), AnalysisStart{1, 2});
    ASSERT_EQ(counter(*pager), "4 / 8");
    favouriteReply(FixtureReply::ok(Value(true)).heldUntilReleased());
    const DriverResult star = driver.tapView(pager->topCollectBtn());
    ASSERT_TRUE(star.ok()) << star.message() << driver.dump();
    EXPECT_FALSE(pager->topCollectBtn()->isUserInteractionEnabled()) << "one request at a time";
    service.releaseHeld();
    settle();
    EXPECT_EQ(service.lastRequest("edit_user_collect")->field("qid"), "74");
    EXPECT_EQ(service.lastRequest("edit_user_collect")->field("type"), "1");
    EXPECT_TRUE(lookups->isCollected(Value(74)));
    EXPECT_TRUE(pager->topCollectBtn()->isSelected());
    EXPECT_TRUE(pager->topCollectBtn()->isUserInteractionEnabled());
    EXPECT_EQ(bannerTitles().back(), "收藏成功");
    EXPECT_TRUE(pager->needsUpdate());
    driver.advance(5);  // the banner leaves the bar

    struct Case {
        const char* name;
        FixtureReply reply;
        const char* banner;
    };
    for (const Case& c : {Case{"refused", FixtureReply::refusal("收藏失败"), "收藏失败"},
                          Case{"no network", FixtureReply::dropConnection(), "似乎已断开与互联网的连接"}}) {
        favouriteReply(c.reply);
        ASSERT_TRUE(driver.tapView(pager->topCollectBtn()).ok());
        settle();
        EXPECT_EQ(service.lastRequest("edit_user_collect")->field("type"), "0") << c.name;
        EXPECT_TRUE(lookups->isCollected(Value(74))) << c.name;
        EXPECT_TRUE(pager->topCollectBtn()->isSelected()) << c.name;
        EXPECT_TRUE(pager->topCollectBtn()->isUserInteractionEnabled()) << c.name;
        EXPECT_EQ(bannerTitles().back(), c.banner) << c.name;
        driver.advance(5);
    }
}

// The opener's refresh runs once when the pager leaves after a change, by "返回", the bar's arrow or the
// back swipe; never without a change, and never for an opener that did not ask for it (the reports).
TEST_F(YDAnalysisVCTest, TheRefreshRunsOnceWhenThePagerLeavesAfterAChange) {
    struct Case {
        const char* name;
        bool updateData;
        bool change;
        int leave;  // 0 "返回", 1 the arrow, 2 the back swipe
        int refreshes;
    };
    for (const Case& c : {Case{"返回 after a change", true, true, 0, 1}, Case{"arrow after a change", true, true, 1, 1},
                          Case{"swipe after a change", true, true, 2, 1}, Case{"no change", true, false, 0, 0},
                          Case{"swipe, no change", true, false, 2, 0}, Case{"a report's pager", false, true, 0, 0},
                          Case{"a report's pager, swiped", false, true, 2, 0}}) {
        refreshes = 0;
        auto pager = open(request(c.updateData));
        if (c.change) {
            favouriteReply(FixtureReply::ok(Value(true)));
            ASSERT_TRUE(driver.tapView(pager->topCollectBtn()).ok());
            settle();
            ASSERT_TRUE(pager->needsUpdate()) << c.name;
            driver.advance(5);  // the banner leaves the bar
        }
        if (c.leave == 0) {
            ASSERT_TRUE(driver.tap("返回").ok()) << c.name;
        } else if (c.leave == 1) {
            ASSERT_TRUE(driver.tapImage("arrow_green").ok()) << c.name;
        } else {
            swipeBack();
        }
        driver.advance(1);
        EXPECT_EQ(driver.navigationTitles().back(), "根") << c.name;
        EXPECT_EQ(refreshes, c.refreshes) << c.name;
    }
}

TEST_F(YDAnalysisVCTest, ASavedNoteGoesIntoTheLookupsAndCountsAsAChange) {
    ScreenInputs given;
    ScreenRegistry::shared().registerScreen("WriteNotesVC", [&given](const ScreenInputs& inputs) {
        given = inputs;
        return std::make_shared<StandInScreen>("WriteNotesVC", inputs.values);
    });
    auto pager = open(request(true));
    ASSERT_TRUE(driver.tap("添加笔记").ok()) << driver.dump();
    driver.advance(1);
    ASSERT_TRUE(given.callback("noteBlock"));
    EXPECT_EQ(given.values["qid"].text(), "71");
    given.callback("noteBlock")(Value::dictionary({{"time_text", "刚刚"}, {"content", "先记下来"}}));
    EXPECT_EQ(lookups->meNotes(Value(71))[0]["content"].text(), "先记下来");
    EXPECT_TRUE(pager->needsUpdate());
    navigation->popViewController(false);
    driver.advance(1);
    EXPECT_FALSE(driver.findAll("先记下来", Visibility::Any).empty());
    EXPECT_TRUE(driver.shows("编辑笔记"));
}

// Links in an analysis and the key-point tags name the point by the link's last piece.
TEST_F(YDAnalysisVCTest, AnAnalysisLinkOpensItsKeyPoint) {
    service.reply("get_point_info", FixtureReply::refusal("考点不存在"));
    open(request());
    ASSERT_TRUE(driver.tapLink("考点1").ok()) << driver.dump();
    settle();
    EXPECT_EQ(service.lastRequest("get_point_info")->field("point_id"), "301");
    EXPECT_EQ(bannerTitles().back(), "考点不存在");
}

TEST_F(YDAnalysisVCTest, AGuestIsAskedToCompleteTheAccountInsteadOfAFavourite) {
    RecordStore::shared().set(RecordStore::kUserInfo, Value::dictionary({{"bool", true}}));
    auto pager = open(request());
    ASSERT_TRUE(driver.tapView(pager->topCollectBtn()).ok());
    driver.advance(1);
    EXPECT_EQ(driver.navigationTitles().back(), "CompleteDataVC");
    EXPECT_FALSE(service.lastRequest("edit_user_collect"));
}

// The bottom bar is off for 0.3 s after each page change, and a page keeps the bar as its divider left it.
TEST_F(YDAnalysisVCTest, TheBottomBarPausesAfterAPageChangeAndEachPageKeepsItsState) {
    auto pager = open(request());
    swipePages(*pager, SwipeDirection::Left);
    const auto material = pager->materialPageAt(1);
    ASSERT_TRUE(driver.drag(material->handle(), Point{0, material->frame().height()}).ok());
    driver.advance(1);
    ASSERT_TRUE(pager->bottomBar()->isHidden()) << "the material fills the page";
    swipePages(*pager, SwipeDirection::Left);
    EXPECT_FALSE(pager->bottomBar()->isHidden());
    ASSERT_TRUE(driver.swipe(pager->scroll(), SwipeDirection::Right).ok());
    driver.advance(0.1);
    EXPECT_FALSE(pager->bottomButton()->isUserInteractionEnabled());
    driver.advance(1);
    EXPECT_TRUE(pager->bottomButton()->isUserInteractionEnabled());
    EXPECT_TRUE(pager->bottomBar()->isHidden()) << "back on the material, as it was left";
}

// Nothing to page through: no pages, no counter, no star, and "返回" still leaves.
TEST_F(YDAnalysisVCTest, AnEmptyListOpensWithoutPages) {
    AnalysisRequest empty = request();
    empty.infos = Value::array();
    auto pager = open(empty);
    EXPECT_EQ(counter(*pager), "");
    EXPECT_TRUE(pager->topCollectBtn()->isHidden());
    const DriverResult tapped = driver.tap("返回");
    ASSERT_TRUE(tapped.ok()) << tapped.message() << driver.dump();
    driver.advance(1);
    EXPECT_EQ(driver.navigationTitles().back(), "根");
}

// A long analysis in paragraphs by an author with an introduction: the whole author line shows, the
// analysis ends inside its card, above the key points. QUILLORA_SNAPSHOT_DIR puts the picture there (docs/).
TEST_F(YDAnalysisVCTest, ALongAnalysisInParagraphsStaysInItsCardUnderTheWholeAuthorLine) {
    // The sample service's theme, every slot these pages draw with (the counter's bgcolor_2, the wrong
    // bar's bgcolor_5 among them), and its star, so that the picture shows the screen as the app does.
    ColorConfig& theme = ColorConfig::shared();
    theme.setBgcolor_1(Color::fromHex(0x4a1e08));
    theme.setBgcolor_2(Color::fromHex(0x0b4a40));
    theme.setBgcolor_5(Color::fromHex(0xfbe0dd));
    theme.setBgcolor_6(Color::fromHex(0xdcefe6));
    theme.setFontcolor_1(Color::white());
    theme.setFontcolor_3(Color::fromHex(0x333333));
    theme.setFontcolor_4(Color::fromHex(0x555555));
    theme.setFontcolor_7(Color::fromHex(0x666666));
    theme.setFontcolor_13(Color::fromHex(0x9a5800));
    theme.setColor_4(Color::fromHex(0xdddddd));
    // The service's drawings, from the source tree (the test data folder is tests/review/data).
    const std::filesystem::path source =
        std::filesystem::path(QUILLORA_TEST_DATA).parent_path().parent_path().parent_path();
    const std::string pictures = (source / "tools/sample-service/pictures/icon").string() + "/";
    Value icons = Value::dictionary();
    for (const char* star : {"shoucang_0", "shoucang_1"}) {
        // Where the image cache keeps a downloaded copy: the star loads as if fetched before.
        const std::string url = service.rootPath() + "/img/icon/" + star + ".png";
        std::ifstream in(pictures + star + ".png", std::ios::binary);
        ASSERT_TRUE(in) << pictures << star;
        std::filesystem::create_directories(std::filesystem::path(ImageCacheTestApi::diskPath(url)).parent_path());
        std::ofstream(ImageCacheTestApi::diskPath(url), std::ios::binary) << in.rdbuf();
        icons.set(star, url);
    }
    ASSERT_TRUE(RecordStore::shared().set(RecordStore::kBaseData,
                                          Value::dictionary({{"style", Value::dictionary({{"icon", icons}})}})));
    std::string paragraphs;
    for (int i = 0; i < 2; ++i)
        paragraphs +=
            "<p>会计主体是企业会计确认、计量和报告的空间范围。法律主体必然是会计主体，但会计主体不一定是法律主体，"
            "例如企业内部独立核算的分部、企业集团。</p>";
    Value list = infos();
    Value first = list[0]["questions"][0];
    first.set("analyze",
              Value::dictionary(
                  {{"content", paragraphs},
                   {"by", Value::dictionary({{"n", "李老师"}, {"intro", "中级会计师，十年会计实务教学经验"}})}}));
    first.set("points", Value::fromJson(R"([{"id": 301, "n": "会计主体"}, {"id": 302, "n": "会计基本假设"}])"));
    lookups->fillFromQuestion(first);
    AnalysisRequest made = request();
    made.infos = list;
    auto pager = open(made);
    const auto table = pager->tableOf(0);
    ASSERT_TRUE(table);
    // The analysis row at the top, the answer line's foot above it.
    table->setContentOffset(Point{0, table->rectForRow(IndexPath::forRow(4, 0)).y() - 30}, false);
    driver.advance(1);
    EXPECT_TRUE(driver.shows("李老师\n中级会计师，十年会计实务教学经验"));

    const auto author = std::dynamic_pointer_cast<Label>(table->viewWithTag(5010));
    const auto card = table->viewWithTag(5012);
    const auto text = table->viewWithTag(5014);
    ASSERT_TRUE(author && card && text);
    EXPECT_GT(author->frame().height(), 34) << "two lines: the name and the introduction";
    EXPECT_LE(text->frame().maxY(), card->bounds().height());
    EXPECT_EQ(card->cornerRadius(), 5);
    EXPECT_EQ(card->borderColor(), Color::fromHex(0xe2e2e2));
    // Rows: the stem, two options, the answer line, the analysis, the key points.
    const Rect cardInTable = card->convertRectTo(card->bounds(), table);
    EXPECT_LE(cardInTable.maxY(), table->rectForRow(IndexPath::forRow(5, 0)).y()) << "the key points below the card";

    const char* wanted = std::getenv("QUILLORA_SNAPSHOT_DIR");
    const std::string dir = wanted ? wanted : home.path();
    ASSERT_TRUE(driver.snapshot(dir + "/analysis-paragraphs.png").ok());
}

}  // namespace
