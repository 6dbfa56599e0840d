// Reply bodies as the service sends them (first and last byte exchanged, zlib or gzip, JSON inside):
// whatever the bytes, decoding ends, stays within the cap, gives a reply only for the JSON text, and
// inflates whatever zlib inflates to the same text.

#include <zlib.h>

#include <optional>
#include <string>
#include <utility>

#include "core/ReplyDecoder.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// zlib's reading of the stream (window bits 47: zlib or gzip), up to `cap` bytes.
std::optional<std::string> zlibInflate(std::string stream, std::size_t cap) {
    if (stream.empty()) return std::nullopt;
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK && out.size() <= cap) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_SYNC_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_out != 0) break;
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END || out.size() > cap) return std::nullopt;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view body = FuzzCheck::bytes(data, size);
    const ReplyDecoder::Decoded decoded = ReplyDecoder::decodeReplyData(body);
    FuzzCheck::that(decoded.text.size() <= ReplyDecoder::maximumReplyBytes(), "the text is within the cap");
    if (decoded.reply.exists())
        FuzzCheck::that(Value::fromJson(decoded.text) == decoded.reply, "the reply is the text's JSON");

    // The stream itself, through both inflaters, under a small cap so that a bomb ends quickly.
    std::string stream(body);
    if (stream.size() >= 2) std::swap(stream.front(), stream.back());
    constexpr std::size_t kCap = std::size_t{1} << 20;
    const std::optional<std::string> ours = ReplyDecoder::zlibData(stream, kCap);
    const std::optional<std::string> zlibs = zlibInflate(stream, kCap);
    // One way only: ISA-L inflates some streams whose Huffman code sets zlib finds over- or
    // under-subscribed ("invalid distances set"); their checksum still holds.
    if (zlibs) FuzzCheck::that(ours == zlibs, "what zlib inflates, the app inflates to the same text");
    return 0;
}
