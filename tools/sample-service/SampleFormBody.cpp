#include "SampleFormBody.h"

#include <string>

#include "SampleEarlyReply.h"
#include "SampleRefusedBody.h"

namespace {
void refuseTooLong(httplib::Response& response) {
    SampleEarlyReply::formTooLong().fill(response);
    SampleRefusedBody::leave(response);
}
}  // namespace

std::optional<httplib::Params> SampleFormBody::read(const httplib::Request& request,
                                                    const httplib::ContentReader& content,
                                                    httplib::Response& response) {
    // A declared length over the limit is refused before a byte of the body is read.
    if (const auto length = SampleRefusedBody::declaredLength(request); length && *length > kMaximumBytes) {
        refuseTooLong(response);
        return std::nullopt;
    }
    std::string body;
    bool tooLong = false;
    // A chunked body is read up to the limit and no further.
    const bool whole = content([&](const char* data, std::size_t length) {
        if (length > kMaximumBytes - body.size()) {
            tooLong = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (tooLong) {
        refuseTooLong(response);
        return std::nullopt;
    }
    if (!whole) {
        response.status = 400;
        return std::nullopt;
    }
    httplib::Params fields = request.params;
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
        httplib::detail::parse_query_text(body, fields);
    return fields;
}
