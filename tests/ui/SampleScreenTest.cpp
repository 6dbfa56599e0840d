/*
 * Builds a practice-record screen inside a themed navigation controller. It checks that a snapshot
 * of it paints the bar and button colours, and that the driver reads its texts in order. A second
 * test loads bundled pictures by name and checks each one's point size and scale.
 * SampleRecordsScreen is its own table's data source and delegate through shared_from_this, so it
 * must be held by a shared_ptr before its view loads, as make_shared in the test ensures. The
 * snapshot goes into a TemporaryHome directory, is read back as bytes and is decoded at the main
 * screen's scale before pixels are sampled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/AtomicFile.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/automation/ScreenDriver.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// The bar colour; the pixel checks compare against its hex text, so changing it changes what is
// painted and what is expected.
const Color kTheme = Color::rgb(46, 170, 120);
const Color kOrange = Color::fromHex(0xf68e42);

// A small practice-record screen: a themed navigation bar, a table of chapters with their progress and
// a button under it.
class SampleRecordsScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    // This title is what the navigation bar shows and is the first text visibleTexts must report.
    SampleRecordsScreen() { setTitle("练习记录"); }

    void viewDidLoad() override {
        auto root = view();
        root->setBackgroundColor(Color::white());
        navigationItem()->setRightBarButtonItem(BarButtonItem::withTitle("编辑"));
        // In root-view coordinates the table ends at y 380 and the button starts at y 410, so rows
        // never lie over the button the pixel check samples.
        table = std::make_shared<TableView>(Rect(0, 0, 320, 380), TableViewStyle::Plain);
        // The ViewController pointer from shared_from_this is cast to this type so the screen can
        // serve as its own table's data source and delegate.
        table->setDataSource(std::static_pointer_cast<SampleRecordsScreen>(shared_from_this()));
        table->setDelegate(std::static_pointer_cast<SampleRecordsScreen>(shared_from_this()));
        table->setRowHeight(54);
        table->setTableFooterView(std::make_shared<View>(Rect(0, 0, 320, 0)));
        root->addSubview(table);
        start = std::make_shared<Button>(Rect(20, 410, 280, 44));
        start->setTitle("开始练习");
        start->titleLabel()->setFont(Font::boldSystem(17));
        start->setBackgroundColor(kOrange);
        start->setCornerRadius(6);
        root->addSubview(start);
    }

    int numberOfRows(TableView&, int) override { return static_cast<int>(chapters.size()); }
    std::string titleForHeader(TableView&, int) override { return "最近练习"; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& t, const IndexPath& path) override {
        auto cell = t.dequeueReusableCell("chapter");
        // A Subtitle cell is made only when none can be reused, and every field below is set again
        // on each call, so a reused cell never keeps another chapter's text.
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "chapter");
        // path.row indexes chapters directly; numberOfRows reports chapters.size(), so every row
        // asked for exists, and the pair splits into title and subtitle.
        const auto& [name, detail] = chapters[static_cast<std::size_t>(path.row)];
        cell->textLabel()->setText(name);
        cell->textLabel()->setFont(Font::system(16));
        cell->detailTextLabel()->setText(detail);
        cell->detailTextLabel()->setTextColor(Color::gray(0.55));
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }

    // Each pair is a row's title and subtitle; this order is the order visibleTexts must report.
    std::vector<std::pair<std::string, std::string>> chapters{
        {"第一章 行政法概述", "已练习 120 题 · 正确率 86%"},
        {"第二章 行政主体", "已练习 64 题 · 正确率 72%"},
        {"第三章 行政行为", "已练习 38 题 · 正确率 65%"},
        {"第四章 行政复议与诉讼", "尚未练习"},
    };
    std::shared_ptr<TableView> table;
    std::shared_ptr<Button> start;
};

class SampleScreenTest : public ControllerTestFixture {};

TEST_F(SampleScreenTest, NavigationBarTableAndButtonPaintAsShown) {
    // A fresh directory for the snapshot file, kept for the whole test.
    TemporaryHome home;
    auto screen = std::make_shared<SampleRecordsScreen>();
    auto navigation = NavigationController::create(screen);
    // The bar is made opaque so the sampled pixels can be compared with kTheme's exact hex text.
    navigation->navigationBar()->setTranslucent(false);
    navigation->navigationBar()->setBarTintColor(kTheme);
    navigation->navigationBar()->setTitleTextAttributes(std::nullopt, Color::white());
    navigation->navigationBar()->setTintColor(Color::white());
    auto window = showWindow(navigation);
    window->setBackgroundColor(Color::white());
    ScreenDriver driver(window);

    const std::string path = home.path() + "/sample-screen.png";
    // The PNG is written to disk and then read back and decoded, so the check covers the file as
    // written rather than an image in memory.
    ASSERT_TRUE(driver.snapshot(path));
    auto bytes = AtomicFile::readAll(path);
    ASSERT_TRUE(bytes);
    auto image = Image::fromData(*bytes, Screen::main().scale());
    ASSERT_TRUE(image);
    // 640 × 1136 pixels is a 320 × 568-point screen at two pixels per point; colourAt below relies
    // on that factor.
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 1136);
    // The bar's colour reaches up under the status bar; the button is orange behind its title.
    auto colourAt = [&](double x, double y) {
        // Points become pixels by doubling and truncating: for example (2, 60) samples pixel (4,
        // 120).
        return image->pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
    };
    // (2, 2) lies in the status bar area and (2, 60) inside the bar; both must show the theme
    // colour.
    EXPECT_EQ(colourAt(2, 2).hexText(), kTheme.hexText());
    EXPECT_EQ(colourAt(2, 60).hexText(), kTheme.hexText());
    // The button's bounds are converted to window coordinates (nullptr target). The sample is
    // taken 6 points in from its top-left corner, which equals the corner radius, so the point
    // lies inside the rounded shape.
    const Rect button = screen->start->convertRectTo(screen->start->bounds(), nullptr);
    EXPECT_EQ(colourAt(button.minX() + 6, button.minY() + 6).hexText(), kOrange.hexText());

    // Title, bar button, section header, then each row's title and subtitle, then the button: the
    // order is part of what is checked.
    EXPECT_EQ(
        driver.visibleTexts(),
        (std::vector<std::string>{"练习记录", "编辑", "最近练习", "第一章 行政法概述", "已练习 120 题 · 正确率 86%",
                                  "第二章 行政主体", "已练习 64 题 · 正确率 72%", "第三章 行政行为",
                                  "已练习 38 题 · 正确率 65%", "第四章 行政复议与诉讼", "尚未练习", "开始练习"}));

    // The picture shown in the documentation is made by this test when asked for.
    if (const char* docs = std::getenv("QUILLORA_SAMPLE_SCREEN_PNG")) {
        // A second snapshot, with 1.5 passed to snapshot, is written only when the environment
        // variable names a path; otherwise nothing more is written.
        EXPECT_TRUE(driver.snapshot(docs, 1.5));
    }
}

TEST_F(SampleScreenTest, BundlePicturesTheScreensNameArePresentAtTheirSizes) {
    // A picture name and its expected size in points; every picture must also load at scale 2.
    struct Case {
        std::string name;
        Size size;
    };
    std::vector<Case> cases{{"n_no", {32, 32}},         {"pan_img", {73, 20}},       {"textv_s", {20, 17}},
                            {"icon_def", {34, 34}},     {"self_notes", {8, 16}},     {"other_notes", {8, 16}},
                            {"arrow_whrite", {12, 22}}, {"arrow_gray", {7, 14}},     {"dp_k", {30, 30}},
                            {"log_bg", {320, 568}},     {"refresh_arrow", {15, 40}}, {"username_bg", {60, 34}}};
    // Ten prefixes times positions 1 to 8 add 80 names, from "n_1" through "ddc_8", all 30 × 30;
    // with the rest the list holds 122 cases.
    for (const char* prefix : {"n_", "r_", "w_", "npd_", "rpd_", "wpd_", "dn_", "dr_", "dc_", "ddc_"})
        for (int position = 1; position <= 8; ++position)
            cases.push_back({prefix + std::to_string(position), {30, 30}});
    for (const char* name : {"1", "2", "3", "4"}) cases.push_back({name, {320, 568}});
    // Each tab name adds itself and an "_n" variant, eight names in all, each 25 × 25.
    for (const char* tab : {"lx", "cy", "zn", "gr"}) {
        cases.push_back({tab, {25, 25}});
        cases.push_back({std::string(tab) + "_n", {25, 25}});
    }
    for (int i = 1; i <= 11; ++i) cases.push_back({"icon" + std::to_string(i), {22, 22}});
    for (int i = 1; i <= 7; ++i) cases.push_back({"shareicon" + std::to_string(i), {50, 50}});
    for (const auto& c : cases) {
        auto image = Image::named(c.name);
        // ASSERT stops at the first missing picture, because size and scale cannot be read from
        // null; streaming the name makes the failure say which picture.
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->size(), c.size) << c.name;
        EXPECT_EQ(image->scale(), 2) << c.name;
    }
}

}  // namespace
