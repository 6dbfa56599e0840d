// The app's settings: the settings file in the app home, the environment over it, and the addresses
// made from them.

#include "core/AppSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/ReplyDecoder.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

// Each key's environment variable is unset after every test, so a value set in one test cannot
// leak into the next. TemporaryHome gives each test a fresh settings file.
class AppSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& key : AppSettings::keys()) unsetenv(AppSettings::environmentName(key).c_str());
    }
    TemporaryHome home;
};

TEST_F(AppSettingsTest, EnvironmentWinsOverTheSettingsFile) {
    // The file also holds an unknown key and a qq_app_id of the wrong type. The unknown key is
    // ignored, and the wrongly typed value reads as empty.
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
    // The common-information URL is the host plus a fixed path, with the host's trailing slash not
    // doubled.
    EXPECT_EQ(settings.commonInfoURL(), "http://env.example/2.0/get_commoninfo/v4");
}

// Only a plain positive decimal that fits is taken. Empty text, zero, a negative, trailing
// letters, a leading space or an overflowing number all give the default.
TEST_F(AppSettingsTest, MaxReplyBytesIsAPositiveWholeNumberOrTheDefault) {
    const struct {
        const char* text;
        std::size_t bytes;
    } cases[] = {
        {"", ReplyDecoder::kDefaultMaximumReplyBytes},
        {"1048576", 1048576},
        {"0", ReplyDecoder::kDefaultMaximumReplyBytes},
        {"-5", ReplyDecoder::kDefaultMaximumReplyBytes},
        {"12abc", ReplyDecoder::kDefaultMaximumReplyBytes},
        {" 12", ReplyDecoder::kDefaultMaximumReplyBytes},
        {"99999999999999999999999", ReplyDecoder::kDefaultMaximumReplyBytes},
    };
    for (const auto& c : cases) {
        AppSettings settings;
        settings.set(AppSettings::kMaxReplyBytes, c.text);
        EXPECT_EQ(settings.maxReplyBytes(), c.bytes) << c.text;
    }

    // A number from the settings file is taken, and the environment's text then wins over it.
    ASSERT_TRUE(PropertyList::writeFile(AppPaths::settingsFile(), Value::dictionary({{"max_reply_bytes", 4096}})));
    EXPECT_EQ(AppSettings::load().maxReplyBytes(), 4096u);
    setenv("QUILLORA_MAX_REPLY_BYTES", "8192", 1);
    EXPECT_EQ(AppSettings::load().maxReplyBytes(), 8192u);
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
    // overrideWith replaces only the keys the other settings set, so the redirect host set earlier
    // survives.
    settings.overrideWith(commandLine);

    EXPECT_EQ(settings.commonInfoURL(), "http://127.0.0.1:8080/2.0/get_commoninfo/v4");
    EXPECT_EQ(settings.weiboRedirectURL(), "https://sns.example/sina2/callback");
}

}  // namespace
