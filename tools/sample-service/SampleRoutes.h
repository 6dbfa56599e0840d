#pragma once
// The sample service's answers by path, installed on an HTTP server: the API functions at "/api/NAME" and
// the common information at its fixed path (form-encoded POSTs, replies encoded as the service encodes
// them), the pictures the content names ("/img/KIND/NAME.png": its drawing, or a square of the picture's
// colour where it has none), its small web pages ("/web/KEY"; the feedback page's form and where it posts:
// SampleFeedbackRoutes), the home banners' pages ("/banner/KEY"),
// its object storage (SampleStorageRoutes) and the guides' articles and pictures (SampleGuideRoutes).
// SampleServer serves them on 127.0.0.1; the fuzz target feeds them requests without a socket.

#include <httplib.h>

#include <functional>
#include <string>
#include <string_view>

#include "SampleApi.h"
#include "SamplePictures.h"

class SampleStore;

class SampleRoutes {
public:
    explicit SampleRoutes(SampleStore& store) : store_(store), api_(store) {}

    // The routes call back into this object, which must outlive the server's serving.
    void install(httplib::Server& server);
    // True for a request the object storage's download route answers (a GET or HEAD outside the
    // service's own folders): its answer may be megabytes.
    static bool isObjectDownload(std::string_view method, std::string_view target);

private:
    // The API routes at `pattern`, for the function `function` names.
    void installApi(httplib::Server& server, const std::string& pattern,
                    const std::function<std::string(const httplib::Request&)>& function);
    void answerApi(const std::string& function, const SampleApi::Fields& fields, httplib::Response& response);
    void answerPicture(const httplib::Request& request, httplib::Response& response);
    void answerWebPage(const httplib::Request& request, httplib::Response& response);
    void answerBanner(const httplib::Request& request, httplib::Response& response);

    SampleStore& store_;
    SampleApi api_;
    SamplePictures pictures_;
};
