#pragma once
// What becomes of a request body refused from the request's headers alone (a bad signature, a length
// over a limit): nothing of it is read by the route's worker. The connection is closed after the
// refusal; the reception drops what the client still sends for a little while (SampleReception), so
// that a client still sending hears the refusal rather than a reset.

#include <httplib.h>

#include <cstddef>
#include <optional>

class SampleRefusedBody {
public:
    // The length the request declares; nothing for a chunked body or an unreadable header.
    static std::optional<std::size_t> declaredLength(const httplib::Request& request);
    // Leaves the body unread; `response` holds the refusal.
    static void leave(httplib::Response& response);
};
