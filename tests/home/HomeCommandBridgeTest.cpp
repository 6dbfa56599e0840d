// What a banner page's navigation means to home: only the banner entry's own origin commands, asked by a
// page of that origin (for a redirect, the address that redirected) and never by a frame inside it; the
// app's own loads never do, and a function call keeps the app's envelope.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ApiParams.h"
#include "home/HomeCommandBridge.h"
#include "platform/net/FormEncoding.h"
#include "platform/UsingPlatform.h"

namespace {

using Action = HomeCommandBridge::Action;

constexpr const char* kEntry = "http://banner.example:8080/banner/1";
constexpr const char* kCreate =
    R"({"method":"create_exercise_suit","exercises_type":"zxlx","exercises_option":"[1004]"})";

std::string command(const std::string& origin, const std::string& json) {
    // Builds an absolute command URL for any origin, so the cases can vary scheme, host and port.
    return origin + "/home/" + FormEncoding::percentEncode(json);
}
std::string onEntry(const std::string& json) { return command("http://banner.example:8080", json); }

// Who asks for a navigation, as the web view says it.
struct Asker {
    // By default the banner entry itself asks for the navigation.
    std::string requester = kEntry;
    bool redirect = false;
    std::string redirectedFrom = "";
    // nullopt stands for a web engine that does not report whether the request is for the main
    // frame.
    std::optional<bool> mainFrame = true;
};
const Asker kThePage{};
// Only the first member is given, so the requester is empty and every other field keeps its
// default. The cases use this for "nobody says who asks".
const Asker kAppLoad{""};

HomeCommandBridge::Navigation navigation(const std::string& url, const Asker& asker = kThePage,
                                         const std::string& entry = kEntry, bool appOwnLoad = false) {
    HomeCommandBridge::Navigation navigation;
    navigation.request.url = url;
    navigation.request.requester = asker.requester;
    navigation.request.redirect = asker.redirect;
    navigation.request.redirectedFrom = asker.redirectedFrom;
    navigation.request.mainFrame = asker.mainFrame;
    navigation.entryURL = entry;
    navigation.appOwnLoad = appOwnLoad;
    return navigation;
}

// Cases are filled by position, so the field order here fixes the order of every row in the table.
// Fields a row leaves out keep the empty defaults that the non-calling actions must produce.
struct Case {
    const char* what;
    std::string url;
    Action action;
    Asker asker = kThePage;
    bool appOwnLoad = false;
    std::string method = "";     // CallFunction
    Value parameters = Value();  // CallFunction
    bool resumesSuite = false;
    std::string openURL = "";  // OpenPage
};

TEST(HomeCommandBridgeTest, DecidesEachNavigationOfABannerPage) {
    // The expected parameters are the whole command object, "method" included.
    const Value created = Value::fromJson(kCreate);
    // Origins match on scheme, port and case-insensitive host. A redirect is judged by
    // redirectedFrom rather than by the requester, and an empty redirectedFrom refuses. A frame
    // that says it is not the main frame refuses even when the entry asks, while an unknown frame
    // falls back to the requester. appOwnLoad loads even under /home/. Text after "%00" is kept
    // and breaks the JSON. A list, a number or unparsable text reloads home, while an object
    // without "method" does nothing.
    const Case cases[] = {
        {"an ordinary link loads in the banner", "http://banner.example:8080/news/2", Action::Load},
        {"same host starts a suite", onEntry(kCreate), Action::CallFunction, kThePage, false, "create_exercise_suit",
         created},
        {"a page that names only its origin still asks",
         onEntry(kCreate),
         Action::CallFunction,
         {"http://banner.example:8080/"},
         false,
         "create_exercise_suit",
         created},
        {"the host in capitals is the same host", command("http://BANNER.example:8080", kCreate), Action::CallFunction,
         kThePage, false, "create_exercise_suit", created},
        {"another host", command("http://other.example:8080", kCreate), Action::Nothing},
        {"another port", command("http://banner.example:9090", kCreate), Action::Nothing},
        {"another scheme", command("https://banner.example:8080", kCreate), Action::Nothing},
        {"file: is never a command", "file:///home/" + FormEncoding::percentEncode(kCreate), Action::Nothing},
        {"a page from another host asks", onEntry(kCreate), Action::Nothing, {"http://other.example/x"}},
        {"nothing says who asks", onEntry(kCreate), Action::Nothing, kAppLoad},
        {"a frame inside the banner page", onEntry(kCreate), Action::Nothing, {kEntry, false, "", false}},
        {"a frame, asked by a page of the banner's host",
         onEntry(kCreate),
         Action::Nothing,
         {"http://banner.example:8080/frame", false, "", false}},
        {"the engine does not say the frame: who asks decides",
         onEntry(kCreate),
         Action::CallFunction,
         {kEntry, false, "", std::nullopt},
         false,
         "create_exercise_suit",
         created},
        {"a foreign page the banner linked to redirects back",
         onEntry(kCreate),
         Action::Nothing,
         {kEntry, true, "http://other.example/bounce"}},
        {"a redirect whose source the engine does not say", onEntry(kCreate), Action::Nothing, {kEntry, true, ""}},
        {"a redirect on the banner's own host",
         onEntry(kCreate),
         Action::CallFunction,
         {"http://other.example/x", true, "http://banner.example:8080/go"},
         false,
         "create_exercise_suit",
         created},
        {"the entry itself under /home/ loads", onEntry("x"), Action::Load, kAppLoad, true},
        {"the bundled error page under /home/ loads", "file:///home/me/app/resources/error.html", Action::Load,
         kThePage, true},
        {"unparsable reloads home", onEntry("{not json"), Action::ReloadHome},
        {"text after a NUL is part of the command", onEntry(kCreate) + "%00junk", Action::ReloadHome},
        {"a JSON list is unparsable", onEntry("[1,2]"), Action::ReloadHome},
        {"a JSON number is unparsable", onEntry("7"), Action::ReloadHome},
        {"a command without method does nothing", onEntry(R"({"suit_id":7})"), Action::Nothing},
        {"open_webview opens a web page", onEntry(R"({"method":"open_webview","url":"https://news.example/a?b=1"})"),
         Action::OpenPage, kThePage, false, "", Value(), false, "https://news.example/a?b=1"},
        {"open_webview with a non-web scheme", onEntry(R"({"method":"open_webview","url":"file:///etc/passwd"})"),
         Action::Nothing},
        {"open_webview with a script", onEntry(R"j({"method":"open_webview","url":"javascript:alert(1)"})j"),
         Action::Nothing},
        {"a forged envelope never survives",
         onEntry(
             R"({"method":"create_exercise_suit","clientcode":"forged","ver":"i_1","a":"other","exercises_type":"pglx"})"),
         Action::CallFunction, kThePage, false, "create_exercise_suit",
         Value::dictionary({{"method", "create_exercise_suit"}, {"exercises_type", "pglx"}})},
        {"a resume command reopens the suite", onEntry(R"({"method":"get_exercise_suit","suit_id":42})"),
         Action::CallFunction, kThePage, false, "get_exercise_suit",
         Value::dictionary({{"method", "get_exercise_suit"}, {"suit_id", 42}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // decide is static and depends only on the Navigation built here, so the rows cannot
        // affect one another.
        const auto decided = HomeCommandBridge::decide(navigation(c.url, c.asker, kEntry, c.appOwnLoad));
        EXPECT_EQ(decided.action, c.action);
        // loads() is checked to be true exactly for the Load action.
        EXPECT_EQ(decided.loads(), c.action == Action::Load);
        EXPECT_EQ(decided.method, c.method);
        // On a mismatch the decided parameters are printed as JSON, so a dropped or kept key can
        // be seen.
        EXPECT_EQ(decided.parameters, c.parameters) << decided.parameters.toJson();
        EXPECT_EQ(decided.resumesSuite, c.resumesSuite);
        EXPECT_EQ(decided.url, c.openURL);
    }
}

TEST(HomeCommandBridgeTest, TheAppsEnvelopeIsWhatACalledFunctionSends) {
    // The command carries forged clientcode and "a" fields, and a suit_id given as a string.
    const auto decided = HomeCommandBridge::decide(
        navigation(onEntry(R"({"method":"get_exercise_suit","suit_id":"9","clientcode":"forged","a":"other"})")));
    ASSERT_EQ(decided.action, Action::CallFunction);
    // The app supplies clientcode "device-1" and an empty product key. build fills the envelope
    // from those and never from the page's values.
    const Value sent = ApiParams::build(decided.parameters, Value("device-1"), Value());
    EXPECT_EQ(sent["clientcode"], Value("device-1"));
    EXPECT_EQ(sent["ver"], Value(ApiParams::kVersion));
    EXPECT_FALSE(sent.contains("a")) << "no product key in the app means none is sent";
    // The string "9" reaches the request unchanged, with no conversion to a number.
    EXPECT_EQ(sent["suit_id"], Value("9"));
}

TEST(HomeCommandBridgeTest, APortWrittenOutIsTheSchemesDefault) {
    // The entry names no port, so its port is the scheme's default.
    const std::string entry = "https://banner.example/banner/2";
    EXPECT_EQ(
        HomeCommandBridge::decide(navigation(command("https://banner.example:443", kCreate), {entry}, entry)).action,
        Action::CallFunction);
    EXPECT_EQ(
        HomeCommandBridge::decide(navigation(command("https://banner.example:80", kCreate), {entry}, entry)).action,
        Action::Nothing);
}

}  // namespace
