#pragma once
// A navigation a web view asks its delegate about before anything is requested: where it goes, and what
// a screen needs to judge who asks for it.

#include <optional>
#include <string>

namespace platform {

enum class WebViewNavigationType { LinkClicked, BackForward, Reload, Other };

struct WebViewNavigation {
    // The main document's URL as it will be requested.
    std::string url;
    WebViewNavigationType type = WebViewNavigationType::Other;
    // The address of the document that asks for it: the page shown, for its links; with a browser engine,
    // the referrer its request names, which a page may cut to its origin or leave out. "" for the app's
    // own loads and wherever nothing says.
    std::string requester;
    // A server answered a navigation under way with a redirect to `url`; `redirectedFrom` is the address
    // that answered so, "" where the engine does not say which.
    bool redirect = false;
    std::string redirectedFrom;
    // The page's own document navigates, not a frame inside it; nothing where the engine does not say.
    std::optional<bool> mainFrame = true;
};

}  // namespace platform
