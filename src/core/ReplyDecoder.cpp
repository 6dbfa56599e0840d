#include "core/ReplyDecoder.h"

#include <span>
#include <utility>

#include "core/StreamInflater.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/ValueBuilder.h"
#include "platform/UsingPlatform.h"

namespace {

// A setting of the process (main thread): the app's launch sets it, a new process starts at the default.
struct MaximumReplyBytes {
    std::size_t bytes = ReplyDecoder::kDefaultMaximumReplyBytes;
};

// Only checked when the JSON parse failed: a parsed reply has already had its UTF-8 validated.
bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8::sequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::size_t ReplyDecoder::maximumReplyBytes() { return ProcessObjects::get<MaximumReplyBytes>().bytes; }

void ReplyDecoder::setMaximumReplyBytes(std::size_t bytes) {
    ProcessObjects::get<MaximumReplyBytes>().bytes = bytes == 0 ? kDefaultMaximumReplyBytes : bytes;
}

ReplyDecoder::Decoded ReplyDecoder::decodeReplyData(std::string_view body) {
    return decodeReplyData(body, maximumReplyBytes());
}

ReplyDecoder::Decoded ReplyDecoder::decodeReplyData(std::string_view body, std::size_t maximumBytes) {
    Decoded decoded;
    if (body.empty()) return decoded;
    // The stream is the body with its first and last byte exchanged: read in three pieces, not copied.
    std::optional<std::string> inflated;
    if (body.size() == 1) {
        inflated = StreamInflater::inflate(std::span(&body, 1), maximumBytes);
    } else {
        const std::string_view pieces[] = {body.substr(body.size() - 1), body.substr(1, body.size() - 2),
                                           body.substr(0, 1)};
        inflated = StreamInflater::inflate(pieces, maximumBytes);
    }
    if (!inflated) return decoded;
    decoded.reply = ValueBuilder::parseJson(*inflated, inflated->capacity());
    if (decoded.reply.exists() || isValidUtf8(*inflated)) decoded.text = std::move(*inflated);
    return decoded;
}

std::optional<std::string> ReplyDecoder::zlibData(std::string_view compressed) {
    return zlibData(compressed, maximumReplyBytes());
}

std::optional<std::string> ReplyDecoder::zlibData(std::string_view compressed, std::size_t maximumBytes) {
    return StreamInflater::inflate(std::span(&compressed, 1), maximumBytes);
}
