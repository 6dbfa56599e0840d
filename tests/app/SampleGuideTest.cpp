// The sample service's guides over loopback HTTP, read with the app's own decoder: two categories paged
// five messages at a time by the cursor of the page before, cards with no, one and four pictures whose
// scales match the pictures served (drawings, full size and as thumbnails; a block of its colour for a
// picture without one), refused keys and cursors, the article and tool box pages the common information
// names, and a database seeded with other categories brought in line.

#include <gtest/gtest.h>
#include <httplib.h>

#include <set>
#include <string>
#include <vector>

#include "core/ReplyDecoder.h"
#include "platform/ui/Image.h"
#include "platform/ui/WebViewPage.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SamplePictures.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

// Width and height from a PNG's header; zero when the bytes are no PNG.
std::pair<int, int> pngSize(const std::string& png) {
    if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
    auto word = [&](std::size_t at) {
        int value = 0;
        // Each 4-byte field is big-endian: the bytes 00 00 02 58 give ((0·256+0)·256+2)·256+88 =
        // 600.
        for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(png[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

// Whether a picture shows more than one colour.
bool drawn(const std::string& png) {
    // A picture the decoder cannot read counts as not drawn, so a broken file fails the drawn
    // checks too.
    const auto image = Image::fromData(png);
    if (!image) return false;
    // Each distinct pixel value is one colour, so a flat block leaves a set of one.
    const std::set<std::uint32_t> colours(image->pixels().begin(), image->pixels().end());
    return colours.size() > 1;
}

// The NAME of ".../KIND/NAME.png".
std::string pictureName(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    // Cuts after the last slash and drops the four characters of ".png": ".../guide/img/desk.png"
    // gives "desk".
    return url.substr(slash + 1, url.size() - slash - 1 - 4);
}

// Each test gets its own temporary home holding sample.db, a store over that file and a server
// over the store.
class SampleGuideTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(0); }

    // Asks for one page of a category as the app does; the cursor is the last message id of the
    // page before, or empty for the first page. A reply that is not 200 gives an empty Value.
    Value page(const std::string& key, const std::string& after) {
        const auto result =
            http().Post("/api/get_guide_msg_list",
                        httplib::Params{{"clientcode", "c1"}, {"guide_category_key", key}, {"last_msgid", after}});
        return result && result->status == 200 ? ReplyDecoder::decodeReplyData(result->body).reply : Value();
    }
    // Every message of a category, page by page as the app asks; the number of pages in `pages`.
    std::vector<Value> allOf(const std::string& key, int& pages) {
        std::vector<Value> messages;
        std::string cursor;
        pages = 0;
        // With 12 messages at five a page this asks three times: pages of 5, 5 and 2, each with
        // the cursor the reply before it returned.
        for (;;) {
            const Value reply = page(key, cursor);
            EXPECT_EQ(reply["status"], Value(true)) << key << " after " << cursor;
            const Value data = reply["data"];
            const Value list = data["msglist"];
            for (const Value& message : list.items()) messages.push_back(message);
            ++pages;
            cursor = data["last_msgid"].text();
            // The page limit stops a reply whose next flag never turns false: the loop ends after
            // the eleventh page instead of running on.
            if (!data["next"].boolValue() || pages > 10) break;
        }
        return messages;
    }
    std::pair<int, std::string> fetch(const std::string& url) {
        // URLs in replies are absolute; the client already points at the server's root, so only
        // the part after the root is requested. This relies on every fetched URL starting with
        // that root.
        const auto result = http().Get(url.substr(server.rootPath().size()).c_str());
        // Status 0 with an empty body stands for no reply at all.
        return result ? std::make_pair(result->status, result->body) : std::make_pair(0, std::string());
    }
    httplib::Client http() const { return loopbackClient(server.rootPath()); }
    std::string database() const { return home.path() + "/sample.db"; }

    // Declaration order is construction order: the home must exist before the store opens its
    // database, and the store before the server that serves it.
    TemporaryHome home;
    SampleStore store{database()};
    SampleServer server{store};
};

TEST_F(SampleGuideTest, TwoCategoriesPageFiveMessagesAtATimeByTheCursor) {
    // The categories come from the exam structure of 110100, in order: msg first, then reg.
    const Value categories = (*store.examStructure("110100"))["guide_category"];
    ASSERT_EQ(categories.count(), 2u);
    EXPECT_EQ(categories[0]["key"], Value("msg"));
    EXPECT_EQ(categories[0]["n"], Value("备考"));
    EXPECT_EQ(categories[1]["key"], Value("reg"));
    EXPECT_EQ(categories[1]["n"], Value("官方"));

    const Value first = page("msg", "");
    ASSERT_EQ(first["status"], Value(true));
    ASSERT_EQ(first["data"]["msglist"].count(), 5u);
    EXPECT_EQ(first["data"]["next"], Value(true));
    // The cursor handed back is the id of the fifth, last message on the page.
    EXPECT_EQ(first["data"]["last_msgid"], first["data"]["msglist"][4]["id"]);

    int pages = 0;
    const std::vector<Value> study = allOf("msg", pages);
    // 12 messages at five a page take three pages; the 7 of reg take two.
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(study.size(), 12u);
    const std::vector<Value> official = allOf("reg", pages);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(official.size(), 7u);

    std::set<std::string> ids;
    // Ids are checked across both categories together, so no id may appear in both.
    for (const auto* list : {&study, &official}) {
        for (const Value& message : *list) {
            EXPECT_TRUE(ids.insert(message["id"].text()).second) << "each message once: " << message["id"].text();
            for (const char* key : {"title", "author_name", "time_text", "content"}) {
                EXPECT_FALSE(message[key].isBlank()) << key;
            }
        }
    }
    // The last page's cursor asks for nothing more.
    const Value after = page("msg", study.back()["id"].text());
    EXPECT_EQ(after["data"]["msglist"].count(), 0u);
    EXPECT_EQ(after["data"]["next"], Value(false));
}

TEST_F(SampleGuideTest, CardsHaveNoneOneOrFourPicturesWhoseScaleIsTheServedPictures) {
    int pages = 0;
    std::vector<Value> messages = allOf("msg", pages);
    const std::vector<Value> official = allOf("reg", pages);
    messages.insert(messages.end(), official.begin(), official.end());

    const SamplePictures drawings;
    std::set<std::size_t> counts;
    std::set<std::string> scales;
    bool withIcon = false;
    bool withoutIcon = false;
    for (const Value& message : messages) {
        const Value images = message["images"];
        ASSERT_TRUE(images.isArray());
        counts.insert(images.count());
        (message["icon"].isBlank() ? withoutIcon : withIcon) = true;
        if (!message["icon"].isBlank()) {
            const auto [status, icon] = fetch(message["icon"].text());
            EXPECT_EQ(status, 200);
            EXPECT_TRUE(drawn(icon)) << message["icon"].text();
        }
        for (const Value& image : images.items()) {
            const auto [status, full] = fetch(image["image_url"].text());
            ASSERT_EQ(status, 200) << image["image_url"].text();
            const auto [width, height] = pngSize(full);
            ASSERT_GT(height, 0);
            // The scale is width over height: a 600×300 picture has scale 2, an upright 300×600
            // one 0.5.
            EXPECT_DOUBLE_EQ(image["img_scale"].doubleValue(), static_cast<double>(width) / height);
            scales.insert(image["img_scale"].text());

            const auto [thumbStatus, thumb] = fetch(image["thumb_url"].text());
            ASSERT_EQ(thumbStatus, 200);
            const auto [thumbWidth, thumbHeight] = pngSize(thumb);
            // Thumbnails shrink the longer side to the fixed side; the ratio is compared within
            // 0.02 because whole pixels round it.
            EXPECT_EQ(std::max(thumbWidth, thumbHeight), SampleGuideStore::kThumbSide);
            EXPECT_NEAR(static_cast<double>(thumbWidth) / thumbHeight, static_cast<double>(width) / height, 0.02);

            // Both are the picture's drawing, as committed.
            const std::string name = pictureName(image["image_url"].text());
            // The drawing lookup returns an optional, so the served bytes are wrapped to compare;
            // a name without a drawing fails here.
            EXPECT_EQ(std::optional(full), drawings.drawing("guide/img", name)) << name;
            EXPECT_EQ(std::optional(thumb), drawings.drawing("guide/thumb", name)) << name;
            EXPECT_TRUE(drawn(full) && drawn(thumb)) << name << " is a flat block";
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{0, 1, 4}));
    EXPECT_TRUE(withIcon && withoutIcon);
    // The set holds each scale's text once, so a count of one means at least one picture has that
    // scale.
    for (const char* scale : {"2", "0.5", "1"}) EXPECT_EQ(scales.count(scale), 1u) << "a picture of scale " << scale;
    // A name with no picture row is not served.
    EXPECT_EQ(fetch(server.rootPath() + "/guide/img/none.png").first, 404);
}

TEST_F(SampleGuideTest, APictureWithoutADrawingIsABlockOfItsColourAndSize) {
    // The new row gives the name, width 600, height 300 and the colour as six hex digits.
    SampleDatabase(database()).run("INSERT INTO guide_pictures VALUES ('plain', 600, 300, '123456')");
    for (const auto& [path, size] : {std::pair{"/guide/img/plain.png", std::pair{600, 300}},
                                     std::pair{"/guide/thumb/plain.png", std::pair{240, 120}}}) {
        const auto [status, png] = fetch(server.rootPath() + path);
        ASSERT_EQ(status, 200) << path;
        EXPECT_EQ(pngSize(png), size) << path;
        const auto image = Image::fromData(png);
        ASSERT_TRUE(image) << path;
        EXPECT_FALSE(drawn(png)) << path;
        // The colour of the block comes from the row's hex digits.
        EXPECT_EQ(image->pixelColor(0, 0), Color::fromHex(0x123456)) << path;
    }
    // A drawing is served only for a picture of the table.
    SampleDatabase(database()).run("DELETE FROM guide_pictures WHERE name = 'desk'");
    // Both sizes disappear together once the row is gone, though the drawing still exists.
    EXPECT_EQ(fetch(server.rootPath() + "/guide/img/desk.png").first, 404);
    EXPECT_EQ(fetch(server.rootPath() + "/guide/thumb/desk.png").first, 404);
}

TEST_F(SampleGuideTest, AnUnknownCategoryOrACursorOfNoMessageOfItIsRefused) {
    struct Case {
        const char* key;
        const char* after;
        const char* error;
    };
    // A cursor must be the id of a message in the category asked for; text that is no plain id,
    // such as an SQL fragment or a negative number, gets the same refusal.
    for (const Case& c : {Case{"news", "", "没有这个指南分类"}, Case{"", "", "没有这个指南分类"},
                          Case{"msg", "201", "没有这条消息"}, Case{"msg", "9999", "没有这条消息"},
                          Case{"msg", "101 OR 1=1", "没有这条消息"}, Case{"msg", "-1", "没有这条消息"}}) {
        // The trace labels each failure with its category and cursor.
        SCOPED_TRACE(std::string(c.key) + " after " + c.after);
        const Value reply = page(c.key, c.after);
        EXPECT_EQ(reply["status"], Value(false));
        EXPECT_EQ(reply["error"]["error_msg"], Value(c.error));
    }
}

TEST_F(SampleGuideTest, TheArticleAndToolBoxPagesAreWhereTheCommonInformationSays) {
    // The common information names the article page and the tool box page under its webview URLs.
    const Value pages = store.commonInfo({})["webview_url"];
    const Value first = page("reg", "")["data"]["msglist"][0];
    const std::string articleURL = pages["msg_view"].text() + "?id=" + first["id"].text();
    const auto [status, html] = fetch(articleURL);
    ASSERT_EQ(status, 200);
    const WebViewPage article(articleURL, html);
    EXPECT_EQ(article.title(), first["title"].text());
    EXPECT_NE(article.text().find(first["content"].text()), std::string::npos) << article.text();
    // An id of zero or text that is no number gives no article.
    EXPECT_EQ(fetch(pages["msg_view"].text() + "?id=0").first, 404);
    EXPECT_EQ(fetch(pages["msg_view"].text() + "?id=abc").first, 404);

    const auto [toolStatus, toolHtml] = fetch(pages["botmsglist"].text());
    ASSERT_EQ(toolStatus, 200);
    const WebViewPage toolbox(pages["botmsglist"].text(), toolHtml);
    EXPECT_EQ(toolbox.title(), "工具箱");
    // 19 links are the 12 study messages and the 7 official ones.
    ASSERT_EQ(toolbox.links().size(), 19u) << "every message";
    EXPECT_EQ(fetch(toolbox.links()[0]).first, 200);
}

TEST_F(SampleGuideTest, ADatabaseSeededWithOtherCategoriesGetsTheTwoWithMessages) {
    SampleDatabase(database())
        .execute("DELETE FROM guide_categories; INSERT INTO guide_categories VALUES ('news', '考试动态', 0), "
                 "('policy', '政策解读', 1);");
    // Only a store opened again over the changed file brings back msg and reg in their order; the
    // store built by the fixture has already read the file.
    SampleStore again(database());
    const Value categories = (*again.examStructure("110100"))["guide_category"];
    ASSERT_EQ(categories.count(), 2u);
    EXPECT_EQ(categories[0]["key"], Value("msg"));
    EXPECT_EQ(categories[1]["key"], Value("reg"));
}

}  // namespace
