#pragma once
// One exchange on a libcurl easy handle: sets it up from an HttpRequest, gathers the reply (never more
// of its body than the request allows), and turns the outcome into a response or an error. Used on the
// HTTP client's runner only.

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpResult.h"

namespace platform {

class HttpTransfer {
public:
    // Called on the client's runner as the body arrives: bytes received and expected (0: not said), each
    // pair differing from the last.
    using ProgressReporter = std::function<void(std::int64_t received, std::int64_t expected)>;

    // The request's own progress callback is not kept: the client reports through reportProgress().
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Before start().
    void reportProgress(ProgressReporter reporter) { reporter_ = std::move(reporter); }
    // Makes and sets up the easy handle (handle()); the error that ends the exchange when any step of that
    // fails (no handle, an option libcurl refuses, no room for a header line).
    std::optional<HttpError> start();
    CURL* handle() const { return easy_; }
    // The outcome once the handle is done with `code`.
    HttpResult finish(CURLcode code);

    static HttpError errorFor(CURLcode code, const std::string& detail);
    // libcurl's process-wide set-up, done once for every user of the library.
    static void initializeLibrary();

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    // Adds a piece of the body; false when the body would pass the request's cap.
    bool keep(const char* data, std::size_t length);
    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t);

    HttpRequest request_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string url_;
    std::string body_;
    bool tooLarge_ = false;
    HttpResponse response_;
    char errorText_[CURL_ERROR_SIZE] = {};
    ProgressReporter reporter_;
    std::int64_t reportedReceived_ = -1;
    std::int64_t reportedExpected_ = -1;
};

}  // namespace platform
