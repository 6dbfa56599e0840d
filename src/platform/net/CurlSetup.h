#pragma once
// Sets up a libcurl easy handle and checks every step: the first option libcurl refuses, or a header line
// it has no room for, is kept, and the steps after it are skipped, so the caller ends its request with
// that reason instead of sending it with libcurl's defaults in place of what was asked (any protocol, no
// time-out, the body written to standard output).

#include <curl/curl.h>

#include <string>

namespace platform {

class CurlSetup {
public:
    explicit CurlSetup(CURL* easy) : easy_(easy) {}

    // Sets `option` to `value` (a long, a curl_off_t, a pointer or a callback, as libcurl reads it).
    template <typename Value>
    void set(CURLoption option, Value value) {
        if (!failed()) note(curl_easy_setopt(easy_, option, value), option);
    }
    // Appends a header line to `list`, which stays the caller's to free; when libcurl has no room, `list`
    // is left as it was and the set-up has failed.
    void addHeader(curl_slist*& list, const char* line);

    bool failed() const { return code_ != CURLE_OK; }
    CURLcode code() const { return code_; }
    // What failed and libcurl's words for it, e.g. "curl_easy_setopt(TIMEOUT_MS): Out of memory".
    const std::string& failure() const { return failure_; }

private:
    void note(CURLcode code, CURLoption option);

    CURL* easy_;
    CURLcode code_ = CURLE_OK;
    std::string failure_;
};

}  // namespace platform
