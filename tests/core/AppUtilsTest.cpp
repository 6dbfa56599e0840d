/*
 * Checks the shared utility object. It covers blank-value tests and lookups; building and
 * measuring attributed texts; the shared location state and API path resolution; configuration
 * records in the app home's Documents directory; the client identifier kept in the keychain;
 * run-loop clock times; dialling and store links; push tag retries; and the screens it builds from
 * registered factories. The static helpers are tested without a fixture. The rest use a fixture
 * with a test environment, the shared object and a temporary home, so files, the keychain and
 * registrations start empty in each test.
 */
#include "core/AppUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ScreenRegistry.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AppStore.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

class AppUtilsTest : public ::testing::Test {
protected:
    TestEnvironment environment;
    AppUtils& utils = AppUtils::sharedAppUtils();
    TemporaryHome home;
};

// --- Blank values ---

TEST(AppUtilsValuesTest, ValString) {
    struct Case {
        Value value;
        bool blank;
    };
    const Case cases[] = {
        {Value(), true},
        {Value::null(), true},
        {"", true},
        {"   ", true},
        {"null", true},
        {"<null>", true},
        {"(null)", true},
        {0, false},
        {" a", false},
        {"\t", false},
        {Value::dictionary({{"k", 1}}), false},
    };
    // valString is true for blank values: none, null, empty or all-space texts, and the three
    // null-like texts. A tab, a leading-space word, the number 0 and a dictionary are not blank.
    for (const Case& c : cases) EXPECT_EQ(AppUtils::valString(c.value), c.blank) << c.value.text();
}

TEST(AppUtilsValuesTest, ValArrayAndIsValidateString) {
    // valArray gives the element count for an array and 0 for anything else.
    EXPECT_EQ(AppUtils::valArray(Value::array({1, 2})), 2u);
    EXPECT_EQ(AppUtils::valArray(Value::dictionary({{"a", 1}})), 0u);
    EXPECT_EQ(AppUtils::valArray(Value()), 0u);

    std::string seen = "unset";
    // The blank callback runs for whitespace. Anything else reaches the text callback as text,
    // including a number.
    AppUtils::isValidateString(
        " ", [&] { seen = "blank"; }, [&](const std::string& t) { seen = t; });
    EXPECT_EQ(seen, "blank");
    AppUtils::isValidateString(
        12, [&] { seen = "blank"; }, [&](const std::string& t) { seen = t; });
    EXPECT_EQ(seen, "12");
}

TEST(AppUtilsValuesTest, IsValidateMobile) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Only 11 plain ASCII digits pass, and among those only the listed prefixes. A full-width
    // digit, commas, letters, or a wrong length all fail.
    const Case cases[] = {
        {"13800138000", true},   {"14512345678", true},
        {"14712345678", true},   {"15912345678", true},
        {"17012345678", true},   {"18012345678", true},
        {"12812345678", false},  {"14612345678", false},
        {"1451234567", false},   {"145123456789", false},
        {"1,512345678", false},  {"14,12345678", false},
        {"1381234567８", false}, {"", false},
        {"1380013800a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AppUtils::isValidateMobile(c.text), c.valid) << c.text;
}

TEST(AppUtilsValuesTest, GetNewDictionaryByArrayKeysByTextAndLaterWins) {
    const Value first = Value::dictionary({{"qid", 7}, {"n", "first"}});
    const Value second = Value::dictionary({{"qid", "7"}, {"n", "second"}});
    const Value noKey = Value::dictionary({{"n", "none"}});
    // Items are keyed by the text of their field, so 7 and "7" collide and the later item wins. An
    // item without the field lands under "(null)".
    const Value lookup = AppUtils::getNewDictionaryByArray(Value::array({first, second, noKey}), "qid");
    EXPECT_EQ(lookup.keys(), (std::vector<std::string>{"7", "(null)"}));
    // The lookup holds the item itself, not a copy.
    EXPECT_TRUE(lookup["7"].sameObject(second));
    // A non-array input gives an empty result, and a missing input still gives a dictionary.
    EXPECT_EQ(AppUtils::getNewDictionaryByArray(Value::dictionary({{"qid", 1}}), "qid").count(), 0u);
    EXPECT_TRUE(AppUtils::getNewDictionaryByArray(Value(), "qid").isDictionary());
}

TEST(AppUtilsValuesTest, IntToString) {
    EXPECT_EQ(AppUtils::intToString(-42), "-42");
    EXPECT_EQ(AppUtils::intToString(9000000000LL), "9000000000");
}

// --- Attributed texts ---

TEST(AppUtilsTextTest, TwoPartTextPutsEachFontOnItsOwnRangeAndBlankBecomesASpace) {
    const Font big = Font::system(17), small = Font::system(12);
    // An all-space first part becomes a single space, so character 0 takes the first font and the
    // rest take the second.
    const AttributedString text = AppUtils::setAttrFirstString("  ", big, "答案", small);
    EXPECT_EQ(text.text(), " 答案");
    EXPECT_EQ(text.attributesAt(0).font, big);
    EXPECT_EQ(text.attributesAt(1).font, small);
    EXPECT_EQ(text.attributesAt(2).font, small);

    // The number 12 is turned into text. The parts meet at index 5 because the first part is five
    // characters long.
    const AttributedString colored =
        AppUtils::setAttrFirstString("正确答案：", Color::black(), big, 12, Color::white(), small);
    EXPECT_EQ(colored.text(), "正确答案：12");
    EXPECT_EQ(colored.attributesAt(4).foregroundColor, Color::black());
    EXPECT_EQ(colored.attributesAt(5).foregroundColor, Color::white());
    EXPECT_EQ(colored.attributesAt(5).font, small);
}

TEST(AppUtilsTextTest, FourPartTextColoursEachPartAndBlankPartsBecomeSpaces) {
    const Color c1 = Color::rgb(1, 0, 0), c2 = Color::rgb(2, 0, 0), c3 = Color::rgb(3, 0, 0), c4 = Color::rgb(4, 0, 0);
    // The blank second part becomes one space at index 4, making 4 + 1 + 4 + 3 = 12 characters.
    // Only colours are set.
    const AttributedString shown = AppUtils::setAttrAnswerString("正确答案", c1, "", c2, "你的答案", c3, "A、B", c4);
    EXPECT_EQ(shown.text(), "正确答案 你的答案A、B");
    EXPECT_EQ(shown.attributesAt(3).foregroundColor, c1);
    EXPECT_EQ(shown.attributesAt(4).foregroundColor, c2);
    EXPECT_EQ(shown.attributesAt(5).foregroundColor, c3);
    EXPECT_EQ(shown.attributesAt(9).foregroundColor, c4);
    EXPECT_EQ(shown.attributesAt(11).foregroundColor, c4);
    EXPECT_EQ(shown.length(), 12u);
    EXPECT_FALSE(shown.attributesAt(9).font.has_value());  // the label's font applies

    // A null last part also becomes a space that still gets its colour.
    const AttributedString blankLast = AppUtils::setAttrAnswerString("a", c1, "b", c2, "c", c3, Value::null(), c4);
    EXPECT_EQ(blankLast.text(), "abc ");
    EXPECT_EQ(blankLast.attributesAt(3).foregroundColor, c4);
}

TEST(AppUtilsTextTest, LineSpacedTextIsNothingWhenBlank) {
    // Blank text gives no attributed text at all; otherwise the spacing covers the text from its
    // first character to its last.
    EXPECT_FALSE(AppUtils::setAttrWithString("null", 7));
    const auto text = AppUtils::setAttrWithString("材料\n第二行", 7);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->attributesAt(0).lineSpacing, 7);
    EXPECT_EQ(text->attributesAt(text->length() - 1).lineSpacing, 7);
}

TEST(AppUtilsTextTest, CalculateRectMeasuresInTheSystemFontAndMissingTextIsZero) {
    // Missing text measures as a zero rectangle. Narrowing the width to 40 wraps the text taller
    // while staying within that width.
    EXPECT_EQ(AppUtils::getCalculateRectWithString(Value(), 100, 100, 15), Rect());
    const Rect one = AppUtils::getCalculateRectWithString("会计基础", 1000, 1000, 15);
    const Rect wrapped = AppUtils::getCalculateRectWithString("会计基础会计基础会计基础", 40, 1000, 15);
    EXPECT_GT(one.width(), 0);
    EXPECT_GT(wrapped.height(), one.height());
    EXPECT_LE(wrapped.width(), 40);
}

// --- Shared state and API paths ---

TEST_F(AppUtilsTest, LocationSuccessOnlyWithoutALocatingText) {
    // Success holds until a locating or failure text is set, and an empty text restores it.
    EXPECT_TRUE(utils.locationSuccess());  // nothing set yet
    for (const char* failure : {"正在定位...", "定位失败", "当前定位不可用", "定位服务未打开", "请重新尝试定位"}) {
        utils.setLocationFailed(failure);
        EXPECT_FALSE(utils.locationSuccess()) << failure;
    }
    utils.setLocationFailed("");
    EXPECT_TRUE(utils.locationSuccess());
}

TEST_F(AppUtilsTest, GetApiPathPrefersTheFunctionTableThenTheCachedCommonInformation) {
    utils.setBaseDic(Value::dictionary(
        {{"api_rootpath", "http://cached"},
         {"api_functions", Value::dictionary({{"get_userinfo", "<rootpath>/u"}, {"bind_user", "<rootpath>/b"}})}}));
    // With no live function table, the path comes from the cached common information's root and
    // function list.
    EXPECT_EQ(AppUtils::getApiPath("get_userinfo"), "http://cached/u");  // table still empty

    utils.setKAPI_BASE_URL("http://live");
    // Every <rootpath> in a template is replaced by the live root. Names missing from the live
    // table fall back to the cached one, and blank or unknown names give no path.
    utils.setKAPI_METHOD(Value::dictionary({{"get_userinfo", "<rootpath>/api/<rootpath>"}, {"blank", "  "}}));
    EXPECT_EQ(AppUtils::getApiPath("get_userinfo"), "http://live/api/http://live");
    EXPECT_EQ(AppUtils::getApiPath("bind_user"), "http://cached/b");
    EXPECT_EQ(AppUtils::getApiPath("blank"), std::nullopt);
    EXPECT_EQ(AppUtils::getApiPath("unknown"), std::nullopt);

    utils.setKAPI_BASE_URL(Value());  // an absent root counts as ""
    // With an empty root, both placeholders vanish, leaving "/api/".
    EXPECT_EQ(AppUtils::getApiPath("get_userinfo"), "/api/");
}

TEST_F(AppUtilsTest, Iphone4FollowsTheScreenWidth) {
    // The check follows only the main screen's width: 320 is true, 375 is false.
    Screen::main().setSize(Size{320, 480});
    EXPECT_TRUE(AppUtils::iphone4());
    Screen::main().setSize(Size{375, 667});
    EXPECT_FALSE(AppUtils::iphone4());
}

// --- Configuration files ---

TEST_F(AppUtilsTest, LookingUpAPathOrReadingAMissingRecordCreatesNothing) {
    const std::string path = AppUtils::getConfigureFileName("mainInfo");
    // The path is under the home's Documents directory with a .plist suffix.
    EXPECT_EQ(path, home.path() + "/Documents/mainInfo.plist");
    EXPECT_TRUE(AppUtils::getConfigureWithName("mainInfo").isMissing());
    EXPECT_TRUE(AppUtils::getConfigureWithName("neverWritten").isMissing());
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/Documents")) << "a read leaves nothing behind";
}

TEST_F(AppUtilsTest, AFailedWriteIsReportedAndLoggedAndTheRecordIsReadFromMemory) {
    std::vector<std::string> logged;
    Log::setSink([&logged](const std::string& line) { logged.push_back(line); });
    // A directory in the file's place makes the write fail.
    std::filesystem::create_directories(AppUtils::getConfigureFileName("userInfo"));  // no file can go there

    const Value record = Value::dictionary({{"registered", "1"}, {"mobile", "13800000000"}});
    EXPECT_FALSE(AppUtils::setConfigure("userInfo", record));
    EXPECT_EQ(AppUtils::getConfigureWithName("userInfo"), record);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("userInfo"), std::string::npos) << logged[0];
    EXPECT_EQ(logged[0].find("13800000000"), std::string::npos) << "what a record holds is never logged";

    // A non-dictionary is rejected without writing, so nothing more is logged.
    EXPECT_FALSE(AppUtils::setConfigure("userInfo", Value::array({1})));  // no record: not a write failure
    EXPECT_EQ(logged.size(), 1u);
    Log::reset();
}

TEST_F(AppUtilsTest, ArrayOrDamagedFilesReadAsNothing) {
    // A truncated plist and one whose root is an array both read as missing, and setConfigure
    // refuses an array.
    ASSERT_TRUE(AtomicFile::write(AppUtils::getConfigureFileName("damaged"), "<?xml version=\"1.0\"?><plist><dict>"));
    EXPECT_TRUE(AppUtils::getConfigureWithName("damaged").isMissing());
    EXPECT_FALSE(AppUtils::setConfigure("list", Value::array({1, 2})));
    const char* arrayPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><string>a</string></array></plist>)";
    ASSERT_TRUE(AtomicFile::write(AppUtils::getConfigureFileName("list"), arrayPlist));
    EXPECT_TRUE(AppUtils::getConfigureWithName("list").isMissing());
}

TEST_F(AppUtilsTest, ARecordHoldingNullsIsStoredWithoutThem) {
    // Stored even with JSON nulls: dropped from dictionaries, "" in arrays.
    const Value record = Value::fromJson(R"({"city":"1","exam":null,"tags":["a",null],"n":{"x":null,"y":2}})");
    ASSERT_TRUE(AppUtils::setConfigure("userInfo", record));
    Value read = AppUtils::getConfigureWithName("userInfo");
    EXPECT_EQ(read, Value::fromJson(R"({"city":"1","tags":["a",""],"n":{"y":2}})"));

    read.set("city", "2");  // a new mutable copy each read
    EXPECT_EQ(AppUtils::getConfigureWithName("userInfo")["city"].text(), "1");
}

TEST_F(AppUtilsTest, RemoveConfigureDeletesOnlyWhenPresent) {
    // Removing deletes the file, and a second remove finds nothing and has no effect.
    ASSERT_TRUE(AppUtils::setConfigure("mywrong", Value::dictionary({{"a", 1}})));
    AppUtils::removeConfigureWithName("mywrong");
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/Documents/mywrong.plist"));
    AppUtils::removeConfigureWithName("mywrong");  // nothing to remove: no effect
}

// --- Client identifier ---

TEST_F(AppUtilsTest, TheClientIdentifierIsMadeOnFirstUseAndKeptAcrossLaunches) {
    EXPECT_FALSE(Keychain::read("pylox", "usermark"));
    const std::string made = AppUtils::getUUID();
    // A new identifier is 36 characters and is written to the keychain at once.
    EXPECT_EQ(made.size(), 36u);
    EXPECT_EQ(Keychain::read("pylox", "usermark"), made);

    environment.restartProcess();  // another launch with the same app home
    EXPECT_EQ(AppUtils::getUUID(), made);

    ASSERT_TRUE(Keychain::write("pylox", "usermark", "STORED-BY-AN-EARLIER-INSTALL"));
    // A value already in the keychain wins over the one made here, while a blank one is passed
    // over and the earlier identifier comes back.
    EXPECT_EQ(AppUtils::getUUID(), "STORED-BY-AN-EARLIER-INSTALL");
    ASSERT_TRUE(Keychain::write("pylox", "usermark", "  "));  // blank counts as none
    EXPECT_EQ(AppUtils::getUUID(), made);
}

// --- Time, dialling, store ---

TEST_F(AppUtilsTest, CurrentTimeComesFromTheRunLoopClockInLocalTime) {
    const char* oldZone = std::getenv("TZ");
    const std::string saved = oldZone ? oldZone : "";
    // Fixing the zone and the clock makes the texts exact. The zone is restored at the end so
    // later tests keep theirs.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    auto clock = std::make_shared<ManualClock>(1700000000.0);  // 2023-11-15 06:13:20 in Beijing
    RunLoop::main().setClock(clock);

    // true adds the time to the slash-separated date. getNowTimeSecond uses dashes.
    EXPECT_EQ(AppUtils::getNowTimeNeedMin(true), "2023/11/15 06:13:20");
    EXPECT_EQ(AppUtils::getNowTimeNeedMin(false), "2023/11/15");
    EXPECT_EQ(AppUtils::getNowTimeSecond(), "2023-11-15 06:13:20");

    if (oldZone) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(AppUtilsTest, CallPhoneDialsOnlyDigitsPlusAndMinus) {
    // Numbers with other characters, a scheme of their own, or no digits open nothing. The two
    // numbers that pass open with the telprompt scheme.
    AppUtils::callPhone("400-810-8888");
    AppUtils::callPhone("+8613800138000");
    AppUtils::callPhone("138;reboot");
    AppUtils::callPhone("tel:110");
    AppUtils::callPhone("");
    EXPECT_EQ(Application::shared().openedURLs(),
              (std::vector<std::string>{"telprompt://400-810-8888", "telprompt://+8613800138000"}));
}

TEST_F(AppUtilsTest, OpenAppstoreOpensThisApplicationsStorePage) {
    // Without a store identifier nothing is opened. With one, the store page URL is opened once.
    AppUtils::openAppstore();
    EXPECT_TRUE(Application::shared().openedURLs().empty());  // no store identifier set up
    AppStore::shared().setStoreIdentifier("123456789");
    AppUtils::openAppstore();
    ASSERT_EQ(Application::shared().openedURLs().size(), 1u);
    EXPECT_EQ(Application::shared().openedURLs()[0], AppStore::shared().storePageURL());
}

TEST_F(AppUtilsTest, DeviceModelIsASetting) {
    // In this test environment the model starts as "Linux", and setDeviceModel replaces it.
    EXPECT_EQ(AppUtils::getDevices(), "Linux");
    AppUtils::setDeviceModel("Phone 6");
    EXPECT_EQ(AppUtils::getDevices(), "Phone 6");
}

// --- Push tags and alias ---

TEST_F(AppUtilsTest, TagsAliasTimeoutsAreRetriedABoundedNumberOfTimes) {
    struct Case {
        std::vector<int> results;
        std::size_t calls;
    };
    // Only the time-out result is retried, and at most three times. Any other result, success
    // included, ends the run.
    const Case cases[] = {
        {{0}, 1},                                   // success ends it
        {{6002, 0}, 2},                             // one time-out, then success
        {{6002, 6002, 6002, 6002, 6002, 6002}, 4},  // the first call and three retries
        {{6002, 6001}, 2},                          // another failure is not retried
    };
    for (const Case& c : cases) {
        // Each row gets a fresh push client, so call records and scripted results do not carry
        // over.
        environment.restartProcess();
        PushClient& push = PushClient::shared();
        push.setup(Value(), "key", "channel", false);
        push.scriptTagsAliasResults(c.results);
        push.setTagsAndAlias({"110000"}, "uid-1", AppUtils::tagsAliasHandler());
        // Retries are queued on the run loop, so it is drained until no work is left.
        while (RunLoop::main().runPending() > 0) {}
        ASSERT_EQ(push.tagsAliasCalls().size(), c.calls);
        for (const auto& call : push.tagsAliasCalls()) {
            EXPECT_EQ(call.tags, (std::set<std::string>{"110000"}));
            EXPECT_EQ(call.alias, "uid-1");
        }
    }
}

// --- Screens of later subsystems ---

class StandInScreen : public ViewController {
public:
    Value inputs;
};

class StandInSideMenu : public SideMenu {
public:
    // Counts calls so the test can tell how often the menu was shown.
    void showView() override { ++shown; }
    int shown = 0;
};

TEST_F(AppUtilsTest, YkShowLoginPushesTheGuestCompletionScreenWithItsSignInLinkHidden) {
    auto made = std::make_shared<std::vector<std::shared_ptr<StandInScreen>>>();
    // The factory keeps each screen it makes along with its inputs, so the test can check what was
    // pushed.
    ScreenRegistry::shared().registerScreen("CompleteDataVC", [made](const Value& inputs) {
        auto screen = std::make_shared<StandInScreen>();
        screen->inputs = inputs;
        made->push_back(screen);
        return screen;
    });
    auto practice = std::make_shared<ViewController>();
    auto navigation = NavigationController::create(practice);

    // The screen is pushed onto the navigation stack holding practice, with both flags set in its
    // inputs.
    AppUtils::ykShowLogin(practice);

    ASSERT_EQ(made->size(), 1u);
    EXPECT_EQ(navigation->topViewController(), made->front());
    EXPECT_TRUE(made->front()->inputs["hiddenLogin"].boolValue());
    EXPECT_TRUE(made->front()->inputs["needChangeStatus"].boolValue());

    // Neither a screen outside any navigation nor a null screen makes a new screen.
    AppUtils::ykShowLogin(std::make_shared<ViewController>());  // outside any navigation: nothing
    AppUtils::ykShowLogin(nullptr);
    EXPECT_EQ(made->size(), 1u);
}

TEST_F(AppUtilsTest, ShowLeftViewMakesTheSideMenuOnceAndShowsItEachTime) {
    // Without a factory nothing is made, so leftView stays empty.
    AppUtils::showLeftView();  // nothing registered: nothing happens
    EXPECT_FALSE(utils.leftView());

    int made = 0;
    ScreenRegistry::shared().setSideMenuFactory([&made] {
        ++made;
        return std::make_shared<StandInSideMenu>();
    });
    AppUtils::showLeftView();
    AppUtils::showLeftView();

    // The factory ran once and both calls showed the same menu.
    EXPECT_EQ(made, 1);
    auto menu = std::dynamic_pointer_cast<StandInSideMenu>(utils.leftView());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->shown, 2);
}

}  // namespace
