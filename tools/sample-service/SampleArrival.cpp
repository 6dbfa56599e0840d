#include "SampleArrival.h"

#include <algorithm>

#include "SampleFormBody.h"
#include "SampleStorageRoutes.h"

namespace {

constexpr std::size_t kLongestBody = SampleFormBody::kMaximumBytes;
// A chunked body's framing on top of its data: a body sent a byte a chunk is still read to its limit.
constexpr std::size_t kLongestChunkedBody = 2 * kLongestBody;

}  // namespace

SampleArrival::Progress SampleArrival::take(std::string_view bytes) {
    if (ready_) return Progress::Ready;
    const std::size_t before = bytes_.size();
    bytes_.append(bytes);
    if (head_) return bodyTaken(bytes);
    // Only the new bytes are searched, and the two before them that an end may begin with.
    const auto end = SampleRequestHead::end(bytes_, before < 2 ? 0 : before - 2);
    if (SampleRequestHead::hasBareLineFeed(bytes_, before, end.value_or(bytes_.size()))) return Progress::Malformed;
    if (!end) return bytes_.size() > kLongestHead ? Progress::HeadTooLarge : Progress::Arriving;
    if (*end > kLongestHead) return Progress::HeadTooLarge;
    const Progress progress = headEnded(*end);
    if (progress != Progress::Arriving || isUpload()) return progress;
    // What came beyond the head is the body's first part.
    return bodyTaken(std::string_view(bytes_).substr(headSize_));
}

SampleArrival::Progress SampleArrival::takeEnd() {
    if (ready_) return Progress::Ready;
    if (!head_ || head_->framing() != SampleRequestHead::Framing::UntilEnd) return Progress::Malformed;
    ready_ = true;
    return Progress::Ready;
}

bool SampleArrival::isUpload() const { return SampleRequestHead::method(bytes_) == "PUT"; }

SampleArrival::Clock::time_point SampleArrival::deadline() const {
    Clock::duration allowed = kRequestTime;
    if (head_ && isUpload() && head_->framing() == SampleRequestHead::Framing::Length) {
        // Clamped first: a longer upload is refused from its head, and the sum stays far inside the clock.
        const std::size_t length = std::min(head_->length(), SampleStorageRoutes::kMostObjectBytes);
        allowed +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(length * 1000 / kUploadFloorRate));
    }
    return firstByte_ + allowed;
}

bool SampleArrival::wantsContinue() {
    const bool wanted = continueWanted_;
    continueWanted_ = false;
    return wanted;
}

SampleArrival::Progress SampleArrival::headEnded(std::size_t size) {
    head_ = SampleRequestHead::parse(std::string_view(bytes_).substr(0, size));
    headSize_ = size;
    using Framing = SampleRequestHead::Framing;
    const Framing framing = head_->framing();
    if (framing == Framing::Invalid) return Progress::Malformed;
    const std::size_t longest = isUpload() ? SampleStorageRoutes::kMostObjectBytes : kLongestBody;
    if (framing == Framing::Length && head_->length() > longest) return Progress::BodyTooLarge;
    if (isUpload()) {
        // Its route decides from the head alone; its worker reads the body it takes.
        ready_ = true;
        return Progress::Ready;
    }
    const bool bodyToCome =
        framing == Framing::Chunked || framing == Framing::UntilEnd || (framing == Framing::Length && head_->length());
    if (!bodyToCome) {
        ready_ = true;
        return Progress::Ready;
    }
    if (const auto expect = head_->continueExpected()) {
        bytes_.erase(expect->first, expect->second);
        headSize_ -= expect->second;
        continueWanted_ = true;
    }
    // Its room at once, counted from here: no doubling on the way to a long form.
    if (framing == Framing::Length) bytes_.reserve(headSize_ + head_->length());
    return Progress::Arriving;
}

SampleArrival::Progress SampleArrival::bodyTaken(std::string_view bytes) {
    using Framing = SampleRequestHead::Framing;
    const std::size_t body = bytes_.size() - headSize_;
    switch (head_->framing()) {
    case Framing::Length: ready_ = body >= head_->length(); break;
    case Framing::Chunked: {
        const SampleChunkedBody::State state = chunks_.take(bytes);
        if (state == SampleChunkedBody::State::Malformed) return Progress::Malformed;
        if (chunks_.dataBytes() > kLongestBody || chunks_.taken() > kLongestChunkedBody) return Progress::BodyTooLarge;
        ready_ = state == SampleChunkedBody::State::Done;
        break;
    }
    case Framing::UntilEnd:
        if (body > kLongestBody) return Progress::BodyTooLarge;
        break;
    default: ready_ = true;
    }
    return ready_ ? Progress::Ready : Progress::Arriving;
}
