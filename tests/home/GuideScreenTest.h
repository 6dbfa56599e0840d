#pragma once
// The guide screens on the manual clock against the fixture service: two categories ("msg" 备考, "reg"
// 官方) in the exam structure held in memory, pages of messages built here, and a picture server on
// loopback with thumbnails and full pictures of given sizes (a full picture can be held half sent).

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/RecordStore.h"
#include "home/GuideMsgList.h"
#include "home/GuideViewController.h"
#include "home/HomeScreens.h"
#include "platform/ui/Image.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/fixture/DeclaredSize.h"
#include "tests/support/fixture/TestServer.h"
#include "platform/UsingPlatform.h"

class GuideScreenTest : public CoreScreenTest {
protected:
    GuideScreenTest() {
        pictures.handlers().Get(R"(/(thumb|full|icon)/(\d+)x(\d+)\.png)", [this](const httplib::Request& request,
                                                                                 httplib::Response& response) {
            const std::string png = picture(std::stoi(request.matches[2]), std::stoi(request.matches[3]));
            if (request.matches[1] != "full" || !holdHalf_) {
                response.set_content(png, "image/png");
                return;
            }
            // Half the picture, then nothing until the test lets the rest go.
            response.set_content_provider(png.size(), "image/png",
                                          [this, png](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              const std::size_t half = png.size() / 2;
                                              if (offset < half) return sink.write(png.data(), half);
                                              pictures.hold();
                                              return sink.write(png.data() + offset, png.size() - offset);
                                          });
        });
        // A few hundred bytes declaring 60000 × 60000 pixels.
        pictures.handlers().Get("/huge.jpg", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                jpegDeclaring(Image::withColor(Color::black(), Size{16, 16})->jpegData(0.5), 60000, 60000),
                "image/jpeg");
        });
        pictures.start();
    }

    void SetUp() override {
        CoreScreenTest::SetUp();
        registerHomeScreens();
        utils.setMainInfo(Value::dictionary({{"guide_category", categories(2)}}));
        RecordStore::shared().set(
            RecordStore::kBaseData,
            Value::dictionary({{"webview_url", Value::dictionary({{"msg_view", pictures.url("/web/msg")},
                                                                  {"botmsglist", pictures.url("/web/botmsglist")}})}}));
        service.reply("get_guide_msg_list", FixtureReply::ok(page(0, 0, false)));
    }

    static Value categories(int count) {
        Value list = Value::array();
        if (count > 0) list.append(Value::dictionary({{"n", "备考"}, {"key", "msg"}}));
        if (count > 1) list.append(Value::dictionary({{"n", "官方"}, {"key", "reg"}}));
        return list;
    }

    // A PNG of that size in pixels.
    static std::string picture(int width, int height) {
        static std::mutex mutex;
        static std::map<std::pair<int, int>, std::string> made;
        std::lock_guard lock(mutex);
        auto& png = made[{width, height}];
        if (png.empty()) {
            Image image(width, height);
            image.setPixels(std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xff3366aau));
            png = image.pngData();
        }
        return png;
    }

    // Pictures of a message: full pictures of the given sizes with thumbnails a tenth as large.
    Value images(const std::vector<std::pair<int, int>>& sizes) const {
        Value list = Value::array();
        for (const auto& [width, height] : sizes) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            list.append(Value::dictionary({{"image_url", pictures.url("/full/" + size + ".png")},
                                           {"thumb_url", pictures.url("/thumb/" + std::to_string(width / 10) + "x" +
                                                                      std::to_string(height / 10) + ".png")},
                                           {"img_scale", static_cast<double>(width) / height}}));
        }
        return list;
    }

    // Message `id` ("标题id"), with an icon when asked and the given pictures.
    Value message(int id, bool icon = false, Value pictureList = Value::array()) const {
        Value dict = Value::dictionary({{"id", id},
                                        {"title", "标题" + std::to_string(id)},
                                        {"author_name", "考试中心"},
                                        {"time_text", "2小时前"},
                                        {"content", "正文" + std::to_string(id)},
                                        {"images", pictureList}});
        if (icon) dict.set("icon", pictures.url("/icon/40x40.png"));
        return dict;
    }

    // A page of `count` plain messages from `first`, its cursor the last id.
    Value page(int first, int count, bool more) const {
        Value list = Value::array();
        for (int id = first; id < first + count; ++id) list.append(message(id));
        return Value::dictionary(
            {{"msglist", list}, {"last_msgid", count > 0 ? first + count - 1 : 0}, {"next", more}});
    }

    // The guides tab as the root of a tab bar's stack, shown and settled.
    std::shared_ptr<GuideViewController> showGuides() {
        showGuideStack();
        guides = std::make_shared<GuideViewController>();
        navigation->setViewControllers({guides});
        RunLoop::main().runPending();
        settle();
        return guides;
    }

    // A tab bar's stack with its bar opaque, as the app's tab bar themes it.
    void showGuideStack() {
        showInTabBar();
        navigation->navigationBar()->setTranslucent(false);
    }

    std::vector<FixtureRequest> listRequests() const { return service.requests("get_guide_msg_list"); }
    // key:cursor of each request for a list, in order.
    std::vector<std::string> sentPages() const {
        std::vector<std::string> sent;
        for (const auto& request : listRequests())
            sent.push_back(request.field("guide_category_key").value_or("?") + ":" +
                           request.field("last_msgid").value_or("?"));
        return sent;
    }
    void holdHalfOfFullPictures() { holdHalf_ = true; }

    TestServer pictures;
    std::shared_ptr<GuideViewController> guides;

private:
    std::atomic<bool> holdHalf_{false};
};
