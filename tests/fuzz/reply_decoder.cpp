// Reply bodies as the service sends them (first and last byte exchanged, zlib or gzip, JSON inside):
// whatever the bytes, decoding ends, stays within the cap, and gives a reply only for the JSON text.

#include "core/ReplyDecoder.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const ReplyDecoder::Decoded decoded = ReplyDecoder::decodeReplyData(FuzzCheck::bytes(data, size));
    FuzzCheck::that(decoded.text.size() <= ReplyDecoder::maximumReplyBytes(), "the text is within the cap");
    if (decoded.reply.exists())
        FuzzCheck::that(Value::fromJson(decoded.text) == decoded.reply, "the reply is the text's JSON");
    return 0;
}
