/*
 * Turns JSON into the reply body and back. encode deflates with zlib in one call and then swaps
 * the first and last bytes. decode undoes the swap and inflates piece by piece, accepting either
 * header. Any zlib failure makes encode throw and decode return nullopt.
 */
#include "tools/wire/ReplyEncoding.h"

#include <zlib.h>

#include <stdexcept>
#include <utility>

namespace {

// 15 window bits; +16 asks for a gzip wrapper, +32 on inflate accepts either.
constexpr int kZlibWindowBits = 15;
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kAnyHeaderWindowBits = 15 + 32;

}  // namespace

std::string ReplyEncoding::encode(std::string_view json, Header header) {
    std::string body = compress(json, header);
    exchangeEnds(body);
    return body;
}

std::optional<std::string> ReplyEncoding::decode(std::string_view body) {
    std::string bytes(body);
    // encode swaps the ends after compressing, so they are swapped back before inflating; a second
    // swap restores the bytes.
    exchangeEnds(bytes);

    z_stream stream{};
    if (inflateInit2(&stream, kAnyHeaderWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());

    std::string out;
    char chunk[64 * 1024];
    int result = Z_OK;
    // inflate returns Z_OK while it still makes progress, and each pass adds up to 64 KiB of
    // output. Any other result ends the loop. Truncated or corrupt input ends on an error code
    // rather than Z_STREAM_END, and decode then returns nullopt.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

std::string ReplyEncoding::compress(std::string_view data, Header header) {
    z_stream stream{};
    // Gzip adds 16 to the window bits, so zlib writes a gzip header and trailer instead of the
    // zlib wrapper.
    const int windowBits = header == Header::Gzip ? kGzipWindowBits : kZlibWindowBits;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");

    // The buffer is sized from deflateBound plus slack so that a single Z_FINISH call can write
    // the whole stream; total_out then trims it to the bytes actually written.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

void ReplyEncoding::exchangeEnds(std::string& bytes) {
    // "abc" becomes "cba" and "ab" becomes "ba"; empty and one-byte strings stay as they are.
    if (bytes.size() >= 2) std::swap(bytes.front(), bytes.back());
}
