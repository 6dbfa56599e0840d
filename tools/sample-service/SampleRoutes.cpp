#include "SampleRoutes.h"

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

}  // namespace

void SampleRoutes::install(httplib::Server& server) {
    installApi(server, SampleApi::kCommonInfoPath,
               [](const httplib::Request&) { return std::string(SampleApi::kCommonInfoFunction); });
    installApi(server, R"(/api/([A-Za-z0-9_]+))",
               [](const httplib::Request& request) { return std::string(request.matches[1]); });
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
    SampleStorageRoutes::install(server, store_.objects());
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
    if (!SampleApi::answers(function)) {
        response.status = 404;
        return;
    }
    const Value reply = api_.call(function, fields);
    response.status = 200;
    response.set_content(ReplyEncoding::encode(reply.toJson()), SampleReply::kContentType);
}

void SampleRoutes::answerPicture(const httplib::Request& request, httplib::Response& response) {
    const std::string kind = request.matches[1];
    const std::optional<std::string> colour = store_.pictureColour(kind, request.matches[2]);
    if (!colour) {
        response.status = 404;
        return;
    }
    if (const std::optional<std::string> drawing = pictures_.drawing(kind, request.matches[2])) {
        response.set_content(*drawing, "image/png");
        return;
    }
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
    if (!title.empty()) body += "<h1>" + SampleHtml::escape(title) + "</h1>";
    if (!text.empty()) body += "<p>" + SampleHtml::escape(text) + "</p>";
    if (request.matches[1] == SampleFeedbackRoutes::kPageKey)
        body += SampleFeedbackRoutes::form(request.get_param_value("uid"), "");
    response.set_content(SampleHtml::page(title, body), kHtml);
}
