#pragma once
// A loopback server of one web page, "/banner", whose body is all kColour, so that a window test can
// count the page's pixels on the screen.

#include <cstdint>
#include <string>

#include "tests/support/fixture/TestServer.h"

class BannerPage {
public:
    static constexpr std::uint32_t kColour = 0xFF00FF;

    // The page shows `text` (HTML) on its colour.
    explicit BannerPage(const std::string& text = "&nbsp;") {
        server.handlers().Get("/banner", [text](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body style=\"margin:0;background:#ff00ff\"><p>" + text + "</p></body></html>",
                                 "text/html; charset=utf-8");
        });
        server.start();
    }
    std::string url() const { return server.url("/banner"); }

    TestServer server;
};
