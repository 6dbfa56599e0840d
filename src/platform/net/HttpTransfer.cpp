#include "platform/net/HttpTransfer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/net/CurlSetup.h"
#include "platform/net/FormEncoding.h"

namespace platform {

namespace {
constexpr std::size_t kMiB = std::size_t{1024} * 1024;
// A body this short moves when it is lengthened, which costs little; a longer one has its room up to the
// cap reserved once (address space, taken only as it is written), so it never moves: no old and new
// copy alive together, and a body that reaches its cap has taken about the cap.
constexpr std::size_t kMovesUpTo = 8 * kMiB;
// Room reserved at most: beyond it (a cap set that high) the body moves again as it grows.
constexpr std::size_t kMostReserved = 1024 * kMiB;

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}
}  // namespace

void HttpTransfer::initializeLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransfer::HttpTransfer(HttpRequest request) : request_(std::move(request)) { request_.progress = nullptr; }

HttpTransfer::~HttpTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    if (headerList_) curl_slist_free_all(headerList_);
}

std::optional<HttpError> HttpTransfer::start() {
    easy_ = curl_easy_init();
    if (!easy_) return errorFor(CURLE_FAILED_INIT, {});

    url_ = request_.url;
    const std::string form = FormEncoding::encode(request_.form);
    if (request_.method == HttpRequest::Method::Get && !form.empty())
        url_ += (url_.find('?') == std::string::npos ? "?" : "&") + form;

    CurlSetup setup(easy_);
    setup.set(CURLOPT_URL, url_.c_str());
    setup.set(CURLOPT_PROTOCOLS_STR, "http,https");
    setup.set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setup.set(CURLOPT_FOLLOWLOCATION, request_.followRedirects ? 1L : 0L);
    setup.set(CURLOPT_MAXREDIRS, 10L);
    // Certificates are always checked, whatever the host.
    setup.set(CURLOPT_SSL_VERIFYPEER, 1L);
    setup.set(CURLOPT_SSL_VERIFYHOST, 2L);
    setup.set(CURLOPT_NOSIGNAL, 1L);
    setup.set(CURLOPT_ACCEPT_ENCODING, "");
    setup.set(CURLOPT_ERRORBUFFER, errorText_);
    if (request_.timeout > 0) setup.set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request_.timeout * 1000)));

    if (request_.method == HttpRequest::Method::Post) {
        setup.set(CURLOPT_POST, 1L);
        setup.set(CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        setup.set(CURLOPT_COPYPOSTFIELDS, form.c_str());
    }
    for (const auto& [name, value] : request_.headers) {
        std::string line = name;
        line.append(": ").append(value);
        setup.addHeader(headerList_, line.c_str());
    }
    if (headerList_) setup.set(CURLOPT_HTTPHEADER, headerList_);

    setup.set(CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    setup.set(CURLOPT_WRITEDATA, this);
    setup.set(CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    setup.set(CURLOPT_HEADERDATA, this);
    if (reporter_) {
        setup.set(CURLOPT_NOPROGRESS, 0L);
        setup.set(CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
        setup.set(CURLOPT_XFERINFODATA, this);
    }
    if (!setup.failed()) return std::nullopt;
    // The handle and what was appended of the header list go with the transfer.
    HttpError error;
    error.kind = HttpError::Kind::Other;
    error.code = static_cast<int>(setup.code());
    error.message = setup.failure();
    return error;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    const size_t length = size * count;
    // Anything but the length given ends the transfer with CURLE_WRITE_ERROR.
    return static_cast<HttpTransfer*>(self)->keep(data, length) ? length : 0;
}

bool HttpTransfer::keep(const char* data, std::size_t length) {
    // libcurl hands over the body as its content encoding is undone, so this counts the bytes it inflates.
    const std::size_t limit = request_.maximumBodyBytes;
    if (length > limit - std::min(limit, body_.size())) {
        tooLarge_ = true;
        return false;
    }
    const std::size_t needed = body_.size() + length;
    if (needed > body_.capacity()) {
        std::size_t room = std::max(needed, body_.capacity() * 2);
        if (room > kMovesUpTo) room = std::max(needed, std::min(limit, kMostReserved));
        body_.reserve(std::min(room, limit));
    }
    body_.append(data, length);
    return true;
}

int HttpTransfer::onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const auto received = static_cast<std::int64_t>(downloadNow);
    const auto expected = static_cast<std::int64_t>(downloadTotal);
    // libcurl also calls while nothing moves; only changes are worth a report.
    if (received == transfer->reportedReceived_ && expected == transfer->reportedExpected_) return 0;
    transfer->reportedReceived_ = received;
    transfer->reportedExpected_ = expected;
    transfer->reporter_(received, expected);
    return 0;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new reply (after a redirect or an interim reply) starts its headers afresh.
        transfer->response_.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->response_.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

HttpResult HttpTransfer::finish(CURLcode code) {
    if (tooLarge_) {
        body_ = std::string();
        HttpError error;
        error.kind = HttpError::Kind::TooLarge;
        error.code = static_cast<int>(code);
        error.message = "The reply body is larger than " + std::to_string(request_.maximumBodyBytes) + " bytes";
        return error;
    }
    if (code != CURLE_OK) return errorFor(code, errorText_);
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    const bool redirectKept = !request_.followRedirects && status >= 300 && status <= 399;
    if ((status < 200 || status > 299) && !redirectKept) {
        HttpError error;
        error.kind = HttpError::Kind::BadStatus;
        error.code = static_cast<int>(status);
        error.message = "Request failed with HTTP status " + std::to_string(status);
        error.body = std::move(body_);
        return error;
    }
    response_.statusCode = static_cast<int>(status);
    response_.body = std::move(body_);
    return std::move(response_);
}

HttpError HttpTransfer::errorFor(CURLcode code, const std::string& detail) {
    HttpError error;
    error.code = static_cast<int>(code);
    error.message = detail.empty() ? curl_easy_strerror(code) : detail;
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: error.kind = HttpError::Kind::BadUrl; break;
    case CURLE_COULDNT_RESOLVE_HOST: error.kind = HttpError::Kind::CannotFindHost; break;
    case CURLE_COULDNT_CONNECT: error.kind = HttpError::Kind::CannotConnect; break;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: error.kind = HttpError::Kind::ConnectionLost; break;
    case CURLE_OPERATION_TIMEDOUT: error.kind = HttpError::Kind::TimedOut; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: error.kind = HttpError::Kind::SecureConnectionFailed; break;
    default: error.kind = HttpError::Kind::Other; break;
    }
    return error;
}

}  // namespace platform
