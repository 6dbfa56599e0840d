#pragma once
// Turns a reply body of the service into the reply dictionary: exchange the first and last byte,
// inflate (StreamInflater), parse JSON with mutable containers (ValueBuilder, reading the inflated
// buffer in place). The inflated text is handed on by moving it, so a reply's
// text exists once.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class ReplyDecoder {
public:
    struct Decoded {
        Value reply;       // missing when the body does not inflate (or inflates too large) or is not JSON
        std::string text;  // the inflated body as UTF-8 text; "" when it is none
    };

    // A body of a megabyte can inflate a thousandfold, so what a reply may inflate to is capped; a larger
    // one does not decode. Process-wide; the app sets it from its settings at launch.
    static constexpr std::size_t kDefaultMaximumReplyBytes = std::size_t{64} * 1024 * 1024;
    static std::size_t maximumReplyBytes();
    // 0 puts back the default.
    static void setMaximumReplyBytes(std::size_t bytes);

    static Decoded decodeReplyData(std::string_view body);
    // The same against a cap read earlier: off the main thread, where the process setting is not read.
    static Decoded decodeReplyData(std::string_view body, std::size_t maximumBytes);

    // Inflates a zlib or gzip stream (told apart as zlib's window bits 47 do) into one buffer that starts
    // at n + n/2 bytes and is lengthened by n/2 at a time, never past `maximumBytes` (+1, to tell a larger
    // stream). Past a few megabytes its room up to the cap is reserved once and it is lengthened in place,
    // taking memory only as it is written: a reply needs about its own size and a bomb stops at the cap.
    // The buffer is the text given back, without a copy. Nothing on any error or beyond that size; a
    // stream that cannot progress (truncated, corrupt, one byte long) ends rather than loops.
    static std::optional<std::string> zlibData(std::string_view compressed);
    static std::optional<std::string> zlibData(std::string_view compressed, std::size_t maximumBytes);
};
