#pragma once
// The head of an HTTP request (its request line and header lines, to the blank line), as the sample
// service's reception reads it before a worker takes the request: where it ends, its method, and how
// its body is framed. The framing is cpp-httplib's, so that the reception waits for exactly the body
// the routes will read: a body is expected of POST, PUT, PATCH, PRI and DELETE only; "Transfer-Encoding:
// chunked" frames it in chunks, else Content-Length gives its length, else it runs to the connection's
// end. Lines end in CRLF: a bare LF in a head, or two different lengths, make a request that could be
// read two ways, and it is not read at all. A length too large for any number the service keeps reads as
// the largest one, which every cap refuses.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class SampleRequestHead {
public:
    enum class Framing { None, Length, Chunked, UntilEnd, Invalid };

    // The size of the head at the start of `bytes`, its blank line included, once all of it is there;
    // `from` skips bytes already looked at (an end that begins in them is found).
    static std::optional<std::size_t> end(std::string_view bytes, std::size_t from = 0);
    // True when a line among `bytes` from `from` to `to` ends in LF alone (a CR before `from` counts).
    static bool hasBareLineFeed(std::string_view bytes, std::size_t from, std::size_t to);
    // The method, once the request line's first word has come; "" before.
    static std::string_view method(std::string_view bytes);
    // The request line's target ("/api/get_userinfo"), once it has come whole; "" before.
    static std::string_view target(std::string_view bytes);
    // Reads a whole head (`end` of it is its size).
    static SampleRequestHead parse(std::string_view head);

    const std::string& method() const { return method_; }
    Framing framing() const { return framing_; }
    // The declared length, for Framing::Length (SIZE_MAX for one past any number).
    std::size_t length() const { return length_; }
    // The header line "Expect: 100-continue" (its offset and size in the head), when there is one.
    std::optional<std::pair<std::size_t, std::size_t>> continueExpected() const { return expect_; }

private:
    std::string method_;
    Framing framing_ = Framing::None;
    std::size_t length_ = 0;
    std::optional<std::pair<std::size_t, std::size_t>> expect_;
};
