#pragma once
// What becomes of a request body refused from the request's headers alone (a bad signature, a length
// over a limit): nothing of it is kept. A short one is read past, so that a client still sending it
// hears the refusal rather than a reset connection; a longer one is left unread and the connection is
// closed after the refusal.

#include <httplib.h>

#include <cstddef>
#include <optional>

class SampleRefusedBody {
public:
    // The most of a refused body that is read past: a form just over its limit or a small upload.
    static constexpr std::size_t kMostReadPast = std::size_t{8} * 1024 * 1024;

    // The length the request declares; nothing for a chunked body or an unreadable header.
    static std::optional<std::size_t> declaredLength(const httplib::Request& request);
    // Reads past or leaves the body, as above; `response` already holds the refusal.
    static void settle(const httplib::Request& request, const httplib::ContentReader& content,
                       httplib::Response& response);
};
