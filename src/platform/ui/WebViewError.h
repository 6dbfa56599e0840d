#pragma once
// Why a web view's load ended without a page.

#include <string>

namespace platform {

struct WebViewError {
    enum class Kind {
        Cancelled,       // another navigation or stopLoading() replaced it
        Interrupted,     // the delegate refused a redirect of the load
        UnsupportedURL,  // a scheme the web view cannot fetch
        FileNotFound,    // a file: page that is not there
        TooManyRedirects,
        Network,     // transport failure: refused, dropped, time-out, host not found
        HttpStatus,  // the server answered outside 2xx; code is the status
    };

    Kind kind = Kind::Network;
    int code = 0;
    std::string url;
    std::string message;
};

}  // namespace platform
