// A window destroyed by another X client on home ends the app as a close: over the banner page, while
// covers download and offline; status 0, nothing on the terminal.

#include "tests/window/WindowProcessTest.h"

namespace {

// A ctest entry of its own: its ten launches take minutes on a loaded machine.
class WindowDestroyedOnHomeTest : public WindowProcessTest {};

TEST_F(WindowDestroyedOnHomeTest, AWindowDestroyedOnHomeEndsTheAppAsACloseEveryTime) {
    const BannerPage banner;
    // Covers of home's projects, the first at once and each of the others a little later, so that
    // pictures arrive, decode and are drawn around the destroy.
    TestServer covers;
    std::atomic<int> coverRequests{0};
    const std::string cover = progressiveJpeg(120, 120);
    covers.handlers().Get(R"(/cover/(\d+)\.jpg)", [&](const httplib::Request& request, httplib::Response& response) {
        ++coverRequests;
        std::this_thread::sleep_for(std::chrono::milliseconds(300) * std::stoi(request.matches[1]));
        response.set_content(cover, "image/jpeg");
    });
    covers.start();
    Value projects = Value::array();
    for (int i = 0; i < 4; ++i)
        projects.append(Value::dictionary(
            {{"stitle", "教材" + std::to_string(i)},
             {"img", Value::dictionary({{"url", covers.url("/cover/" + std::to_string(i) + ".jpg")}})}}));
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());

    {
        SCOPED_TRACE("over the banner page");
        serveGuestAtHome(banner.url(), false);
        expectEachDestroyEndsAsAClose(small.display(), 4, showsBannerPage);
    }
    {
        SCOPED_TRACE("while covers download");
        service.reply("get_adv_project", FixtureReply::ok(projects));
        expectEachDestroyEndsAsAClose(
            small.display(), 3, [&](XAppWindow&) { return coverRequests > 0; }, [&] { coverRequests = 0; });
    }
    {
        SCOPED_TRACE("offline");
        for (const char* function : {"get_adv_project", "get_home_suggest", "get_situation"})
            service.reply(function, FixtureReply::dropConnection());
        expectEachDestroyEndsAsAClose(
            small.display(), 3, [&](XAppWindow&) { return service.requestCount("get_situation") > 0; },
            [&] { service.clearRequests(); });
    }
}

}  // namespace
