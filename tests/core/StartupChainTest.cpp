// The start-up request chain against the fixture service: requests, stored files and versions,
// fallbacks to an earlier run's files, failures and the chooser's retry.

#include <algorithm>
#include <filesystem>

#include "core/IntroTemplatesFetch.h"
#include "core/StoredVersion.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/Banner.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/core/LaunchFixture.h"
#include "tests/support/fixture/FolderWatch.h"
#include "platform/UsingPlatform.h"

namespace {

using Fields = std::vector<std::string>;

// Uses LaunchFixture's service, images, launch, quit and reload, and its events list of
// loadsuccess and loadfail notifications; adds one helper that serves a chosen style picture.
class StartupChainTest : public LaunchFixture {
protected:
    // Every function answers usefully, the common information naming the picture at `path` of the picture
    // server as its no-network picture; returns the picture's URL.
    std::string serveFullRunWithStylePicture(const std::string& path) {
        // The full run is served first so that the get_commoninfo reply set below replaces its
        // reply for that function.
        serveFullRun();
        const std::string url = images.url(path);
        Value info = commonInfo();
        // Only the "wuxinhao" entry under style.img is changed; the rest of the common information
        // stays as commonInfo() builds it.
        info["style"]["img"].set("wuxinhao", Value(url));
        service.reply("get_commoninfo", FixtureReply::updated(info));
        return url;
    }
};

TEST_F(StartupChainTest, FirstLaunchSendsEachRequestAsTheServiceExpectsAndStoresEveryRecord) {
    // Set before launching because get_userinfo and get_intropage_templates send the model as
    // mobile_model, checked below.
    AppUtils::setDeviceModel("TestPhone");
    serveFullRun();
    launch();

    EXPECT_EQ(events, threeSuccesses);

    // Each request: its fields (caller's first, then the envelope) and their values.
    const auto common = service.lastRequest("get_commoninfo");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->path, "/2.0/get_commoninfo/v4");
    // fieldNames is compared as an ordered list: the caller's fields come first, then clientcode,
    // ver and a.
    EXPECT_EQ(common->fieldNames(), (Fields{"updatetime", "clientcode", "ver", "a"}));
    // An empty updatetime means no version was stored yet, as on any first launch.
    EXPECT_EQ(common->field("updatetime"), "");
    EXPECT_EQ(common->field("ver"), "i_130");
    EXPECT_EQ(common->field("a"), "pylox");
    EXPECT_EQ(common->field("clientcode"), AppUtils::getUUID());

    const auto user = service.lastRequest("get_userinfo");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->fieldNames(), (Fields{"mobile_model", "clientcode", "ver", "a"}));
    EXPECT_EQ(user->field("mobile_model"), "TestPhone");
    // get_userinfo is sent only after the common information has been applied, since its key is
    // the one that reply carried.
    EXPECT_EQ(user->field("a"), "key2") << "the product key of the new common information";

    const auto exam = service.lastRequest("get_baseinfo");
    ASSERT_TRUE(exam);
    // The city is taken from the user record that get_userinfo returned; a stored version would
    // add an updatetime field.
    EXPECT_EQ(exam->fieldNames(), (Fields{"city", "clientcode", "ver", "a"})) << "no version on a first launch";
    EXPECT_EQ(exam->field("city"), "1101");

    const auto base = service.lastRequest("get_user_baseinfo");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->fieldNames(), (Fields{"clientcode", "ver", "a"}));

    const auto intro = service.lastRequest("get_intropage_templates");
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->fieldNames(), (Fields{"mobile_model", "updatetime", "clientcode", "ver", "a"}));
    EXPECT_EQ(intro->field("mobile_model"), "TestPhone");
    EXPECT_EQ(intro->field("updatetime"), "");

    // Files, versions and the shared state.
    EXPECT_EQ(stored("baseData"), commonInfo());
    EXPECT_EQ(stored("userInfo"), userInfo());
    EXPECT_EQ(stored("mainInfo"), mainInfo());
    EXPECT_EQ(stored("baseUserInfo"), baseUserInfo());
    EXPECT_EQ(stored("intropage"), intropage());
    // Each version is remembered once its record has been stored.
    EXPECT_EQ(version("cominfo_updatetime"), Value("100"));
    EXPECT_EQ(version("intr_updatetime"), Value("9"));

    const AppUtils& utils = AppUtils::sharedAppUtils();
    // The shared AppUtils takes its base URL, function table and key from the new common
    // information, not from defaults.
    EXPECT_EQ(utils.kAPI_BASE_URL(), Value(service.rootPath()));
    EXPECT_EQ(utils.kAPI_METHOD(), service.apiFunctions());
    EXPECT_EQ(utils.kAPI_KEY(), Value("key2"));
    EXPECT_EQ(utils.baseDic(), commonInfo());
    EXPECT_EQ(utils.mainInfo(), mainInfo());
    EXPECT_EQ(utils.subjectsArray(), mainInfo()["exam_structure"]);
    EXPECT_EQ(utils.baseUserInfo(), baseUserInfo());
    EXPECT_EQ(ColorConfig::shared().bgcolor_1(), Color::fromHex(0xff0000));
    EXPECT_EQ(ColorConfig::shared().color_1(), Color::black()) << "a colour left out is black";

    // Fetched ahead: the no-network picture, the logos, and every intro page that has an image.
    EXPECT_EQ(fetchedImages(), (Fields{"/img/logo1.png", "/img/logo2.png", "/img/p1.png", "/img/p2.png", "/img/p3.png",
                                       "/img/wuxinhao.png"}));
    // A clean run raises no failure banner.
    EXPECT_TRUE(BannerPresenter::history().empty());
}

TEST_F(StartupChainTest, AStylePictureDeclaringTooManyPixelsNeitherStopsALaunchNorIsCached) {
    const std::string huge = serveFullRunWithStylePicture("/huge/wuxinhao.jpg");
    // Three launches in a row: fetchedImages counts across runs, so a count of at least the run
    // number shows the picture was fetched again each launch and never served from a cache.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        launch();
        EXPECT_EQ(events, threeSuccesses);
        const auto fetched = fetchedImages();
        EXPECT_GE(std::count(fetched.begin(), fetched.end(), "/huge/wuxinhao.jpg"), run) << "fetched again: never kept";
        // Nothing appears at the path the image cache would write this picture to.
        EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(huge)));
        quit();
    }
}

// The start-up picture is stored and never decoded: a picture of thousands of scans is refused from its
// bytes before it is written (no file ever appears in the picture folder), and asked for once a launch
// however often the launch asks.
TEST_F(StartupChainTest, AStylePictureOfThousandsOfScansIsNeverStoredAndAskedForOncePerLaunch) {
    const std::string scans = serveFullRunWithStylePicture("/scans/wuxinhao.jpg");
    // FolderWatch records every file that appears in the picture cache's folder during the whole
    // case.
    FolderWatch folder(std::filesystem::path(ImageCacheTestApi::diskPath(scans)).parent_path());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        launch();
        EXPECT_EQ(events, threeSuccesses);
        // An explicit download of the same picture during the launch; finish() lets it and the
        // launch's own fetch complete.
        AppUtils::downImageWithStringRul(Value(scans));
        finish();
        const auto fetched = fetchedImages();
        // The cumulative count equals the run number exactly: one request per launch, even with
        // the extra download asked for.
        EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "/scans/wuxinhao.jpg"), run);
        quit();
    }
    // The other pictures of these records are no pictures either: nothing at all was written.
    EXPECT_EQ(folder.appeared(), Fields{});
}

TEST_F(StartupChainTest, LaterLaunchSendsTheStoredVersionsAndTheLaunchTimeVersionToTheExamStructure) {
    serveFullRun();
    launch();
    // The first launch stores every record and its version, so the second launch has versions to
    // send.
    quit();

    // The service has newer common information this time; get_baseinfo still names the stored one.
    service.reply("get_commoninfo", FixtureReply::updated(commonInfo("200")));
    // Cleared so lastRequest shows only the second launch's requests.
    service.clearRequests();
    launch();

    EXPECT_EQ(events, threeSuccesses);
    EXPECT_EQ(service.lastRequest("get_commoninfo")->field("updatetime"), "100");
    EXPECT_EQ(service.lastRequest("get_intropage_templates")->field("updatetime"), "9");
    // get_baseinfo names the version the launch started with ("100"), not the "200" just received,
    // and the delegate's baseDic still reports "100" while the stored version is "200".
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("updatetime"), "100");
    EXPECT_EQ(version("cominfo_updatetime"), Value("200"));
    EXPECT_EQ(delegate->baseDic()["updated_time"], Value("100"));
}

TEST_F(StartupChainTest, BlankCitySkipsTheExamStructureAndCountsItsSuccessOnceStepFourHasStarted) {
    serveFullRun();
    // A user record whose city is empty.
    service.reply("get_userinfo", FixtureReply::ok(userInfo("")));
    // Refused with no stored base user file, so step four fails after the second success.
    service.reply("get_user_baseinfo", FixtureReply::refusal("无"));
    launch();

    // get_baseinfo is never sent when the city is blank.
    EXPECT_EQ(service.requestCount("get_baseinfo"), 0u);
    // The second success came before step 4's own outcome (here its failure, with no stored file).
    EXPECT_EQ(events, (Fields{"loadsuccess", "loadsuccess", "loadfail get_user_baseinfo"}));
}

// A step that does not get its record falls back to the file of an earlier run, or fails by name.
struct FallbackCase {
    // Becomes the test's name through the naming lambda of the instantiation, so it must be unique
    // and made of letters and digits.
    const char* name;
    const char* function;    // the step that gets no useful reply
    FixtureReply reply;      // what it gets instead
    const char* storedFile;  // the earlier run's file that is there ("" for none)
    // The loadsuccess and loadfail events expected, in order.
    std::vector<std::string> events;
};

class StartupChainFallbackTest : public LaunchFixture, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(StartupChainFallbackTest, FallsBackToTheStoredFileOrFailsWithTheStepsName) {
    const FallbackCase& c = GetParam();
    serveFullRun();
    service.reply(c.function, c.reply);
    // At most one earlier-run file is planted, chosen by storedFile; "" plants none.
    if (std::string(c.storedFile) == "mainInfo") AppUtils::setConfigure("mainInfo", mainInfo("事业单位"));
    if (std::string(c.storedFile) == "baseUserInfo")
        AppUtils::setConfigure("baseUserInfo", Value::dictionary({{"uid", "old"}}));
    if (std::string(c.storedFile) == "userInfo") AppUtils::setConfigure("userInfo", userInfo("3301"));
    // Read after planting, so the check below compares with the file the launch found.
    const Value userFileBefore = stored("userInfo");

    launch();

    EXPECT_EQ(events, c.events);
    const AppUtils& utils = AppUtils::sharedAppUtils();
    if (std::string(c.storedFile) == "mainInfo") {
        EXPECT_EQ(utils.mainInfo(), mainInfo("事业单位"));
        EXPECT_EQ(utils.subjectsArray(), mainInfo("事业单位")["exam_structure"]);
    }
    if (std::string(c.storedFile) == "baseUserInfo") {
        EXPECT_EQ(utils.baseUserInfo()["uid"], Value("old"));
    }
    // A failed get_userinfo leaves the user file alone and stops the chain before get_baseinfo.
    if (std::string(c.function) == "get_userinfo") {
        EXPECT_EQ(stored("userInfo"), userFileBefore) << "the earlier user record is left as it was";
        EXPECT_EQ(service.requestCount("get_baseinfo"), 0u);
    }
    // rfind with position 0 tests for a prefix: if the last event is a loadfail, exactly one
    // banner with the chain's failure text was raised, otherwise none was.
    if (c.events.back().rfind("loadfail", 0) == 0) {
        ASSERT_EQ(BannerPresenter::history().size(), 1u);
        EXPECT_EQ(BannerPresenter::history()[0].title, StartupChain::kFailureText);
    } else {
        EXPECT_TRUE(BannerPresenter::history().empty());
    }
}

// Three successes: a run that reaches its end, whether from fresh replies or from stored files.
const Fields kSuccess{"loadsuccess", "loadsuccess", "loadsuccess"};

// A success reply with an empty structure, or none, counts as no success and falls back to stored
// mainInfo when there is one; a failed get_intropage_templates still yields three successes.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartupChainFallbackTest,
    ::testing::Values(
        FallbackCase{"UserRefusedWithStoredExamStructure", "get_userinfo", FixtureReply::refusal("x"), "mainInfo",
                     kSuccess},
        FallbackCase{"UserRefusedWithStoredUserButNoExamStructure",
                     "get_userinfo",
                     FixtureReply::refusal("x"),
                     "userInfo",
                     {"loadsuccess", "loadfail get_userinfo"}},
        FallbackCase{"UserUnreachable",
                     "get_userinfo",
                     FixtureReply::dropConnection(),
                     "",
                     {"loadsuccess", "loadfail get_userinfo"}},
        FallbackCase{"ExamStructureTrueIsNoSuccess", "get_baseinfo",
                     FixtureReply::ok(Value::dictionary({{"exam_structure", Value::array()}})), "mainInfo", kSuccess},
        FallbackCase{"ExamStructureTrueWithoutStoredFile",
                     "get_baseinfo",
                     FixtureReply::ok(Value::dictionary()),
                     "",
                     {"loadsuccess", "loadfail get_baseinfo"}},
        FallbackCase{"ExamStructureUndecodable", "get_baseinfo", FixtureReply::raw("x"), "mainInfo", kSuccess},
        FallbackCase{"ExamStructureUpdatedWithoutRecord", "get_baseinfo",
                     FixtureReply::envelope(Value::dictionary({{"status", "updated"}})), "mainInfo", kSuccess},
        FallbackCase{"BaseUserRefusedWithStoredFile", "get_user_baseinfo", FixtureReply::refusal("x"), "baseUserInfo",
                     kSuccess},
        FallbackCase{"BaseUserServerError",
                     "get_user_baseinfo",
                     FixtureReply::httpError(500),
                     "",
                     {"loadsuccess", "loadsuccess", "loadfail get_user_baseinfo"}},
        FallbackCase{"IntroTemplatesFailureIsIgnored", "get_intropage_templates", FixtureReply::dropConnection(), "",
                     kSuccess}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(StartupChainTest, FirstLaunchWithoutNetworkFailsOnceAndTheRetryResumesTheChain) {
    serveFullRun();
    // enqueue affects only the next get_commoninfo request, so the retry below gets the full run's
    // reply.
    service.enqueue("get_commoninfo", FixtureReply::dropConnection());
    launch();

    EXPECT_EQ(events, (Fields{"loadfail get_commoninfo"}));
    // functionsRequested lists the function name of every request sent so far.
    EXPECT_EQ(functionsRequested(), (Fields{"get_commoninfo"})) << "nothing else of the chain runs";
    ASSERT_EQ(BannerPresenter::history().size(), 1u);
    EXPECT_EQ(BannerPresenter::history()[0].title, "数据加载失败，请检查网络状态");
    EXPECT_EQ(BannerPresenter::history()[0].subtitle, "");
    // Raised on the window's own root screen: no tab bar hosts banners yet.
    ASSERT_TRUE(BannerPresenter::currentBanner());
    // The banner's superview is the root screen's view, checked by identity.
    EXPECT_EQ(BannerPresenter::currentBanner()->superview(), delegate->window()->rootViewController()->view());

    // Reloading the failed step runs the chain from there: three successes are added and no second
    // banner appears.
    reload("get_commoninfo");
    EXPECT_EQ(events, (Fields{"loadfail get_commoninfo", "loadsuccess", "loadsuccess", "loadsuccess"}));
    EXPECT_EQ(BannerPresenter::history().size(), 1u);
}

TEST_F(StartupChainTest, RetryAfterExamStructureFailureSendsTheStoredUsersCityAndGoesOnFromThere) {
    serveFullRun();
    // Only the first get_baseinfo is refused; the retry gets the full run's reply.
    service.enqueue("get_baseinfo", FixtureReply::refusal("暂无"));
    launch();
    ASSERT_EQ(events, (Fields{"loadsuccess", "loadfail get_baseinfo"}));

    service.clearRequests();
    reload("get_baseinfo");

    // The retry sends get_baseinfo and then get_user_baseinfo; the earlier steps are not re-sent,
    // and the city comes from the user record stored by the first launch.
    EXPECT_EQ(functionsRequested(), (Fields{"get_baseinfo", "get_user_baseinfo"}));
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("city"), "1101");
    EXPECT_EQ(events, (Fields{"loadsuccess", "loadfail get_baseinfo", "loadsuccess", "loadsuccess"}));
}

TEST_F(StartupChainTest, ReloadRunsOnlyTheNamedStep) {
    serveFullRun();
    launch();
    struct Case {
        std::string object;
        Fields requests;
    };
    // Reloading a step re-sends it and the steps that follow it: get_commoninfo brings the whole
    // chain, get_userinfo its two followers; get_intropage_templates, an unknown name and an empty
    // name send nothing.
    const std::vector<Case> cases = {
        {"get_commoninfo",
         {"get_commoninfo", "get_userinfo", "get_intropage_templates", "get_baseinfo", "get_user_baseinfo"}},
        {"get_userinfo", {"get_userinfo", "get_baseinfo", "get_user_baseinfo"}},
        {"get_user_baseinfo", {"get_user_baseinfo"}},
        {"get_intropage_templates", {}},
        {"other", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        service.clearRequests();
        reload(c.object);
        Fields requested = functionsRequested();
        Fields expected = c.requests;
        // Both lists are sorted so only which requests were sent is compared, not their order.
        std::sort(requested.begin(), requested.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(requested, expected) << c.object;
    }
}

// get_commoninfo without new data: the stored file's root, table, key and colours are used; its
// no-network picture is fetched ahead only when the service did answer.
struct CommonInfoCase {
    const char* name;
    FixtureReply reply;
    // Whether the no-network picture is fetched ahead on this launch.
    bool pictureFetched;
};

class StoredCommonInfoTest : public LaunchFixture, public ::testing::WithParamInterface<CommonInfoCase> {};

TEST_P(StoredCommonInfoTest, UsesTheStoredCommonInformation) {
    serveFullRun();
    service.reply("get_commoninfo", GetParam().reply);
    // A stored file with version "50", key "oldkey" and a green bgcolor_1, so each value read
    // afterwards shows whether the stored or the served information was used.
    Value storedInfo = commonInfo("50", "oldkey");
    storedInfo["style"].set("color", Value::dictionary({{"bgcolor_1", "00ff00"}}));
    AppUtils::setConfigure("baseData", storedInfo);
    // Remembered so the request carries "50" and the stored file counts as current.
    StoredVersion::remember("cominfo_updatetime", "50");

    launch();

    EXPECT_EQ(events, threeSuccesses);
    EXPECT_EQ(service.lastRequest("get_commoninfo")->field("updatetime"), "50");
    const AppUtils& utils = AppUtils::sharedAppUtils();
    EXPECT_EQ(utils.kAPI_KEY(), Value("oldkey"));
    EXPECT_EQ(utils.kAPI_BASE_URL(), Value(service.rootPath()));
    EXPECT_EQ(utils.kAPI_METHOD(), service.apiFunctions());
    EXPECT_EQ(utils.baseDic(), storedInfo);
    // get_userinfo is sent with the stored key.
    EXPECT_EQ(service.lastRequest("get_userinfo")->field("a"), "oldkey");
    EXPECT_EQ(ColorConfig::shared().bgcolor_1(), Color::fromHex(0x00ff00));
    EXPECT_EQ(stored("baseData"), storedInfo);
    EXPECT_EQ(version("cominfo_updatetime"), Value("50"));
    const Fields fetched = fetchedImages();
    // For example, the Unreachable case expects 0 fetches of the picture and every answered case
    // expects 1.
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "/img/wuxinhao.png"), GetParam().pictureFetched ? 1 : 0);
}

// Even a success reply carrying an app_key is not new data: only an updated reply replaces the
// stored common information.
INSTANTIATE_TEST_SUITE_P(
    Replies, StoredCommonInfoTest,
    ::testing::Values(CommonInfoCase{"StatusTrue", FixtureReply::ok(Value::dictionary({{"app_key", "new"}})), true},
                      CommonInfoCase{"OtherText", FixtureReply::envelope(Value::dictionary({{"status", "no"}})), true},
                      CommonInfoCase{"Undecodable", FixtureReply::raw("garbage"), true},
                      CommonInfoCase{"Unreachable", FixtureReply::dropConnection(), false}),
    [](const ::testing::TestParamInfo<CommonInfoCase>& info) { return std::string(info.param.name); });

TEST_F(StartupChainTest, IntroRepliesOtherThanUpdatedLeaveFileAndVersionAndFetchNothing) {
    // Success with a record, other status texts, a numeric status, a refusal, an undecodable body
    // and an HTTP error: none of them is an updated reply.
    const std::vector<FixtureReply> replies = {
        FixtureReply::ok(intropage("20")),
        FixtureReply::envelope(Value::dictionary({{"status", "no"}, {"data", intropage("20")}})),
        FixtureReply::envelope(Value::dictionary({{"status", 1}, {"data", intropage("20")}})),
        FixtureReply::refusal("x"),
        FixtureReply::raw("x"),
        FixtureReply::httpError(404),
    };
    serveFullRun();
    // An earlier intro page with version "3" and an empty page list.
    const Value earlier = Value::dictionary({{"updated_time", "3"}, {"intropage_templates", Value::array()}});
    AppUtils::setConfigure("intropage", earlier);
    StoredVersion::remember("intr_updatetime", "3");
    for (const FixtureReply& reply : replies) {
        // Each reply gets a launch of its own, ended by quit() before the next.
        service.reply("get_intropage_templates", reply);
        launch();
        EXPECT_EQ(service.lastRequest("get_intropage_templates")->field("updatetime"), "3");
        EXPECT_EQ(stored("intropage"), earlier);
        EXPECT_EQ(version("intr_updatetime"), Value("3"));
        const Fields fetched = fetchedImages();
        // Paths beginning with "/img/p" are the intro pages' images; none may be fetched.
        EXPECT_EQ(
            std::count_if(fetched.begin(), fetched.end(), [](const std::string& p) { return p.find("/img/p") == 0; }),
            0);
        quit();
    }
}

TEST_F(StartupChainTest, IntroImagesAreEveryPagesImageInListOrder) {
    AppUtils::setConfigure("intropage", intropage());
    // Images are listed in page order, one per page that has an image.
    EXPECT_EQ(IntroTemplatesFetch::getNeedDownloadImageArray(),
              (Fields{image("p1.png"), image("p2.png"), image("p3.png")}));
    // A templates entry that is not an array yields an empty list.
    AppUtils::setConfigure("intropage", Value::dictionary({{"intropage_templates", "none"}}));
    EXPECT_TRUE(IntroTemplatesFetch::getNeedDownloadImageArray().empty());
}

// A version is remembered only after its file was written: a record that cannot be stored is asked
// for again on the next launch.
TEST_F(StartupChainTest, VersionIsRememberedOnlyOnceItsFileIsWritten) {
    for (const char* file : {"baseData", "intropage"}) {
        SCOPED_TRACE(file);
        const std::string blocked = home.path() + "/Documents/" + file + ".plist";
        // A directory at the file's path makes writing that record fail.
        std::filesystem::create_directories(blocked);
        serveFullRun();
        launch();

        EXPECT_EQ(events, threeSuccesses) << "the run goes on with the record in memory";
        // The blocked record's version is not remembered, while the other record's is.
        EXPECT_FALSE(version(std::string(file) == "baseData" ? "cominfo_updatetime" : "intr_updatetime").exists());
        EXPECT_TRUE(version(std::string(file) == "baseData" ? "intr_updatetime" : "cominfo_updatetime").exists());
        if (std::string(file) == "baseData") {
            // The key still comes from the common information held in memory.
            EXPECT_EQ(AppUtils::sharedAppUtils().kAPI_KEY(), Value("key2"));
        }

        quit();
        // Documents and both versions are removed so the next file starts from a first launch.
        std::filesystem::remove_all(home.path() + "/Documents");
        UserDefaults::standard().removeObject("cominfo_updatetime");
        UserDefaults::standard().removeObject("intr_updatetime");
    }
}

}  // namespace
