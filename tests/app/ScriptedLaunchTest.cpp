// The executable's scripted mode against the sample service, in-process, on the manual clock: a first
// launch shows the intro pages before the chooser, a second one goes straight to the chooser, the
// stored files carry a launch while the service is down, and a launch that found the service down
// resumes once it is back and the user taps retry.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppLauncher.h"
#include "tests/app/ScriptedRun.h"
#include "app/ScriptRunner.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AppStore.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/LocationService.h"
#include "platform/services/PushClient.h"
#include "platform/services/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Screen.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/TestEnvironment.h"
#include "platform/automation/ScreenDriver.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

// Closes the four first-launch pages as a user does: three swipes, then the last page's button.
constexpr const char* kThroughTheIntroPages = "swipe left\nswipe left\nswipe left\ntap GO NOW\n";

class SampleService {
public:
    SampleService(const std::string& database, int port) : store_(database), server_(store_) { server_.start(port); }
    std::string root() const { return server_.rootPath(); }

private:
    SampleStore store_;
    SampleServer server_;
};

// A loopback port that refuses connections: bound, never listening, until released for the service.
class RefusingPort {
public:
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { release(); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }
    void release() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }

private:
    int socket_;
    int port_ = 0;
};

class ScriptedLaunchTest : public ::testing::Test {
protected:
    TestEnvironment environment;

    std::string database() const { return home.path() + "/sample-service.db"; }

    // Changes the stored user record of every client, as later screens (city picker, sign-in) will.
    void changeUserRecords(const std::string& jsonSetArguments) {
        SampleDatabase db(database());
        db.run("UPDATE users SET record = json_set(record, " + jsonSetArguments + ")");
    }

    // One run of the executable with the script on standard input; its dumps, one text each.
    std::vector<std::string> runProgram(const std::string& root, const std::string& script) {
        return runScripted(environment, root, home.path(), script);
    }

    static bool showsChoices(const std::string& dump) {
        for (const char* choice : {"[Button] 注册\n", "[Button] 登录\n", "[Button] 游客访问\n"})
            if (dump.find(choice) == std::string::npos) return false;
        return true;
    }

    TemporaryHome home;
};

TEST_F(ScriptedLaunchTest, FirstLaunchShowsTheIntroPagesSecondGoesStraightToTheChooserThirdRunsFromStoredFiles) {
    std::string root;
    {
        SampleService service(database(), 0);
        root = service.root();

        const auto first = runProgram(root, std::string("wait\nadvance 1\ndump\n") + kThroughTheIntroPages +
                                                "wait\nadvance 1\ndump\nquit\n");
        ASSERT_EQ(first.size(), 2u);
        EXPECT_FALSE(showsChoices(first[0])) << "the chooser waits for the intro pages:\n" << first[0];
        EXPECT_NE(first[0].find("\n[ImageView] 1\n"), std::string::npos) << first[0];
        EXPECT_TRUE(showsChoices(first[1])) << first[1];

        // With an exam city chosen, the next launch also stores the city's exam structure.
        changeUserRecords("'$.city', '110100', '$.city_name', '北京'");
        const auto second = runProgram(root, "wait\nadvance 1\ndump\n");
        ASSERT_EQ(second.size(), 1u);
        EXPECT_TRUE(showsChoices(second[0])) << "no intro pages stand in the way:\n" << second[0];
    }

    // The service is gone; the files of the earlier runs carry the launch.
    const auto third = runProgram(root, "wait\nadvance 1\ndump\n");
    ASSERT_EQ(third.size(), 1u);
    EXPECT_TRUE(showsChoices(third[0])) << third[0];
    EXPECT_EQ(third[0].find("banner:"), std::string::npos) << third[0];
}

TEST_F(ScriptedLaunchTest, AGuestRecordPresentsTheTabBarWithTheGuidesBadge) {
    SampleService service(database(), 0);
    runProgram(service.root(), std::string("wait\n") + kThroughTheIntroPages + "wait\n");
    changeUserRecords("'$.bool', '1', '$.city', '310100', '$.city_name', '上海', '$.new_msg', 3");
    // Home's first visit opens the side menu over the tab bar; the next launch shows the tabs.
    runProgram(service.root(), "wait\nadvance 1\n");

    const auto dumps = runProgram(service.root(), "wait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    const std::string& tabs = dumps[0];
    const std::size_t practice = tabs.find("[Button] 练习\n");
    const std::size_t tests = tabs.find("[Button] 测验\n");
    const std::size_t guides = tabs.find("[Button] 指南\n");
    const std::size_t personal = tabs.find("[Button] 个人\n");
    ASSERT_NE(personal, std::string::npos) << tabs;
    EXPECT_TRUE(practice < tests && tests < guides && guides < personal) << tabs;
    EXPECT_NE(tabs.find("[Label] 3\n"), std::string::npos) << "the guides badge:\n" << tabs;
    EXPECT_FALSE(showsChoices(tabs));
}

TEST_F(ScriptedLaunchTest, ServiceDownThenBackResumesWhenTheUserTapsRetry) {
    RefusingPort port;
    ASSERT_GT(port.port(), 0);
    CommandLineSettings settings;
    settings.apiHost = "http://127.0.0.1:" + std::to_string(port.port());
    settings.home = home.path();
    settings.script = "-";
    AppLauncher launcher(settings);
    launcher.launch();

    ScreenDriver driver;
    std::ostringstream output;
    std::ostringstream errors;
    ScriptRunner runner(driver, output, errors);
    std::istringstream down(withTestDeadline(std::string("wait\n") + kThroughTheIntroPages + "advance 1\ndump\n"));
    ASSERT_EQ(runner.run(down), 0) << errors.str();
    const std::string failed = output.str();
    EXPECT_NE(failed.find("banner: error 数据加载失败，请检查网络状态"), std::string::npos) << failed;
    EXPECT_NE(failed.find("点击重试"), std::string::npos) << failed;
    EXPECT_FALSE(showsChoices(failed));

    port.release();
    SampleService service(database(), port.port());
    output.str("");
    std::istringstream back(withTestDeadline("tap 点击重试\nwait\nadvance 1\ndump\n"));
    ASSERT_EQ(runner.run(back), 0) << errors.str();
    EXPECT_TRUE(showsChoices(output.str())) << output.str();
}

// Takes the display away for the life of the guard (the window then cannot open).
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
            ::unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(ScriptedLaunchTest, CommandLineProblemsAndNoDisplayForTheWindow) {
    const NoDisplay noDisplay;
    const std::string aFile = home.path() + "/plain-file";
    std::ofstream(aFile) << "not a folder";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string output;
        std::string errors;
    };
    const Case cases[] = {
        {{"--frobnicate"}, 2, "", "quillora: unknown option \"--frobnicate\"\nusage:"},
        {{"--script", home.path() + "/missing.txt"}, 2, "", "quillora: cannot read the script"},
        {{"--help"}, 0, "usage:", ""},
        {{"--scale", "9"}, 2, "", "quillora: --scale needs a number from 1 to 4"},
        {{},
         2,
         "",
         "quillora: cannot open the window: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; "
         "run with --script - for the scripted mode"},
        // Nothing would be stored: said, rather than a run that silently forgets everything.
        {{"--home", aFile, "--api", "http://127.0.0.1:9", "--script", "-"},
         2,
         "",
         "quillora: the app home " + aFile + " is a file, not a folder"},
        {{"--home", "/proc", "--api", "http://127.0.0.1:9", "--script", "-"},
         2,
         "",
         "quillora: cannot write in the app home /proc"},
        {{"--home", home.path(), "--script", "-"}, 2, "", "quillora: no API host: give --api URL"},
    };
    for (const Case& c : cases) {
        std::istringstream input;
        std::ostringstream output;
        std::ostringstream errors;
        EXPECT_EQ(QuilloraProgram::run(c.arguments, input, output, errors), c.status);
        EXPECT_EQ(output.str().rfind(c.output, 0), 0u) << output.str();
        EXPECT_EQ(errors.str().rfind(c.errors, 0), 0u) << errors.str();
        EXPECT_EQ(c.errors.empty(), errors.str().empty());
        EXPECT_FALSE(Application::shared().keyWindow()) << "nothing was launched";
    }
}

}  // namespace
