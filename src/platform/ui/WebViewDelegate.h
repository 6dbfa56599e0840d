#pragma once
// What a web view asks and tells the screen that shows it, on the main thread. Every navigation (the
// first load, each redirect, link clicks, back and reload) is offered to shouldStartLoad first; a load
// that started ends with exactly one of didFinishLoad or didFailLoad.

#include "platform/ui/WebViewError.h"
#include "platform/ui/WebViewNavigation.h"

namespace platform {

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoad(WebView&, const WebViewNavigation&) { return true; }
    virtual void didStartLoad(WebView&) {}
    virtual void didFinishLoad(WebView&) {}
    virtual void didFailLoad(WebView&, const WebViewError&) {}
};

}  // namespace platform
