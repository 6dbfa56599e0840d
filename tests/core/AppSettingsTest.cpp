// The app's settings: the settings file in the app home, the environment over it, and the addresses
// made from them.

#include "core/AppSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/fixture/TemporaryHome.h"

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& key : AppSettings::keys()) unsetenv(AppSettings::environmentName(key).c_str());
    }
    TemporaryHome home;
};

TEST_F(AppSettingsTest, EnvironmentWinsOverTheSettingsFile) {
    ASSERT_TRUE(PropertyList::writeFile(AppPaths::settingsFile(),
                                        Value::dictionary({{"api_host", "http://file.example"},
                                                           {"share_app_key", "fromfile"},
                                                           {"push_production", true},
                                                           {"unknown", "ignored"},
                                                           {"qq_app_id", Value::array({"not text"})}})));
    setenv("QUILLORA_API_HOST", "http://env.example/", 1);

    const AppSettings settings = AppSettings::load();

    EXPECT_EQ(settings.apiHost(), "http://env.example/");
    EXPECT_EQ(settings.shareAppKey(), "fromfile");
    EXPECT_TRUE(settings.pushProduction());
    EXPECT_EQ(settings.qqAppId(), "");
    EXPECT_EQ(settings.value("unknown"), "");
    EXPECT_EQ(settings.commonInfoURL(), "http://env.example/2.0/get_commoninfo/v4");
}

TEST_F(AppSettingsTest, MissingFileGivesEmptySettingsAndLaterSourcesOverrideOnlyWhatTheySet) {
    AppSettings settings = AppSettings::load();
    EXPECT_EQ(settings.apiHost(), "");
    EXPECT_EQ(settings.weiboRedirectURL(), "") << "no host, no redirect address";
    EXPECT_FALSE(settings.pushProduction());

    settings.set(AppSettings::kApiHost, "https://a.example");
    settings.set(AppSettings::kWeiboRedirectHost, "https://sns.example");
    AppSettings commandLine;
    commandLine.set(AppSettings::kApiHost, "http://127.0.0.1:8080");
    settings.overrideWith(commandLine);

    EXPECT_EQ(settings.commonInfoURL(), "http://127.0.0.1:8080/2.0/get_commoninfo/v4");
    EXPECT_EQ(settings.weiboRedirectURL(), "https://sns.example/sina2/callback");
}

}  // namespace
