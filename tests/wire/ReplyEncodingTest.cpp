/*
 * Checks the reply body format: JSON is compressed with a zlib or gzip header, then the first and
 * last bytes are exchanged, so each stream's magic first byte ends up last. decode refuses bodies
 * without that exchange, and exchangeEnds swaps only when there are two or more bytes.
 */
#include "tools/wire/ReplyEncoding.h"

#include <gtest/gtest.h>

namespace {

const std::string kJson = R"({"status":true,"data":{"title":"会计基础","opt":["甲","乙"]}})";

TEST(ReplyEncodingTest, BothHeadersRoundTripAndCarryTheirMagicAtTheExchangedEnd) {
    struct Case {
        ReplyEncoding::Header header;
        unsigned char firstByte;
    };
    for (const Case& c : {Case{ReplyEncoding::Header::Zlib, 0x78}, Case{ReplyEncoding::Header::Gzip, 0x1f}}) {
        const std::string body = ReplyEncoding::encode(kJson, c.header);
        // The stream's first byte now sits at the end of the body.
        EXPECT_EQ(static_cast<unsigned char>(body.back()), c.firstByte);
        EXPECT_NE(static_cast<unsigned char>(body.front()), c.firstByte);
        EXPECT_EQ(ReplyEncoding::decode(body), kJson);
    }
}

TEST(ReplyEncodingTest, ABodyWithoutTheExchangeDoesNotDecode) {
    // compress alone skips the exchange, so the magic byte stays in front and decode gives
    // nullopt.
    EXPECT_EQ(ReplyEncoding::decode(ReplyEncoding::compress(kJson, ReplyEncoding::Header::Zlib)), std::nullopt);
    EXPECT_EQ(ReplyEncoding::decode(""), std::nullopt);
    EXPECT_EQ(ReplyEncoding::decode("x"), std::nullopt);
}

TEST(ReplyEncodingTest, ExchangeEndsLeavesShortInputsAlone) {
    std::string empty, one = "a", two = "ab";
    ReplyEncoding::exchangeEnds(empty);
    ReplyEncoding::exchangeEnds(one);
    ReplyEncoding::exchangeEnds(two);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(one, "a");
    EXPECT_EQ(two, "ba");
}

}  // namespace
