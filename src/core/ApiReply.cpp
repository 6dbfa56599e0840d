/*
 * Gives the service's refusal message from a decoded reply, and turns an HTTP 4xx failure into a
 * refusal reply when its body or status gives a reason. The body is first tried as a reply in the
 * service's encoding, then as short plain text.
 */
#include "core/ApiReply.h"

#include <glib.h>

#include "core/ReplyDecoder.h"

namespace {
constexpr const char* kTooLarge = "请求过大";
// Longer plain text is a page, not a message.
constexpr std::size_t kLongestMessageBytes = 300;

// The body as a one-line message: UTF-8 text, trimmed, short and not markup; "" otherwise.
std::string plainMessage(const std::string& body) {
    // A body over 300 bytes or not valid UTF-8 yields "", whatever it says.
    if (body.size() > kLongestMessageBytes || !g_utf8_validate(body.data(), static_cast<gssize>(body.size()), nullptr))
        return {};
    const auto first = body.find_first_not_of(" \t\r\n");
    // A whitespace-only body, or one whose first non-space character is '<', is taken as markup or
    // nothing rather than a message.
    if (first == std::string::npos || body[first] == '<') return {};
    const auto last = body.find_last_not_of(" \t\r\n");
    return body.substr(first, last - first + 1);
}
}  // namespace

std::string ApiReply::error_msg() const {
    const Value message = reply["error"]["error_msg"];
    return message.serverText();
}

std::optional<ApiReply> ApiReply::refusedRequest(const HttpError& error) {
    if (error.kind != HttpError::Kind::BadStatus || error.code < 400 || error.code > 499) return std::nullopt;
    std::string message;
    if (!error.body.empty()) {
        // Only the decoded reply is kept; the inflated text is dropped.
        const ApiReply encoded{ReplyDecoder::decodeReplyData(error.body).reply, {}};
        message = encoded.error_msg();
        if (message.empty()) message = plainMessage(error.body);
    }
    // A 413 with no usable body still becomes a refusal, carrying kTooLarge.
    if (message.empty() && error.code == 413) message = kTooLarge;
    if (message.empty()) return std::nullopt;
    Value reply = Value::dictionary();
    reply.set("status", Value(false));
    Value reason = Value::dictionary();
    reason.set("error_msg", Value(message));
    reply.set("error", reason);
    return ApiReply{reply, {}};
}
