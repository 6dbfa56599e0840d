#pragma once
// A real browser engine behind a WebView, where one is there (the desktop window provides one); without
// it the web view is its own stand-in. The engine fetches, runs scripts and keeps the history; the web
// view keeps the contract with its delegate. The engine reports to the web view on the main thread:
// every navigation it is about to start (links, scripts, redirects, back, reload) through
// WebView::engineNavigation() before anything is requested, then engineStarted(), engineProgress() and
// one of engineFinished() or engineFailed().

#include <functional>
#include <memory>
#include <string>

namespace platform {

class WebView;

class WebViewBackend {
public:
    // Made for each web view on its first navigation; null: the web view stays the stand-in.
    using Factory = std::function<std::unique_ptr<WebViewBackend>(WebView&)>;

    virtual ~WebViewBackend() = default;

    // Starts a navigation; the engine then asks WebView::engineNavigation() like for any other.
    virtual void load(const std::string& url) = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual bool canGoBack() const = 0;
    // The address of the page shown (or being loaded), and its document.title.
    virtual std::string currentURL() const = 0;
    virtual std::string title() const = 0;
};

}  // namespace platform
