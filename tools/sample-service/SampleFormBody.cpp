#include "SampleFormBody.h"

#include <string>

std::optional<httplib::Params> SampleFormBody::read(const httplib::Request& request,
                                                    const httplib::ContentReader& content,
                                                    httplib::Response& response) {
    std::string body;
    bool tooLong = false;
    // Read to its end even past the cap, keeping nothing more: the client hears the refusal, where a
    // socket closed on unread bytes would reset the connection under it.
    const bool whole = content([&](const char* data, std::size_t length) {
        if (!tooLong && length <= kMaximumBytes - body.size()) {
            body.append(data, length);
        } else if (!tooLong) {
            tooLong = true;
            std::string().swap(body);
        }
        return true;
    });
    if (!whole) {
        response.status = 400;
        return std::nullopt;
    }
    if (tooLong) {
        response.status = 413;
        response.set_content("The form body is longer than " + std::to_string(kMaximumBytes) + " bytes.\n",
                             "text/plain; charset=utf-8");
        return std::nullopt;
    }
    httplib::Params fields = request.params;
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
        httplib::detail::parse_query_text(body, fields);
    return fields;
}
