#pragma once
// The head of an HTTP request (its request line and header lines, to the blank line), as the sample
// service's reception reads it before a worker takes the request: where it ends, its method, and how
// its body is framed. The framing is cpp-httplib's, so that the reception waits for exactly the body
// the routes will read: a body is expected of POST, PUT, PATCH, PRI and DELETE only; "Transfer-Encoding:
// chunked" frames it in chunks, else Content-Length gives its length, else it runs to the connection's
// end. Header lines count only when they end in CRLF, as cpp-httplib reads them.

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
    // The method, once the request line's first word has come; "" before.
    static std::string_view method(std::string_view bytes);
    // Reads a whole head (`end` of it is its size).
    static SampleRequestHead parse(std::string_view head);

    const std::string& method() const { return method_; }
    Framing framing() const { return framing_; }
    // The declared length, for Framing::Length.
    std::size_t length() const { return length_; }
    // The header line "Expect: 100-continue" (its offset and size in the head), when there is one.
    std::optional<std::pair<std::size_t, std::size_t>> continueExpected() const { return expect_; }

private:
    std::string method_;
    Framing framing_ = Framing::None;
    std::size_t length_ = 0;
    std::optional<std::pair<std::size_t, std::size_t>> expect_;
};
