/*
 * Registers three GET handlers on an httplib server, each capturing the store, and for pictures
 * also `pictures`, by reference. Article and tool box pages are built from the Values that
 * store.guides() returns, with every text escaped into HTML. A picture request must name a row of
 * guide_pictures. A drawing from SamplePictures is preferred; otherwise a solid PNG of the stored
 * colour is served, shrunk by thumbnailOf for thumbnails.
 */
#include "SampleGuideRoutes.h"

#include <string>

#include "SampleGuideStore.h"
#include "SampleHtml.h"
#include "SamplePictures.h"
#include "SamplePng.h"
#include "SampleStore.h"

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// Reads the keys messageOf produces; each entry of "images" carries the full-size "image_url", so
// the article shows full pictures, not thumbnails.
std::string article(const Value& message) {
    using SampleHtml::escape;
    std::string body = "<h1>" + escape(message["title"].text()) + "</h1>";
    body += "<p class=\"meta\">" + escape(message["author_name"].text()) + " " + escape(message["time_text"].text()) +
            "</p>";
    body += "<p>" + escape(message["content"].text()) + "</p>";
    const Value images = message["images"];
    for (const Value& image : images.items())
        body += "<img src=\"" + escape(image["image_url"].text()) + "\" alt=\"\">";
    return SampleHtml::page(message["title"].text(), body);
}

// Each link is rootPath + "/guide/article?id=" + id; with an empty root path, message 101 links to
// "/guide/article?id=101".
std::string toolbox(const std::vector<Value>& messages, const std::string& rootPath) {
    using SampleHtml::escape;
    std::string body = "<h1>工具箱</h1><ul>";
    for (const Value& message : messages)
        body += "<li><a href=\"" + escape(rootPath + SampleGuideRoutes::kArticlePath + "?id=" + message["id"].text()) +
                "\">" + escape(message["title"].text()) + "</a></li>";
    return SampleHtml::page("工具箱", body + "</ul>");
}

}  // namespace

void SampleGuideRoutes::install(httplib::Server& server, SampleStore& store, const SamplePictures& pictures) {
    server.Get(kArticlePath, [&store](const httplib::Request& request, httplib::Response& response) {
        // A missing "id" arrives as an empty string, which message() rejects like any non-digit
        // id, giving a 404 with no body.
        const auto message = store.guides().message(request.get_param_value("id"), store.rootPath());
        if (!message) {
            response.status = 404;
            return;
        }
        response.set_content(article(*message), kHtml);
    });
    server.Get(kToolboxPath, [&store](const httplib::Request&, httplib::Response& response) {
        response.set_content(toolbox(store.guides().allMessages(store.rootPath()), store.rootPath()), kHtml);
    });
    // Group 1 chooses full size or thumbnail; group 2 allows only letters, digits, '_' and '-', so
    // a name cannot carry a path separator.
    server.Get(R"(/guide/(img|thumb)/([A-Za-z0-9_-]+)\.png)",
               [&store, &pictures](const httplib::Request& request, httplib::Response& response) {
                   const std::string name = request.matches[2];
                   // A name absent from guide_pictures gets a 404 even when a drawing of that name
                   // exists.
                   auto picture = store.guides().picture(name);
                   if (!picture) {
                       response.status = 404;
                       return;
                   }
                   const bool thumbnail = request.matches[1] == "thumb";
                   if (const auto drawing = pictures.drawing(thumbnail ? "guide/thumb" : "guide/img", name)) {
                       response.set_content(*drawing, "image/png");
                       return;
                   }
                   // Only the colour block is shrunk here: 1000×500 becomes 240×120.
                   if (thumbnail) picture = SampleGuideStore::thumbnailOf(*picture);
                   response.set_content(SamplePng::solid(picture->width, picture->height, picture->hex), "image/png");
               });
}
