// Home's project covers through the picture loader: decoded on a worker while home stays usable, a
// picture the decoder refuses is not kept, and the files on disk stay within their bound.

#include <filesystem>
#include <functional>

#include "catalogue/CatalogueScreens.h"
#include "catalogue/SuitTestVC.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RemoteImage.h"
#include "tests/home/HomeScreenTest.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/fixture/ThreadReads.h"
#include "tests/support/ui/RemoteImageTestApi.h"
#include "platform/UsingPlatform.h"

class HomePicturesTest : public HomeScreenTest {
protected:
    HomePicturesTest() {
        pictures.handlers().Get("/many-scans.jpg", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(manyScanJpeg(1024, 1024, 3000), "image/jpeg");
        });
        pictures.handlers().Get("/cmyk.jpg", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(cmykJpeg(120, 120), "image/jpeg");
        });
        pictures.handlers().Get("/photo.jpg", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(photoJpeg, "image/jpeg");
        });
        pictures.start();
    }
    void SetUp() override {
        HomeScreenTest::SetUp();
        registerCatalogueScreens();
        service.reply("get_adv_project_info", FixtureReply::ok(Value::fromJson(R"({"exe_num": 3, "suit_list": []})")));
    }
    // Two projects, 冲刺卷 and 真题库, with these covers.
    void projectsWithCovers(const std::string& first, const std::string& second) {
        const auto project = [](int id, const char* name, const std::string& cover) {
            return Value::dictionary(
                {{"id", id}, {"stitle", name}, {"title", name}, {"img", Value::dictionary({{"url", cover}})}});
        };
        service.reply("get_adv_project",
                      FixtureReply::ok(Value::array({project(1, "冲刺卷", first), project(2, "真题库", second)})));
    }
    // The image view showing the picture of `url` on home.
    std::shared_ptr<ImageView> cover(const std::string& url) const {
        std::function<std::shared_ptr<ImageView>(const std::shared_ptr<View>&)> find =
            [&](const std::shared_ptr<View>& view) -> std::shared_ptr<ImageView> {
            if (auto image = std::dynamic_pointer_cast<ImageView>(view); image && image->imageURL() == url)
                return image;
            for (const auto& child : view->subviews())
                if (auto found = find(child)) return found;
            return nullptr;
        };
        return find(homeScreen->view());
    }

    // A photo-like cover of a hundred kilobytes or so.
    const std::string photoJpeg = progressiveJpeg(800, 600);
    TestServer pictures;
};

TEST_F(HomePicturesTest, ACoverWithThousandsOfScansIsRefusedNotKeptAndHomeIsUsableMeanwhile) {
    const std::string manyScans = pictures.url("/many-scans.jpg");
    const std::string cmyk = pictures.url("/cmyk.jpg");
    projectsWithCovers(manyScans, cmyk);
    RemoteImageTestApi::HeldDecodes held;
    showHome(false);
    // The many-scan cover is refused from its bytes, before it is stored or decoded; the other cover is
    // with a decode worker: home still takes a tap and opens the project.
    ASSERT_TRUE(runUntil([&] { return held.waiting() == 1 && pictures.paths().size() == 2; }));
    ASSERT_TRUE(driver.tap("真题库"));
    advance(1);
    ASSERT_TRUE(
        runUntil([&] { return std::dynamic_pointer_cast<SuitTestVC>(navigation->topViewController()) != nullptr; }));
    EXPECT_EQ(held.waiting(), 1);
    ASSERT_NE(cover(manyScans), nullptr);
    EXPECT_EQ(cover(manyScans)->image(), nullptr);

    held.release();
    settle();
    EXPECT_EQ(held.started(), 1);
    // The refused cover stays empty and its file is gone; the CMYK one shows its colours.
    EXPECT_EQ(cover(manyScans)->image(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(manyScans)));
    ASSERT_NE(cover(cmyk)->image(), nullptr);
    EXPECT_EQ(cover(cmyk)->image()->pixelColor(10, 10).hexText(), "#FF0000");
    EXPECT_EQ(cover(cmyk)->image()->pixelColor(100, 100).hexText(), "#7F7F7F");
    EXPECT_TRUE(std::filesystem::exists(ImageCacheTestApi::diskPath(cmyk)));
}

// Covers the disk holds are read, checked and decoded on a worker: home runs while the workers are held,
// and the main thread reads neither file.
TEST_F(HomePicturesTest, CoversOnTheDiskAreReadOnAWorkerWhileHomeRuns) {
    const std::string photo = pictures.url("/photo.jpg");
    const std::string cmyk = pictures.url("/cmyk.jpg");
    projectsWithCovers(photo, cmyk);
    showHome();
    ASSERT_NE(cover(photo)->image(), nullptr);
    ASSERT_EQ(pictures.paths().size(), 2u);
    const auto photoBytes = std::filesystem::file_size(ImageCacheTestApi::diskPath(photo));
    ASSERT_GT(photoBytes, 32u * 1024) << "far more than the main thread reads of anything else meanwhile";

    // Home again with no picture held in memory.
    RemoteImage::memory().clear();
    RemoteImageTestApi::HeldDecodes held;
    const std::uint64_t readBefore = bytesReadByThisThread();
    showHome(false);
    ASSERT_TRUE(runUntil([&] { return held.waiting() == 2; }));
    EXPECT_EQ(cover(photo)->image(), nullptr);
    ASSERT_TRUE(driver.tap("真题库"));
    advance(1);
    ASSERT_TRUE(
        runUntil([&] { return std::dynamic_pointer_cast<SuitTestVC>(navigation->topViewController()) != nullptr; }));
    EXPECT_LT(bytesReadByThisThread() - readBefore, photoBytes) << "the main thread read a cover's file";

    held.release();
    settle();
    ASSERT_NE(cover(photo)->image(), nullptr);
    EXPECT_EQ(cover(photo)->image()->pixelWidth(), 800);
    EXPECT_NE(cover(cmyk)->image(), nullptr);
    EXPECT_EQ(pictures.paths().size(), 2u) << "nothing fetched again";
}

TEST_F(HomePicturesTest, StoringACoverEvictsTheOldestPictureFilesPastTheDiskBound) {
    // Three earlier pictures of 100 MiB each (sparse: no real disk used), stored an hour, a minute and a
    // second ago: with the cover they pass the 256 MiB bound by one file.
    const std::filesystem::path folder = std::filesystem::path(ImageCacheTestApi::diskPath("x")).parent_path();
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::pair<const char*, std::filesystem::file_time_type> earlier[] = {
        {"oldest", now - std::chrono::hours(1)},
        {"older", now - std::chrono::minutes(1)},
        {"recent", now - std::chrono::seconds(1)}};
    for (const auto& [name, stored] : earlier) {
        { std::ofstream(folder / name, std::ios::binary); }
        std::filesystem::resize_file(folder / name, std::uintmax_t{100} << 20);
        std::filesystem::last_write_time(folder / name, stored);
    }
    const std::string cmyk = pictures.url("/cmyk.jpg");
    projectsWithCovers(cmyk, cmyk);
    showHome();
    ASSERT_NE(cover(cmyk)->image(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(ImageCacheTestApi::diskPath(cmyk)));
    EXPECT_FALSE(std::filesystem::exists(folder / "oldest"));
    EXPECT_TRUE(std::filesystem::exists(folder / "older"));
    EXPECT_TRUE(std::filesystem::exists(folder / "recent"));
}
