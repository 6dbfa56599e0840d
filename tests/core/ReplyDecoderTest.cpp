/*
 * Checks how ReplyDecoder inflates reply bodies and turns them into replies. zlibData takes zlib-
 * or gzip-wrapped bytes and gives the inflated text, or nullopt for input that is empty,
 * truncated, corrupt, refused by zlib's header and checksum rules, or longer than an optional
 * maximum. decodeReplyData builds a reply and its text from a whole body, under a process-wide cap
 * that setMaximumReplyBytes changes. ReplyEncoding builds the inputs: encode makes a body
 * decodeReplyData accepts, while compress alone gives bare wrapped bytes.
 */
#include "core/ReplyDecoder.h"

#include <gtest/gtest.h>

#include "tools/wire/ReplyEncoding.h"

namespace {

using Header = ReplyEncoding::Header;

TEST(ZlibDataTest, InflatesOrGivesNothingWithoutHanging) {
    const std::string text = R"({"status":true,"data":"会计"})";
    const std::string zlib = ReplyEncoding::compress(text, Header::Zlib);
    const std::string gzip = ReplyEncoding::compress(text, Header::Gzip);
    std::string corrupt = zlib;
    // Flipping bits in a middle byte breaks the stream while leaving its header intact.
    corrupt[zlib.size() / 2] ^= 0x55;

    struct Case {
        const char* what;
        std::string input;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"zlib header", zlib, text},
        {"gzip header", gzip, text},
        {"empty", "", std::nullopt},
        {"one byte (no growth step)", zlib.substr(0, 1), std::nullopt},
        {"truncated", zlib.substr(0, zlib.size() - 4), std::nullopt},
        {"truncated gzip", gzip.substr(0, gzip.size() / 2), std::nullopt},
        {"corrupt", corrupt, std::nullopt},
        {"not compressed", text, std::nullopt},
    };
    // A failure gives nullopt, never an empty string.
    for (const Case& c : cases) EXPECT_EQ(ReplyDecoder::zlibData(c.input), c.expected) << c.what;
}

// Zlib and gzip wrappers: what zlib itself refuses is refused, what it passes over is passed over.
TEST(ZlibDataTest, WrappersAreCheckedAsZlibChecksThem) {
    const std::string text = R"({"status":true,"data":"会计"})";
    const std::string zlib = ReplyEncoding::compress(text, Header::Zlib);
    const std::string gzip = ReplyEncoding::compress(text, Header::Gzip);
    auto changed = [](std::string bytes, std::size_t at, unsigned char to) {
        bytes[at] = static_cast<char>(to);
        return bytes;
    };
    // A zlib header's second byte makes the first two a multiple of 31.
    auto zlibHeader = [&](unsigned char first, unsigned char flags) {
        // For first 0x78 with flags 0, 0x7800 = 30720 leaves 30 modulo 31. The check is 1, giving
        // 0x7801, which is a multiple of 31.
        const unsigned check = (31 - ((first << 8) | flags) % 31) % 31;
        return changed(changed(zlib, 0, first), 1, static_cast<unsigned char>(flags | check));
    };
    const std::size_t last = zlib.size() - 1;
    struct Case {
        const char* what;
        std::string input;
        bool inflates;
    };
    const Case cases[] = {
        {"zlib, a window of 32 KiB", zlibHeader(0x78, 0), true},
        {"zlib, a smaller window", zlibHeader(0x58, 0), true},
        {"zlib, a window beyond 32 KiB", zlibHeader(0x88, 0), false},
        {"zlib, not deflate", zlibHeader(0x79, 0), false},
        {"zlib, header check wrong", changed(zlib, 1, static_cast<unsigned char>(zlib[1] ^ 1)), false},
        {"zlib, a preset dictionary", zlibHeader(0x78, 0x20), false},
        {"zlib, checksum wrong", changed(zlib, last, static_cast<unsigned char>(zlib[last] ^ 1)), false},
        {"zlib, bytes after the stream", zlib + "tail", true},
        {"gzip, reserved flags", changed(gzip, 3, 0x20), false},
        {"gzip, a header checksum that is wrong", changed(gzip, 3, 0x02), false},
        {"gzip, not deflate", changed(gzip, 2, 7), false},
        {"gzip, checksum wrong", changed(gzip, gzip.size() - 5, static_cast<unsigned char>(gzip[gzip.size() - 5] ^ 1)),
         false},
        {"gzip, length wrong", changed(gzip, gzip.size() - 1, static_cast<unsigned char>(gzip[gzip.size() - 1] ^ 1)),
         false},
        {"gzip, a second member (not read)", gzip + gzip, true},
        {"gzip, the header only", gzip.substr(0, 10), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyDecoder::zlibData(c.input), c.inflates ? std::optional<std::string>(text) : std::nullopt)
            << c.what;
    }
}

TEST(ZlibDataTest, GrowsTheBufferManyTimesForAHighlyCompressedBody) {
    // 3 MiB of one letter deflates to very little, so the output buffer must grow many times over.
    const std::string text(std::size_t{3} * 1024 * 1024, 'a');  // deflates to a few kB: hundreds of growth steps
    const std::string zlib = ReplyEncoding::compress(text, Header::Zlib);
    ASSERT_LT(zlib.size(), 16 * 1024u);
    EXPECT_EQ(ReplyDecoder::zlibData(zlib), text);
}

TEST(ZlibDataTest, ALongTextGrowsInItsReservedRoomUpToTheMaximum) {
    const std::size_t length = std::size_t{12} * 1024 * 1024;
    const std::string text(length, 'a');
    const std::string zlib = ReplyEncoding::compress(text, Header::Zlib);
    EXPECT_EQ(ReplyDecoder::zlibData(zlib), text);
    // The maximum is inclusive: exactly the length inflates, one byte less fails.
    EXPECT_EQ(ReplyDecoder::zlibData(zlib, length), text);
    EXPECT_EQ(ReplyDecoder::zlibData(zlib, length - 1), std::nullopt);
}

TEST(ZlibDataTest, InflatesNoMoreThanTheMaximum) {
    const std::string text(1000, 'a');
    const std::string zlib = ReplyEncoding::compress(text, Header::Zlib);
    EXPECT_EQ(ReplyDecoder::zlibData(zlib, 1000), text);
    EXPECT_EQ(ReplyDecoder::zlibData(zlib, 999), std::nullopt);
    EXPECT_EQ(ReplyDecoder::zlibData(zlib, 10), std::nullopt);
}

TEST(DecodeReplyDataTest, AReplyInflatingBeyondTheCapDoesNotDecode) {
    // About 65 kB inflating to one byte more than the default cap of 64 MiB.
    const std::string huge = ReplyEncoding::encode(std::string(ReplyDecoder::kDefaultMaximumReplyBytes + 1, ' '));
    ASSERT_LT(huge.size(), 128 * 1024u);
    ASSERT_EQ(ReplyDecoder::maximumReplyBytes(), ReplyDecoder::kDefaultMaximumReplyBytes);
    EXPECT_EQ(ReplyDecoder::decodeReplyData(huge).text, "");

    // The cap is a setting: the same reply decodes under one cap and not under a smaller one.
    const std::string json = R"({"status":true,"data":"会计"})";
    const std::string body = ReplyEncoding::encode(json);
    // A cap equal to the JSON's size decodes it, and one byte less gives neither a reply nor text.
    ReplyDecoder::setMaximumReplyBytes(json.size());
    EXPECT_TRUE(ReplyDecoder::decodeReplyData(body).reply.isDictionary());
    ReplyDecoder::setMaximumReplyBytes(json.size() - 1);
    const auto decoded = ReplyDecoder::decodeReplyData(body);
    EXPECT_TRUE(decoded.reply.isMissing());
    EXPECT_EQ(decoded.text, "");
    // Passing 0 restores the default, which also keeps this test's setting from reaching later
    // tests.
    ReplyDecoder::setMaximumReplyBytes(0);
    EXPECT_EQ(ReplyDecoder::maximumReplyBytes(), ReplyDecoder::kDefaultMaximumReplyBytes);
}

TEST(DecodeReplyDataTest, BothHeadersGiveTheSameMutableReply) {
    const std::string json = R"({"status":true,"data":{"list":[{"qid":7,"content":"题干"}]}})";
    const auto zlib = ReplyDecoder::decodeReplyData(ReplyEncoding::encode(json, Header::Zlib));
    const auto gzip = ReplyDecoder::decodeReplyData(ReplyEncoding::encode(json, Header::Gzip));
    ASSERT_TRUE(zlib.reply.isDictionary());
    EXPECT_EQ(zlib.reply, gzip.reply);
    EXPECT_EQ(zlib.text, json);
    EXPECT_EQ(gzip.text, json);

    // The list shares its container with the reply: appending to it makes the reply's list hold 2
    // items, up from 1.
    Value list = zlib.reply["data"]["list"];
    list.append(8);  // screens change received containers in place
    EXPECT_EQ(zlib.reply["data"]["list"].count(), 2u);
}

TEST(DecodeReplyDataTest, UndecodableBodiesGiveNoReply) {
    const std::string json = R"({"status":true})";
    struct Case {
        const char* what;
        std::string body;
        std::string text;
    };
    // Text that inflates but is not JSON still comes back as text. Text that is not UTF-8 gives
    // neither a reply nor text.
    const Case cases[] = {
        {"empty", "", ""},
        {"one byte", "x", ""},
        {"ends not exchanged", ReplyEncoding::compress(json, Header::Zlib), ""},
        {"inflates, not JSON", ReplyEncoding::encode("<html>502</html>"), "<html>502</html>"},
        {"inflates, not UTF-8", ReplyEncoding::encode("\xff\xfe"), ""},
    };
    for (const Case& c : cases) {
        const auto decoded = ReplyDecoder::decodeReplyData(c.body);
        EXPECT_TRUE(decoded.reply.isMissing()) << c.what;
        EXPECT_EQ(decoded.text, c.text) << c.what;
    }
}

}  // namespace
