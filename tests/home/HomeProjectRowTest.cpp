// Home's project row opens the question-suite project screen the catalogue registers, with the tapped
// project, and its bottom bar hidden; scrolled along, it keeps its place when it is built again.

#include "tests/home/HomeScreenTest.h"

#include "catalogue/CatalogueScreens.h"
#include "catalogue/SuitTestVC.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

// Tests home's project row, on top of HomeScreenTest. The first case registers the catalogue
// screens and feeds two projects. It taps the second one by its short title and checks three
// things: the pushed SuitTestVC hides the bottom bar, it holds that project's full title, and the
// project info request asked for pid 2. The second case feeds eight projects and scrolls the row's
// scroll view. It then reloads the table and checks that the rebuilt row is a new scroll view at
// the same offset.
class HomeProjectRowTest : public HomeScreenTest {};

TEST_F(HomeProjectRowTest, AProjectOpensItsScreenThroughTheRegistry) {
    registerCatalogueScreens();
    // The second project's title 历年真题 differs from its stitle, so the title check below shows
    // which field reaches the project screen.
    service.reply("get_adv_project", FixtureReply::ok(Value::fromJson(R"([
        {"id": 1, "stitle": "冲刺卷", "title": "2027 冲刺卷", "qb_num": 500, "expiry": "2027-06-30"},
        {"id": 2, "stitle": "真题库", "title": "历年真题", "qb_num": 800, "expiry": ""}])")));
    service.reply("get_adv_project_info", FixtureReply::ok(Value::fromJson(R"({"exe_num": 3, "suit_list": []})")));
    showHome();
    ASSERT_TRUE(driver.tap("真题库"));
    // Moves the manual clock a second before settling, so work timed on the clock has run as well
    // as work already pending.
    advance(1);
    settle();
    auto project = std::dynamic_pointer_cast<SuitTestVC>(navigation->topViewController());
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->hidesBottomBarWhenPushed());
    EXPECT_EQ(project->model().dataDic()["title"], Value("历年真题"));
    EXPECT_EQ(service.lastRequest("get_adv_project_info")->field("pid"), "2");
}

TEST_F(HomeProjectRowTest, AScrolledRowKeepsItsPlaceWhenItIsBuiltAgain) {
    Value projects = Value::array();
    for (int id = 1; id <= 8; ++id)
        projects.append(Value::dictionary({{"id", id}, {"stitle", "卷" + std::to_string(id)}, {"qb_num", 100}}));
    service.reply("get_adv_project", FixtureReply::ok(projects));
    showHome();
    // Looks for the project cell's scroll view among its content subviews. A missing cell fails
    // the test and gives an empty pointer, and so does a cell with no scroll view.
    const auto row = [&] {
        const auto cell = homeScreen->tableView()->cellForRow(IndexPath{home::ViewController::Projects, 0});
        EXPECT_TRUE(cell);
        for (const auto& view : cell ? cell->contentView()->subviews() : std::vector<std::shared_ptr<View>>{})
            if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view)) return scroll;
        return std::shared_ptr<ScrollView>();
    };
    const auto first = row();
    ASSERT_TRUE(first);
    first->setContentOffset(Point{200, 0});

    homeScreen->tableView()->reloadData();
    settle();
    const auto rebuilt = row();
    ASSERT_TRUE(rebuilt);
    // A new object shows the row was built again, so the offset of 200 below comes from kept state
    // and not from the old view.
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(rebuilt->contentOffset().x, 200);
}
