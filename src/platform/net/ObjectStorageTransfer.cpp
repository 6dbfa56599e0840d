/*
 * Sends one HTTP PUT with a blocking libcurl easy handle and sorts its end into an Outcome.
 * readBody feeds the body from memory, keepAnswer keeps the answer's first bytes, and progress
 * polls the caller's cancel check. All three share one Context on put's stack, which outlives the
 * transfer. finish turns the libcurl code, status and kept bytes into the Result.
 */
#include "platform/net/ObjectStorageTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "platform/net/CurlSetup.h"
#include "platform/net/HttpTransfer.h"

namespace platform {

namespace {

// Only the first 1024 bytes of an answer are kept, enough for an error message; the rest is read
// and discarded.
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

// Copies as much of the remaining body as the buffer holds and moves the offset on. Returning 0
// once the body is used up tells libcurl the upload is complete.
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
    // Example: with 1000 bytes already kept and a 100-byte chunk, only 24 bytes are appended, and
    // the answer stops at 1024.
    if (context->answer.size() < kKeptBodyBytes)
        context->answer.append(data, std::min(n, kKeptBodyBytes - context->answer.size()));
    // Every byte is reported as handled, since returning less would make libcurl end the transfer
    // with a write error.
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* context = static_cast<Context*>(user);
    // First checks that the caller's function is not empty. A nonzero return makes libcurl abort
    // with CURLE_ABORTED_BY_CALLBACK, which finish reports as Cancelled.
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

void finish(CURLcode code, CURL* curl, Context& context, ObjectStorageTransfer::Result& result) {
    using Outcome = ObjectStorageTransfer::Outcome;
    // A completed exchange is Answered whatever its status, 4xx and 5xx included; judging the
    // status is left to the caller.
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
    CurlSetup setup(curl);
    for (const auto& header : headers) setup.addHeader(list, header.c_str());
    // No "Expect: 100-continue" round trip before the body.
    setup.addHeader(list, "Expect:");

    // Kept at least 1 because 0 would tell libcurl never to time out; for example, 0.0004 seconds
    // gives 0 and so becomes 1 ms. The same limit bounds connecting and the whole attempt.
    long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
    setup.set(CURLOPT_URL, url.c_str());
    setup.set(CURLOPT_PROTOCOLS_STR, "http,https");
    setup.set(CURLOPT_UPLOAD, 1L);
    setup.set(CURLOPT_READFUNCTION, readBody);
    setup.set(CURLOPT_READDATA, &context.source);
    // With the size known, libcurl sends a Content-Length header instead of a chunked body.
    setup.set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size()));
    setup.set(CURLOPT_HTTPHEADER, list);
    setup.set(CURLOPT_WRITEFUNCTION, keepAnswer);
    setup.set(CURLOPT_WRITEDATA, &context);
    setup.set(CURLOPT_NOPROGRESS, 0L);
    setup.set(CURLOPT_XFERINFOFUNCTION, progress);
    setup.set(CURLOPT_XFERINFODATA, &context);
    setup.set(CURLOPT_TIMEOUT_MS, timeoutMs);
    setup.set(CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for its time-outs, which would not work across a process's
    // threads.
    setup.set(CURLOPT_NOSIGNAL, 1L);
    // Redirects are not followed, so a 3xx reaches the caller as an Answered status.
    setup.set(CURLOPT_FOLLOWLOCATION, 0L);
    setup.set(CURLOPT_SSL_VERIFYPEER, 1L);
    setup.set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (setup.failed()) {
        // Sent as set up so far it would not be the request asked for; trying again will not help.
        result.outcome = Outcome::Unrecoverable;
        result.message = setup.failure();
    } else {
        finish(curl_easy_perform(curl), curl, context, result);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace platform
