#pragma once
// Inflates a zlib or gzip stream (ISA-L's streaming inflate) into one buffer that grows as it is written,
// never past a maximum: the size is counted as the stream inflates and the maximum ends it, so a bomb
// stops there and a reply needs about its own size. The stream may come in pieces (a reply body's ends
// are exchanged without copying the body).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class StreamInflater {
public:
    // Room left readable after the text, for a parser that reads ahead (simdjson's padding).
    static constexpr std::size_t kPadding = 64;

    // The inflated bytes, with at least kPadding bytes of capacity beyond them; nothing on any error
    // (a wrapper zlib refuses, a wrong checksum, a truncated or corrupt stream) or beyond `maximumBytes`.
    // Bytes after the end of the stream are passed over.
    static std::optional<std::string> inflate(std::span<const std::string_view> pieces, std::size_t maximumBytes);
};
