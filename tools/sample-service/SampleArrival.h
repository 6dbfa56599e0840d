#pragma once
// One request arriving on a connection, taken by the sample service's reception as its bytes come
// until a worker can have it: any request but an upload with its whole body (a form's, at most
// SampleFormBody::kMaximumBytes), so that no worker of the API ever waits on a client; an upload once
// its head is whole, its worker reading the body it declares in the time left.
// A declared length past what the service takes (an upload's SampleStorageRoutes::kMostObjectBytes, a
// form's SampleFormBody::kMaximumBytes) is too large from the head on; a head that can be read two ways
// (a bare LF, two different lengths) is malformed at once.
// Its deadline runs from its first byte: kRequestTime for its head and body, and for an upload whose
// head declares a length, that length more at kUploadFloorRate (a length within the upload cap: nothing
// longer is ever waited for). A request not all there by then is answered with a timeout, however its
// bytes trickle.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "SampleChunkedBody.h"
#include "SampleRequestHead.h"

class SampleArrival {
public:
    using Clock = std::chrono::steady_clock;
    enum class Progress { Arriving, Ready, HeadTooLarge, BodyTooLarge, Malformed };

    static constexpr std::chrono::seconds kRequestTime{10};
    // The slowest an upload's body may come: 64 KiB a second, a 1 MiB photo in 16 s more.
    static constexpr std::size_t kUploadFloorRate = std::size_t{64} * 1024;
    // The longest head taken: URLs and headers of several kilobytes fit many times over.
    static constexpr std::size_t kLongestHead = std::size_t{64} * 1024;

    explicit SampleArrival(Clock::time_point firstByte) : firstByte_(firstByte) {}

    // Takes the next bytes; Ready once a worker can have the request.
    Progress take(std::string_view bytes);
    // The client has closed its side: a body that runs to the connection's end is whole; any other
    // request that is not ready now never will be.
    Progress takeEnd();

    // PUT, the object storage's upload, by the method as far as it has come.
    bool isUpload() const;
    Clock::time_point deadline() const;
    // True once, when a whole head asks for "100 Continue" before a body the reception reads: the
    // reception answers it, and the head handed on no longer asks.
    bool wantsContinue();
    // The bytes taken: for a ready request other than an upload, the whole request.
    const std::string& bytes() const { return bytes_; }
    // The memory they take: a body of a declared length has its room from its head on.
    std::size_t heldBytes() const { return bytes_.capacity(); }
    std::string takeBytes() { return std::move(bytes_); }

private:
    // The head has come whole: how its body is to come.
    Progress headEnded(std::size_t size);
    // Bytes after the head have come: whether the body is whole.
    Progress bodyTaken(std::string_view bytes);

    Clock::time_point firstByte_;
    std::string bytes_;
    std::optional<SampleRequestHead> head_;
    std::size_t headSize_ = 0;
    SampleChunkedBody chunks_;
    bool continueWanted_ = false;
    bool ready_ = false;
};
