#include "platform/net/ObjectStorageTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "platform/net/HttpTransfer.h"

namespace platform {

namespace {

constexpr std::size_t kKeptBodyBytes = 1024;

struct UploadSource {
    const std::string* body;
    std::size_t offset = 0;
};

struct Context {
    UploadSource source;
    std::string answer;
    const std::function<bool()>* cancelled;
    bool wasCancelled = false;
};

std::size_t readBody(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* source = static_cast<UploadSource*>(user);
    std::size_t remaining = source->body->size() - source->offset;
    std::size_t n = std::min(remaining, size * count);
    std::memcpy(buffer, source->body->data() + source->offset, n);
    source->offset += n;
    return n;
}

std::size_t keepAnswer(char* data, std::size_t size, std::size_t count, void* user) {
    auto* context = static_cast<Context*>(user);
    std::size_t n = size * count;
    if (context->answer.size() < kKeptBodyBytes)
        context->answer.append(data, std::min(n, kKeptBodyBytes - context->answer.size()));
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* context = static_cast<Context*>(user);
    if (*context->cancelled && (*context->cancelled)()) {
        context->wasCancelled = true;
        return 1;
    }
    return 0;
}

ObjectStorageTransfer::Outcome outcomeOf(CURLcode code) {
    using Outcome = ObjectStorageTransfer::Outcome;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return Outcome::TimedOut;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR: return Outcome::NetworkFailure;
    default:
        // Malformed URL, unsupported protocol, unverifiable certificate: trying again will not help.
        return Outcome::Unrecoverable;
    }
}

}  // namespace

ObjectStorageTransfer::Result ObjectStorageTransfer::put(const std::string& url,
                                                         const std::vector<std::string>& headers,
                                                         const std::string& body, double timeoutSeconds,
                                                         const std::function<bool()>& cancelled) {
    HttpTransfer::initializeLibrary();
    Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.outcome = Outcome::Unrecoverable;
        result.message = "the HTTP library could not start";
        return result;
    }
    Context context{UploadSource{&body}, {}, &cancelled};
    curl_slist* list = nullptr;
    for (const auto& header : headers) list = curl_slist_append(list, header.c_str());
    // No "Expect: 100-continue" round trip before the body.
    list = curl_slist_append(list, "Expect:");

    long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &context.source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &context);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.outcome = Outcome::Answered;
        result.statusCode = static_cast<int>(status);
        result.body = std::move(context.answer);
    } else if (context.wasCancelled || code == CURLE_ABORTED_BY_CALLBACK) {
        result.outcome = Outcome::Cancelled;
        result.message = "cancelled";
    } else {
        result.outcome = outcomeOf(code);
        result.message = curl_easy_strerror(code);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace platform
