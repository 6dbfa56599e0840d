// The city change: a chosen city is saved with {update_city} and the city's exam structure reloaded; a
// failed or refused save keeps the stored record and puts the earlier chosen city back.

#include "account/ModifyCityVC.h"
#include "core/AppNotifications.h"
#include "platform/ui/TableView.h"
#include "tests/account/PersonalScreenTest.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// SetUp seeds the city lists. 北京 is in both lists, 深圳 only in the hot grid, and 上海 and 杭州 only in
// the full list; taps and searches rely on where each name appears.
class ModifyCityVCTest : public PersonalScreenTest {
protected:
    void SetUp() override {
        PersonalScreenTest::SetUp();
        utils.setBaseDic(Value::dictionary(
            {{"citys", Value::dictionary({{"allcity", Value::array({city("北京", "110000", "beijing", "bj"),
                                                                    city("上海", "310000", "shanghai", "sh"),
                                                                    city("杭州", "330100", "hangzhou", "hz")})},
                                          {"hotcity", Value::array({city("北京", "110000", "beijing", "bj"),
                                                                    city("深圳", "440300", "shenzhen", "sz")})}})}}));
    }
    // Builds one city entry with the keys n, k, py and sz, as the city list reads them.
    static Value city(const char* n, const char* k, const char* py, const char* sz) {
        return Value::dictionary({{"n", n}, {"k", k}, {"py", py}, {"sz", sz}});
    }
    // The chosen location is set to 上海 before the screen opens, which gives every test a known
    // earlier city to check for. The result is null when the top controller is not a ModifyCityVC,
    // so callers assert on it.
    std::shared_ptr<ModifyCityVC> openCityChange() {
        openPersonalCentre(registered());
        utils.setChooseLocation(Value("上海"));
        EXPECT_TRUE(driver.tap("报考城市").ok());
        EXPECT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
        return std::dynamic_pointer_cast<ModifyCityVC>(personalStack()->topViewController());
    }
    // Waits until idle so that the update and any structure request have both been answered before
    // the checks.
    void chooseHangzhou() {
        auto result = driver.tap("杭州");
        ASSERT_TRUE(result.ok()) << result.message();
        ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    }
    // Search goes through the placeholder field: tap it, type the text, then tap the named result.
    void chooseBySearch(const std::string& text, const std::string& name) {
        auto tapped = driver.tap(CityListTable::kSearchPlaceholder);
        ASSERT_TRUE(tapped.ok()) << tapped.message();
        ASSERT_TRUE(driver.typeText(text).ok());
        ASSERT_TRUE(driver.tap(name).ok());
        ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    }
    // Reads the last update_userinfo request, so it is used only after at least one has been sent.
    std::optional<std::string> sentCity() const { return service.lastRequest("update_userinfo")->field("update_city"); }
    Value storedCity() const { return AppUtils::getConfigureWithName(RecordStore::kUserInfo)["city"]; }
};

// The three cases run one after another on the same open screen, and each replaces both replies
// before choosing 杭州.
TEST_F(ModifyCityVCTest, AFailedOrRefusedSaveKeepsTheRecordAndPutsTheChosenCityBack) {
    auto screen = openCityChange();
    ASSERT_NE(screen, nullptr);
    const Value moved =
        Value::dictionary({{"userinfo", with(with(registered(), "city", "330100"), "city_name", "杭州")}});
    struct Case {
        const char* what;
        FixtureReply update;
        FixtureReply baseinfo;
        const char* banner;
    };
    for (const Case& c :
         {Case{"update refused", FixtureReply::refusal("暂不支持该城市"), FixtureReply::refusal("-"), "暂不支持该城市"},
          Case{"update failed", FixtureReply::dropConnection(), FixtureReply::refusal("-"), "似乎已断开与互联网的连接"},
          Case{"structure refused", FixtureReply::ok(moved), FixtureReply::refusal("城市数据错误"), "城市数据错误"}}) {
        SCOPED_TRACE(c.what);
        service.reply("update_userinfo", c.update);
        service.reply("get_baseinfo", c.baseinfo);
        chooseHangzhou();
        EXPECT_EQ(service.lastRequest("update_userinfo")->field("update_city"), std::optional<std::string>("330100"));
        EXPECT_EQ(driver.banners().back().title, c.banner);
        EXPECT_EQ(utils.chooseLocation().text(), "上海");
        EXPECT_EQ(storedCity().text(), "310000");
        EXPECT_EQ(personalStack()->topViewController(), screen);
    }
}

TEST_F(ModifyCityVCTest, ASavedCityStoresTheRecordAndTheStructureAndGoesBack) {
    auto screen = openCityChange();
    ASSERT_NE(screen, nullptr);
    service.reply("update_userinfo",
                  FixtureReply::ok(Value::dictionary(
                      {{"userinfo", with(with(registered(), "city", "330100"), "city_name", "杭州")}})));
    // An "updated" structure reply is what lets the save complete.
    service.reply("get_baseinfo", FixtureReply::updated(Value::dictionary({{"exam_structure", Value::array()}})));
    auto updates = record(AppNotifications::kUpdateSub);
    chooseHangzhou();
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("city"), std::optional<std::string>("330100"));
    EXPECT_EQ(driver.banners().back().title, "城市修改成功");
    EXPECT_EQ(utils.chooseLocation().text(), "杭州");
    EXPECT_EQ(storedCity().text(), "330100");
    EXPECT_EQ(updates->size(), 1u);
    // After the success banner the screen leaves the stack within a second.
    advance(1);
    EXPECT_NE(personalStack()->topViewController(), screen);
}

TEST_F(ModifyCityVCTest, ALocatedCityTheListDoesNotKnowIsRefusedWithTheOldCityKept) {
    auto screen = openCityChange();
    utils.setCurrenLocation(Value("拉萨"));
    // Clearing the failure value makes locationSuccess true. reloadData then adds the GPS row for
    // 拉萨.
    utils.setLocationFailed(Value());
    ASSERT_TRUE(utils.locationSuccess());
    screen->tableView()->reloadData();
    ASSERT_TRUE(driver.tap("拉萨 GPS定位").ok());
    // 拉萨 is in neither list, so the tap is refused before any request is sent.
    EXPECT_EQ(driver.banners().back().title, ModifyCityVC::kUnknownCity);
    EXPECT_EQ(utils.chooseLocation().text(), "上海");
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);
}

TEST_F(ModifyCityVCTest, AHotCityButtonAndASearchResultSaveTheCityTheyShow) {
    auto screen = openCityChange();
    ASSERT_NE(screen, nullptr);
    // Every save in this test is refused, so the chosen location stays 上海 throughout.
    service.reply("update_userinfo", FixtureReply::refusal("暂不支持该城市"));
    // 深圳 is only in the hot-city grid, so the tap lands on its button.
    ASSERT_TRUE(driver.tap("深圳").ok());
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    EXPECT_EQ(sentCity(), std::optional<std::string>("440300"));
    // Five seconds pass so the refusal banner is gone before the search field is tapped.
    advance(5);  // the refusal's banner covers the search bar until it goes
    // The city already chosen is saved again all the same.
    chooseBySearch("sh", "上海");
    EXPECT_EQ(sentCity(), std::optional<std::string>("310000"));
    EXPECT_EQ(service.requestCount("update_userinfo"), 2u);
    EXPECT_EQ(utils.chooseLocation().text(), "上海");
}

}  // namespace
