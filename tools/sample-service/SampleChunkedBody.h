#pragma once
// Finds where a chunked request body ends as its bytes arrive, without keeping them: size lines (hex,
// extensions after ";" ignored), each chunk's data and its CRLF, the last chunk of size 0 and the
// trailer's lines to a blank one; as cpp-httplib reads them, so that a body found whole here is read
// whole there.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class SampleChunkedBody {
public:
    enum class State { More, Done, Malformed };

    // The longest size, data-end or trailer line taken.
    static constexpr std::size_t kLongestLine = 8192;

    // Reads on through `bytes`, which follow those taken before. Once Done, the bytes after the body's
    // end are not looked at: `taken()` says where it ended.
    State take(std::string_view bytes);
    // The body's bytes taken so far, framing included.
    std::size_t taken() const { return taken_; }
    // The chunks' data among them.
    std::size_t dataBytes() const { return data_; }

private:
    enum class Part { Size, Data, DataEnd, Trailer, Done };

    // A line has ended: the next part, or Malformed.
    State lineEnded();

    Part part_ = Part::Size;
    std::string line_;
    std::uint64_t left_ = 0;
    std::size_t taken_ = 0;
    std::size_t data_ = 0;
};
