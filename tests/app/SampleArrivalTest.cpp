// How the sample service's reception reads a request as its bytes come (SampleArrival): a request goes to
// a worker when all of it is there (for an upload, its head), the same whether its bytes come at once or
// one by one, cut anywhere; one that is too long or could be read two ways is answered instead, from its
// head; its deadline runs from its first byte, longer for an upload by its length, whatever length it
// declares; and the API's timeout is a refusal the app reads.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/ReplyDecoder.h"
#include "tools/sample-service/SampleArrival.h"
#include "tools/sample-service/SampleEarlyReply.h"
#include "tools/sample-service/SampleFormBody.h"
#include "tools/sample-service/SampleStorageRoutes.h"
#include "platform/UsingPlatform.h"

namespace {

using Progress = SampleArrival::Progress;

const std::string kPost = "POST /api/get_userinfo HTTP/1.1\r\nHost: 127.0.0.1\r\n";
const std::string kPut = "PUT /photos/a.png HTTP/1.1\r\nHost: 127.0.0.1\r\n";

struct Case {
    const char* what;
    std::string bytes;
    Progress progress;  // once all of `bytes` has come
};

const Case kCases[] = {
    {"a request without a body", "GET /img/icon/jia.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", Progress::Ready},
    {"a head not ended", kPost + "Content-Length: 3\r\n", Progress::Arriving},
    {"a header line ended by LF alone", kPost + "Content-Length: 3\n\nabc", Progress::Malformed},
    {"a request line ended by LF alone", "GET /img/icon/jia.png HTTP/1.1\n", Progress::Malformed},
    {"an LF alone in a body is the body's", kPost + "Content-Length: 3\r\n\r\na\nb", Progress::Ready},
    {"two different lengths", kPost + "Content-Length: 3\r\nContent-Length: 30\r\n\r\nabc", Progress::Malformed},
    {"the same length twice", kPost + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", Progress::Ready},
    {"a form body whole", kPost + "Content-Length: 12\r\n\r\nclientcode=c", Progress::Ready},
    {"a form body short of its length", kPost + "Content-Length: 12\r\n\r\nclientcode=", Progress::Arriving},
    {"a form body over the limit, from its length",
     kPost + "Content-Length: " + std::to_string(SampleFormBody::kMaximumBytes + 1) + "\r\n\r\n",
     Progress::BodyTooLarge},
    {"a form body of 2^64 - 1 bytes", kPost + "Content-Length: 18446744073709551615\r\n\r\n", Progress::BodyTooLarge},
    {"a form body past any number", kPost + "Content-Length: 99999999999999999999999\r\n\r\n", Progress::BodyTooLarge},
    {"a length that is no number", kPost + "Content-Length: 12x\r\n\r\nclientcode=c", Progress::Malformed},
    {"chunks to the last and the trailer",
     kPost + "Transfer-Encoding: chunked\r\n\r\n5;ext=1\r\nclien\r\n7\r\ntcode=c\r\n0\r\nX-Trailer: 1\r\n\r\n",
     Progress::Ready},
    {"chunks short of the blank line after the last", kPost + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n",
     Progress::Arriving},
    {"a chunk size that is no number", kPost + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n", Progress::Malformed},
    {"a chunk longer than its size", kPost + "Transfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n", Progress::Malformed},
    {"a body to the connection's end, still coming", kPost + "\r\nclientcode=c", Progress::Arriving},
    {"a head past its limit", kPost + "X-Long: " + std::string(SampleArrival::kLongestHead, 'x'),
     Progress::HeadTooLarge},
    {"an upload, at its head", "PUT /photos/a.png HTTP/1.1\r\nContent-Length: 1048576\r\n\r\n", Progress::Ready},
    {"an upload without a length, for its route to refuse", "PUT /photos/a.png HTTP/1.1\r\n\r\n", Progress::Ready},
    {"an upload at the largest object",
     kPut + "Content-Length: " + std::to_string(SampleStorageRoutes::kMostObjectBytes) + "\r\n\r\n", Progress::Ready},
    {"an upload past the largest object",
     kPut + "Content-Length: " + std::to_string(SampleStorageRoutes::kMostObjectBytes + 1) + "\r\n\r\n",
     Progress::BodyTooLarge},
    {"an upload of 2^50 bytes", kPut + "Content-Length: 1125899906842624\r\n\r\n", Progress::BodyTooLarge},
    {"an upload of 2^63 - 1 bytes", kPut + "Content-Length: 9223372036854775807\r\n\r\n", Progress::BodyTooLarge},
};

// Feeds the whole request in one take and reports the state that single call returns.
Progress takenAtOnce(SampleArrival& arrival, const std::string& bytes) { return arrival.take(bytes); }

// Feeds one byte per take and stops at the first state other than Arriving, so a request settled
// early, such as a head already past its limit, reports that state and never sees the bytes after
// it.
Progress takenByteByByte(SampleArrival& arrival, const std::string& bytes) {
    // Starting at Arriving means an empty string reports Arriving without any take.
    Progress progress = Progress::Arriving;
    for (char byte : bytes) {
        progress = arrival.take(std::string(1, byte));
        if (progress != Progress::Arriving) break;
    }
    return progress;
}

// Each case gets two fresh arrivals with the same start, because an arrival keeps what it has read
// across takes. For a Ready form request, the bytes handed on must equal the input exactly.
// Uploads are skipped in that check.
TEST(SampleArrivalTest, ARequestIsReadyOnceItAllCameHoweverItsBytesWereCut) {
    const auto now = SampleArrival::Clock::now();
    for (const Case& c : kCases) {
        SampleArrival atOnce(now);
        SampleArrival byteByByte(now);
        EXPECT_EQ(takenAtOnce(atOnce, c.bytes), c.progress) << c.what;
        EXPECT_EQ(takenByteByByte(byteByByte, c.bytes), c.progress) << c.what << ", byte by byte";
        if (c.progress == Progress::Ready && !atOnce.isUpload()) EXPECT_EQ(atOnce.bytes(), c.bytes) << c.what;
    }
}

// With neither a length nor chunking, the body runs to the connection's end, so only takeEnd makes
// it Ready. The same end under a declared length of 12 with 6 body bytes is Malformed.
TEST(SampleArrivalTest, ABodyToTheConnectionsEndIsReadyAtItsEndAndAnyOtherIsCutShort) {
    const auto now = SampleArrival::Clock::now();
    SampleArrival untilEnd(now);
    EXPECT_EQ(untilEnd.take(kPost + "\r\nclientcode=c"), Progress::Arriving);
    EXPECT_EQ(untilEnd.takeEnd(), Progress::Ready);

    // The trailing underscore keeps the name clear of the keyword short.
    SampleArrival short_(now);
    EXPECT_EQ(short_.take(kPost + "Content-Length: 12\r\n\r\nclient"), Progress::Arriving);
    EXPECT_EQ(short_.takeEnd(), Progress::Malformed);
}

// The reception answers "100 Continue" itself before a body it reads, so the head handed on no longer asks.
TEST(SampleArrivalTest, AHeadThatWaitsToContinueIsAnsweredOnceAndHandedOnWithoutTheAsking) {
    SampleArrival arrival(SampleArrival::Clock::now());
    EXPECT_EQ(arrival.take(kPost + "Expect: 100-continue\r\nContent-Length: 12\r\n\r\n"), Progress::Arriving);
    // Only the first ask returns true, so the interim reply goes out once; the second ask returns
    // false.
    EXPECT_TRUE(arrival.wantsContinue());
    EXPECT_FALSE(arrival.wantsContinue());
    EXPECT_EQ(arrival.take("clientcode=c"), Progress::Ready);
    // The Expect header is dropped from the bytes handed on, and every other byte is kept in
    // order.
    EXPECT_EQ(arrival.bytes(), kPost + "Content-Length: 12\r\n\r\nclientcode=c");
}

// A form's deadline is kRequestTime from the first byte, whatever its declared length.
TEST(SampleArrivalTest, TheDeadlineRunsFromTheFirstByteAndAnUploadsGrowsWithItsLengthAtTheFloorRate) {
    const auto first = SampleArrival::Clock::now();
    SampleArrival form(first);
    form.take(kPost + "Content-Length: 12\r\n\r\n");
    EXPECT_EQ(form.deadline(), first + SampleArrival::kRequestTime);

    SampleArrival upload(first);
    // The request line alone marks it as an upload, before any header has come.
    EXPECT_EQ(upload.take("PUT /photos/a.png HTTP/1.1\r\n"), Progress::Arriving);
    EXPECT_TRUE(upload.isUpload());
    EXPECT_EQ(upload.deadline(), first + SampleArrival::kRequestTime) << "the head alone";
    // A length of 8 × kUploadFloorRate bytes adds 8 seconds; the extra time is the length divided
    // by the floor rate.
    upload.take("Content-Length: " + std::to_string(8 * SampleArrival::kUploadFloorRate) + "\r\n\r\n");
    EXPECT_EQ(upload.deadline(), first + SampleArrival::kRequestTime + std::chrono::seconds(8));

    // A length past the largest object is refused; its deadline is still a time, never past the largest's.
    const auto largest = first + SampleArrival::kRequestTime +
                         std::chrono::seconds(SampleStorageRoutes::kMostObjectBytes / SampleArrival::kUploadFloorRate);
    SampleArrival huge(first);
    // The largest unsigned 64-bit length is refused. Its deadline equals the one a length of
    // kMostObjectBytes would get.
    EXPECT_EQ(huge.take(kPut + "Content-Length: 18446744073709551615\r\n\r\n"), Progress::BodyTooLarge);
    EXPECT_EQ(huge.deadline(), largest);
}

// rfind with position 0 is a prefix test: it returns 0 only when the wire starts with the 408
// status line.
TEST(SampleArrivalTest, TheApisTimeoutIsARefusalTheAppReads) {
    const std::string wire = SampleEarlyReply::apiTimeout().wire();
    EXPECT_EQ(wire.rfind("HTTP/1.1 408 Request Timeout\r\n", 0), 0u);
    // The body starts 4 bytes past the first CRLF CRLF. The app's own decoder must read it as a
    // refusal with a non-empty message.
    const Value reply = ReplyDecoder::decodeReplyData(wire.substr(wire.find("\r\n\r\n") + 4)).reply;
    EXPECT_EQ(reply["status"], Value(false));
    EXPECT_FALSE(reply["error"]["error_msg"].text().empty());
}

}  // namespace
