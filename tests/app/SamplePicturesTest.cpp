// The sample service's pictures over loopback HTTP: everything its content names is one of its drawings
// (not a flat square), the same bytes each time; a picture it has no drawing of is still a square of its
// colour, and a name outside its table is not found.

#include <gtest/gtest.h>
#include <httplib.h>

#include <set>
#include <string>
#include <vector>

#include "core/ReplyDecoder.h"
#include "platform/ui/Image.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SamplePictures.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

class SamplePicturesTest : public ::testing::Test {
protected:
    // Port 0 lets the server take any free port; rootPath() then carries the address that every
    // request and every expected URL is built from.
    void SetUp() override { server.start(0); }

    // Posts the app's form (client code c1, empty updatetime) and returns the reply's "data"
    // member; a failed request or a status other than 200 gives an empty Value.
    Value data(const std::string& path) {
        const auto result = http().Post(path.c_str(), httplib::Params{{"clientcode", "c1"}, {"updatetime", ""}});
        return result && result->status == 200 ? ReplyDecoder::decodeReplyData(result->body).reply["data"] : Value();
    }
    httplib::Result get(const std::string& path) { return http().Get(path.c_str()); }
    // A new client for each call, aimed at the server's root.
    httplib::Client http() const { return loopbackClient(server.rootPath()); }
    // The store and the second test's SampleDatabase open this same file, so a row inserted
    // directly is seen by the server.
    std::string database() const { return home.path() + "/sample.db"; }

    // Declared before store, and store before server, so each is built before the member that uses
    // it.
    TemporaryHome home;
    SampleStore store{database()};
    SampleServer server{store};
};

// Whether a picture shows more than one colour.
bool drawn(const Image& image) {
    // Distinct pixel values; a single-colour square gives a set of size one.
    const std::set<std::uint32_t> colours(image.pixels().begin(), image.pixels().end());
    return colours.size() > 1;
}

TEST_F(SamplePicturesTest, EveryPictureTheContentNamesIsADrawingServedAsItIs) {
    std::vector<std::string> urls;
    // Gathers every picture URL the content names: the icon and img entries of the common info's
    // style, then each intropage page's img and each of its buttons' btn_img.
    const Value style = data("/2.0/get_commoninfo/v4")["style"];
    for (const char* kind : {"icon", "img"})
        for (const Value pictures = style[kind]; const auto& [name, url] : pictures.entries())
            urls.push_back(url.text());
    for (const Value templates = data("/api/get_intropage_templates")["intropage_templates"];
         const Value& entry : templates.items()) {
        for (const Value pages = entry["pages"]; const Value& page : pages.items()) {
            urls.push_back(page["img"].text());
            for (const Value buttons = page["btn"]; const Value& button : buttons.items())
                urls.push_back(button["btn_img"].text());
        }
    }
    // A floor of more than 30 stops the loop from passing on an empty or cut-short list.
    ASSERT_GT(urls.size(), 30u);

    const std::string prefix = server.rootPath() + "/img/";
    const SamplePictures drawings;
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // rfind(prefix, 0) == 0 is a starts-with test: each URL must lie under the server's own
        // /img/.
        ASSERT_EQ(url.rfind(prefix, 0), 0u);
        const std::string path = url.substr(prefix.size());  // KIND/NAME.png
        const std::string kind = path.substr(0, path.find('/'));
        // Drops the kind, its slash and the four characters of ".png"; "icon/lianxi.png" (15
        // characters) gives kind "icon" and a name of 15 - 4 - 1 - 4 = 6 characters, "lianxi".
        const std::string name = path.substr(kind.size() + 1, path.size() - kind.size() - 1 - 4);
        const auto reply = get(url.substr(server.rootPath().size()));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200);
        EXPECT_EQ(reply->get_header_value("Content-Type"), "image/png");
        // The body must be exactly the bytes SamplePictures holds for this kind and name; an empty
        // optional would not match either.
        EXPECT_EQ(std::optional<std::string>(reply->body), drawings.drawing(kind, name)) << "the drawing's own bytes";
        const auto image = Image::fromData(reply->body);
        ASSERT_TRUE(image);
        EXPECT_TRUE(drawn(*image)) << "a flat square";
        // A second fetch of the same path must give byte-identical bytes.
        EXPECT_EQ(get(url.substr(server.rootPath().size()))->body, reply->body) << "the same picture every time";
    }
}

TEST_F(SamplePicturesTest, APictureWithoutADrawingIsASquareOfItsColourAndAnUnknownOneIsNotFound) {
    // A picture row of kind icon with colour 123456 but no drawing named plain, written through
    // the same database file.
    SampleDatabase(database()).run("INSERT INTO pictures VALUES ('plain', 'icon', '123456')");
    const auto plain = get("/img/icon/plain.png");
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->status, 200);
    const auto square = Image::fromData(plain->body);
    ASSERT_TRUE(square);
    EXPECT_FALSE(drawn(*square));
    // With drawn() false every pixel is one colour, so the top-left pixel stands for the whole
    // square.
    EXPECT_EQ(square->pixelColor(0, 0), Color::fromHex(0x123456));

    // A drawing is served only for a picture of the content: the kind must match its row too.
    for (const char* path : {"/img/icon/nothing.png", "/img/img/lianxi.png", "/img/page/unicon.png"}) {
        // Each path must give 404: a name with no row, a drawn name asked for under another kind,
        // and an unknown kind.
        const auto reply = get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
    }
    // Names never leave the drawings' folders.
    const SamplePictures drawings;
    // A parent reference, an empty name, a name with its extension or one with a slash all give no
    // drawing.
    for (const char* name : {"../icon/lianxi", "", "lianxi.png", "a/b"})
        EXPECT_FALSE(drawings.drawing("icon", name)) << name;
    // The kind is held to the same rule.
    EXPECT_FALSE(drawings.drawing("..", "lianxi"));
    // A valid pair still resolves, so the refusals above do not come from an empty table.
    EXPECT_TRUE(drawings.drawing("icon", "lianxi"));
}

}  // namespace
