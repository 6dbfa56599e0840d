/*
 * Builds the fixed error replies the service gives before or outside its routes, each a status, a
 * content type and a body. A reply becomes either raw HTTP bytes for a connection no route
 * handles, or a route's httplib response.
 */
#include "SampleEarlyReply.h"

#include "SampleFormBody.h"
#include "SampleReply.h"
#include "tools/wire/ReplyEncoding.h"

namespace {

constexpr const char* kText = "text/plain; charset=utf-8";

// Any status without its own phrase, such as one passed to storageError, gets "Error" as its
// reason.
const char* reason(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

}  // namespace

SampleEarlyReply SampleEarlyReply::apiTimeout() {
    return {408, SampleReply::kContentType, ReplyEncoding::encode(SampleReply::refusal("请求超时，请重试").toJson())};
}

SampleEarlyReply SampleEarlyReply::storageError(int status, const std::string& code) {
    return {status, "application/xml", "<Error><Code>" + code + "</Code></Error>"};
}

SampleEarlyReply SampleEarlyReply::formTooLong() {
    return {413, kText, "The form body is longer than " + std::to_string(SampleFormBody::kMaximumBytes) + " bytes.\n"};
}

SampleEarlyReply SampleEarlyReply::headTooLarge() { return {431, kText, "The request's head is too long.\n"}; }

SampleEarlyReply SampleEarlyReply::malformed() { return {400, kText, "The request cannot be read.\n"}; }

SampleEarlyReply SampleEarlyReply::busy() { return {503, kText, "The service is busy; try again.\n"}; }

std::string SampleEarlyReply::wire() const {
    // Content-Length counts the body's bytes, not its characters, so multibyte text is measured
    // correctly.
    return "HTTP/1.1 " + std::to_string(status_) + " " + reason(status_) + "\r\nContent-Type: " + contentType_ +
           "\r\nContent-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
}

void SampleEarlyReply::fill(httplib::Response& response) const {
    response.status = status_;
    response.set_content(body_, contentType_);
}
