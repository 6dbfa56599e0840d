#pragma once
// Turns a reply body of the service into the reply dictionary: exchange the first and last byte,
// inflate, parse JSON with mutable containers.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class ReplyDecoder {
public:
    struct Decoded {
        Value reply;       // missing when the body does not inflate or is not JSON
        std::string text;  // the inflated body as UTF-8 text; "" when it is none
    };

    static Decoded decodeReplyData(std::string_view body);

    // Inflates a zlib or gzip stream (window bits 47) into one buffer that starts at n + n/2 bytes and
    // grows by n/2. Nothing on any error; a stream that cannot progress (truncated, corrupt, one byte
    // long) ends rather than loops.
    static std::optional<std::string> zlibData(std::string_view compressed);
};
