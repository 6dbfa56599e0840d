/*
 * Registers the service's handlers on a cpp-httplib server and answers the API, picture, web-page
 * and banner requests itself, handing feedback, guides and object storage to their own route
 * classes. cpp-httplib tries a method's handlers in the order they were added, so the named API
 * routes come before the "/api/.*" catch-all and the storage routes come last. isObjectDownload
 * repeats part of that routing on the raw request line, so a worker can be chosen before any
 * handler runs.
 */
#include "SampleRoutes.h"

#include <algorithm>

#include "SampleFeedbackRoutes.h"
#include "SampleFormBody.h"
#include "SampleGuideRoutes.h"
#include "SampleHtml.h"
#include "SamplePng.h"
#include "SampleReply.h"
#include "SampleStorageRoutes.h"
#include "SampleStore.h"
#include "tools/wire/ReplyEncoding.h"

namespace {

constexpr int kIconSize = 64;
constexpr int kPageWidth = 320;
constexpr int kPageHeight = 568;
constexpr const char* kHtml = "text/html; charset=utf-8";
// The first path segments of the service's own GET routes; any other GET is the object storage's.
constexpr std::string_view kOwnFolders[] = {"api", "2.0", "img", "web", "banner", "guide"};

}  // namespace

void SampleRoutes::install(httplib::Server& server) {
    installApi(server, SampleApi::kCommonInfoPath,
               [](const httplib::Request&) { return std::string(SampleApi::kCommonInfoFunction); });
    // The function's name is the path's last segment, so "/api/user_info" calls user_info. A name
    // with other characters, or a deeper path, falls through to the catch-all below.
    installApi(server, R"(/api/([A-Za-z0-9_]+))",
               [](const httplib::Request& request) { return std::string(request.matches[1]); });
    // Any other request at the API's folder names no function: the API's own not-found, never the storage's.
    const auto unknownFunction = [this](const httplib::Request&, httplib::Response& response) {
        answerApi("", {}, response);
    };
    // These are registered after the named routes, so only paths those did not match arrive here.
    // Without them such a GET would reach the storage's catch-all download route.
    server.Get("/api/.*", unknownFunction);
    server.Post("/api/.*", unknownFunction);
    server.Get(
        R"(/img/(icon|img|page)/([A-Za-z0-9_-]+)\.png)",
        [this](const httplib::Request& request, httplib::Response& response) { answerPicture(request, response); });
    SampleFeedbackRoutes::install(server, store_);
    server.Get(R"(/web/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
        answerWebPage(request, response);
    });
    server.Get(R"(/banner/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
        answerBanner(request, response);
    });
    SampleGuideRoutes::install(server, store_, pictures_);
    // These go last because their GET pattern matches any path, so a GET route installed after
    // them would never be reached.
    SampleStorageRoutes::install(server, store_.objects());
}

bool SampleRoutes::isObjectDownload(std::string_view method, std::string_view target) {
    if (method != "GET" && method != "HEAD") return false;
    // An absolute target ("http://bucket.localhost:PORT/key") is read from its path.
    if (const std::size_t scheme = target.find("://"); scheme != std::string_view::npos)
        target = target.substr(std::min(target.find('/', scheme + 3), target.size()));
    if (target.empty()) return false;
    // The segment runs from after the leading character to the next '/' or '?', or to the end. "/"
    // gives an empty segment, which matches no folder and so counts as a download.
    const std::string_view first = target.substr(1, target.find_first_of("/?", 1) - 1);
    for (std::string_view folder : kOwnFolders)
        if (first == folder) return false;
    return true;
}

void SampleRoutes::installApi(httplib::Server& server, const std::string& pattern,
                              const std::function<std::string(const httplib::Request&)>& function) {
    // A POST with a body reaches the reader of its own, which reads the form; one without, the other.
    server.Post(pattern, [this, function](const httplib::Request& request, httplib::Response& response,
                                          const httplib::ContentReader& content) {
        if (const auto fields = SampleFormBody::read(request, content, response))
            answerApi(function(request), *fields, response);
    });
    server.Post(pattern, [this, function](const httplib::Request& request, httplib::Response& response) {
        answerApi(function(request), request.params, response);
    });
}

void SampleRoutes::answerApi(const std::string& function, const SampleApi::Fields& fields,
                             httplib::Response& response) {
    // An unknown function's refusal goes out as not found.
    const Value reply = api_.call(function, fields);
    // The status follows only whether the API knows the function, not the reply's content, so a
    // known function's error reply still goes out as 200.
    response.status = SampleApi::answers(function) ? 200 : 404;
    response.set_content(ReplyEncoding::encode(reply.toJson()), SampleReply::kContentType);
}

void SampleRoutes::answerPicture(const httplib::Request& request, httplib::Response& response) {
    const std::string kind = request.matches[1];
    // The colour decides whether the picture exists at all: a name with a drawing but no colour is
    // still not found.
    const std::optional<std::string> colour = store_.pictureColour(kind, request.matches[2]);
    if (!colour) {
        response.status = 404;
        return;
    }
    if (const std::optional<std::string> drawing = pictures_.drawing(kind, request.matches[2])) {
        response.set_content(*drawing, "image/png");
        return;
    }
    // Without a drawing the answer is a solid square: 320 by 568 for a page, 64 by 64 for an icon
    // or image.
    const bool page = kind == "page";
    response.set_content(SamplePng::solid(page ? kPageWidth : kIconSize, page ? kPageHeight : kIconSize, *colour),
                         "image/png");
}

void SampleRoutes::answerBanner(const httplib::Request& request, httplib::Response& response) {
    const auto page = store_.home().bannerPage(request.matches[1], store_.rootPath());
    if (!page) {
        response.status = 404;
        return;
    }
    response.set_content(*page, kHtml);
}

void SampleRoutes::answerWebPage(const httplib::Request& request, httplib::Response& response) {
    const auto page = store_.webPage(request.matches[1]);
    if (!page) {
        response.status = 404;
        return;
    }
    const auto& [title, text] = *page;
    std::string body;
    // Title and text are HTML-escaped, and an empty one leaves out its element.
    if (!title.empty()) body += "<h1>" + SampleHtml::escape(title) + "</h1>";
    if (!text.empty()) body += "<p>" + SampleHtml::escape(text) + "</p>";
    // Only the feedback page carries the form, prefilled with the "uid" query parameter, or empty
    // when it is absent.
    if (request.matches[1] == SampleFeedbackRoutes::kPageKey)
        body += SampleFeedbackRoutes::form(request.get_param_value("uid"), "");
    response.set_content(SampleHtml::page(title, body), kHtml);
}
