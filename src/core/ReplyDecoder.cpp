#include "core/ReplyDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/foundation/ProcessObjects.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr int kAnyHeaderWindowBits = 15 + 32;
constexpr std::size_t kMiB = std::size_t{1024} * 1024;
// Moving a buffer this long to lengthen it costs little; a longer one has the rest of its room reserved
// once (fresh address space, which costs page faults), so that it never moves again.
constexpr std::size_t kMovesUpTo = 8 * kMiB;
// Deflate never packs more than 1032 bytes into one, so a stream inflates to at most this many times its
// size: no more room than that is reserved.
constexpr std::size_t kLargestRatio = 1032;
// Room reserved at most: beyond it (a cap set that high) the buffer moves again as it grows.
constexpr std::size_t kMostReserved = 1024 * kMiB;

// A setting of the process (main thread): the app's launch sets it, a new process starts at the default.
struct MaximumReplyBytes {
    std::size_t bytes = ReplyDecoder::kDefaultMaximumReplyBytes;
};

// Only checked when the JSON parse failed: a parsed reply has already had its UTF-8 validated.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        unsigned minimum;
        unsigned code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, minimum = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, minimum = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, minimum = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::size_t ReplyDecoder::maximumReplyBytes() { return ProcessObjects::get<MaximumReplyBytes>().bytes; }

void ReplyDecoder::setMaximumReplyBytes(std::size_t bytes) {
    ProcessObjects::get<MaximumReplyBytes>().bytes = bytes == 0 ? kDefaultMaximumReplyBytes : bytes;
}

ReplyDecoder::Decoded ReplyDecoder::decodeReplyData(std::string_view body) {
    std::string bytes(body);
    if (bytes.size() >= 2) std::swap(bytes.front(), bytes.back());

    Decoded decoded;
    std::optional<std::string> inflated = zlibData(bytes);
    if (!inflated) return decoded;
    decoded.reply = Value::fromJson(*inflated);
    if (decoded.reply.exists() || isValidUtf8(*inflated)) decoded.text = std::move(*inflated);
    return decoded;
}

std::optional<std::string> ReplyDecoder::zlibData(std::string_view compressed) {
    return zlibData(compressed, maximumReplyBytes());
}

std::optional<std::string> ReplyDecoder::zlibData(std::string_view compressed, std::size_t maximumBytes) {
    if (compressed.empty()) return std::nullopt;
    const std::size_t fullLength = compressed.size();
    const std::size_t halfLength = fullLength / 2;
    // One byte more than allowed: a stream that fills it is too large.
    const std::size_t bufferLimit =
        maximumBytes < std::numeric_limits<std::size_t>::max() ? maximumBytes + 1 : maximumBytes;

    // Once long, the buffer's whole room is reserved, so lengthening it never moves what is there (no old
    // and new copy alive together); memory is taken only as it is lengthened and written.
    const std::size_t initialLength = std::min(fullLength + halfLength, bufferLimit);
    const std::size_t mostInflated =
        fullLength <= kMostReserved / kLargestRatio ? initialLength + fullLength * kLargestRatio : kMostReserved;
    const std::size_t room = std::min({bufferLimit, mostInflated, kMostReserved});
    std::string buffer;
    auto lengthen = [&buffer, room](std::size_t length) {
        if (length > kMovesUpTo && buffer.capacity() < room) buffer.reserve(room);
        buffer.resize(length);
    };
    lengthen(initialLength);
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(fullLength);
    if (inflateInit2(&stream, kAnyHeaderWindowBits) != Z_OK) return std::nullopt;

    for (;;) {
        if (stream.total_out >= buffer.size()) {
            if (buffer.size() > maximumBytes) {
                inflateEnd(&stream);
                return std::nullopt;
            }
            lengthen(std::min(buffer.size() + halfLength, bufferLimit));
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(
            std::min<std::size_t>(buffer.size() - stream.total_out, std::numeric_limits<uInt>::max()));
        const int status = inflate(&stream, Z_SYNC_FLUSH);
        if (status == Z_STREAM_END) break;
        if (status != Z_OK) {
            inflateEnd(&stream);
            return std::nullopt;
        }
    }
    const std::size_t produced = stream.total_out;
    if (inflateEnd(&stream) != Z_OK || produced > maximumBytes) return std::nullopt;
    buffer.resize(produced);
    return buffer;
}
