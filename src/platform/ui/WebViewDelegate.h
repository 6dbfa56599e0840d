#pragma once
// What a web view asks and tells the screen that shows it, on the main thread. Every navigation (the
// first load, each redirect, link clicks, back and reload) is offered to shouldStartLoad first; a load
// that started ends with exactly one of didFinishLoad or didFailLoad.

#include <string>

#include "platform/ui/WebViewError.h"

namespace platform {

class WebView;

enum class WebViewNavigationType { LinkClicked, BackForward, Reload, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // `url` is the main document's URL as it will be requested.
    virtual bool shouldStartLoad(WebView&, const std::string& /*url*/, WebViewNavigationType) { return true; }
    virtual void didStartLoad(WebView&) {}
    virtual void didFinishLoad(WebView&) {}
    virtual void didFailLoad(WebView&, const WebViewError&) {}
};

}  // namespace platform
