#pragma once
// A form-encoded POST body as the API routes read it themselves: cpp-httplib would refuse any form body
// over 8,192 bytes on its own (HTTP 413), and a long note or error report is longer than that.
// A body up to kMaximumBytes is taken; a longer one is refused with HTTP 413 and a line that says why,
// before its body is read when its length says so (SampleRefusedBody), else once the limit is passed.

#include <httplib.h>

#include <cstddef>
#include <optional>

class SampleFormBody {
public:
    // The longest note or error report the app sends is a small fraction of this, even percent-encoded.
    static constexpr std::size_t kMaximumBytes = std::size_t{4} * 1024 * 1024;

    // The request's query fields and those of its form body; nothing when the body is too long, with
    // `response` set to the refusal.
    static std::optional<httplib::Params> read(const httplib::Request& request, const httplib::ContentReader& content,
                                               httplib::Response& response);
};
