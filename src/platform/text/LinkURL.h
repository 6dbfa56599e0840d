#pragma once
// The URL of a link attribute, shared by every stretch of text the link covers: copying attributes (each
// run of text holds its own) copies no URL, so a long URL over many runs costs its length only once.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class LinkURL {
public:
    explicit LinkURL(std::string url) : url_(std::make_shared<const std::string>(std::move(url))) {}

    const std::string& operator*() const { return *url_; }
    const std::string* operator->() const { return url_.get(); }

    bool operator==(const LinkURL& other) const { return url_ == other.url_ || *url_ == *other.url_; }
    bool operator==(std::string_view url) const { return *url_ == url; }

private:
    std::shared_ptr<const std::string> url_;
};

}  // namespace platform
