#pragma once
// One large body served to every request without a copy each. httplib's set_content copies the body into
// each response, so a server answering many requests at once for the same picture holds a copy per
// request; a benchmark whose server runs in its own process would count those copies as the app's.

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

inline void serveShared(httplib::Response& response, std::shared_ptr<const std::string> body, const char* type) {
    const std::size_t size = body->size();
    response.set_content_provider(
        size, type, [body = std::move(body)](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            constexpr std::size_t kPiece = std::size_t{64} * 1024;
            return sink.write(body->data() + offset, std::min(length, kPiece));
        });
}
