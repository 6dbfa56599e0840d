/*
 * Steps a state machine over the arriving bytes: the size line, data counted down in left_, the
 * CRLF after the data, then trailer lines up to a blank one. Only the current line is buffered,
 * capped at kLongestLine. Data bytes are counted and dropped. Because line_ and part_ persist,
 * take can stop in the middle of a line and carry on with the next call.
 */
#include "SampleChunkedBody.h"

#include <algorithm>
#include <charconv>

namespace {

// More than any body the service takes; a size past it is no chunk of a body it reads.
constexpr std::uint64_t kLargestChunk = std::uint64_t{1} << 40;

}  // namespace

SampleChunkedBody::State SampleChunkedBody::take(std::string_view bytes) {
    while (!bytes.empty() && part_ != Part::Done) {
        if (part_ == Part::Data) {
            // The min is taken in uint64 so that left_, which can reach 2^40, is never cut to
            // size_t before the comparison.
            const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(left_, bytes.size()));
            left_ -= count;
            data_ += count;
            taken_ += count;
            bytes.remove_prefix(count);
            if (left_ == 0) part_ = Part::DataEnd;
            continue;
        }
        const std::size_t newline = bytes.find('\n');
        const std::size_t count = newline == std::string_view::npos ? bytes.size() : newline + 1;
        // The length check comes before the append, so a line still without a newline can never
        // grow past the limit.
        if (line_.size() + count > kLongestLine) return State::Malformed;
        line_.append(bytes.substr(0, count));
        taken_ += count;
        bytes.remove_prefix(count);
        // A partial line stays in line_ until more bytes arrive.
        if (newline == std::string_view::npos) break;
        if (lineEnded() == State::Malformed) return State::Malformed;
        line_.clear();
    }
    return part_ == Part::Done ? State::Done : State::More;
}

SampleChunkedBody::State SampleChunkedBody::lineEnded() {
    const bool blank = line_ == "\r\n";
    switch (part_) {
    case Part::Size: {
        std::uint64_t size = 0;
        // from_chars stops at the first character that is not hex, so ";ext" and the CRLF are
        // ignored: "1a;x\r\n" gives 26. A line that starts with no hex digit is Malformed.
        const auto [end, error] = std::from_chars(line_.data(), line_.data() + line_.size(), size, 16);
        if (end == line_.data() || error != std::errc() || size > kLargestChunk) return State::Malformed;
        left_ = size;
        part_ = size == 0 ? Part::Trailer : Part::Data;
        return State::More;
    }
    case Part::DataEnd:
        // The data must end with exactly CRLF; a bare "\n" is Malformed.
        if (!blank) return State::Malformed;
        part_ = Part::Size;
        return State::More;
    case Part::Trailer:
        // Trailer lines that are not blank are taken and ignored.
        if (blank) part_ = Part::Done;
        return State::More;
    default: return State::More;
    }
}
