#pragma once
// The service's reply body format: the JSON text deflated with a zlib or a gzip header, then the first
// and last byte of the compressed stream exchanged. The fixture and sample services encode with it;
// tests decode with it to check what they sent.

#include <optional>
#include <string>
#include <string_view>

class ReplyEncoding {
public:
    enum class Header { Zlib, Gzip };

    // The body as the service sends it.
    static std::string encode(std::string_view json, Header header = Header::Zlib);
    // Back to the JSON text: exchange the ends, inflate (either header). nullopt when it does not inflate.
    static std::optional<std::string> decode(std::string_view body);

    // Deflate only, no exchange.
    static std::string compress(std::string_view data, Header header);
    // Exchanges byte 0 and byte n-1; shorter inputs stay as they are.
    static void exchangeEnds(std::string& bytes);
};
