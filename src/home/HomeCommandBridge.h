#pragma once
// The home banners' command bridge. A banner page asks the app to act by navigating to a URL whose path
// (percent-decoded) holds "/home/": the path from its seventh character on is a JSON object naming what to
// do. The bridge only decides what a navigation means; the home screen carries it out.
//
// A command counts only when it, and the page that asks, are on the banner entry's own origin (scheme,
// host and port) over http or https. The page that asks is the document the web view names, or for a
// redirect the address that answered with it; a frame inside the page never commands, nor does a
// navigation whose asker nothing names. The app's own loads (the entry itself, the bundled error page)
// are never commands, so an entry whose path holds "/home/" cannot make home reload itself forever.
// A function call never carries the page's own envelope fields (clientcode, ver, a): the app's win.

#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/WebViewNavigation.h"
#include "platform/UsingPlatform.h"

class HomeCommandBridge {
public:
    static constexpr const char* kMarker = "/home/";
    static constexpr const char* kOpenWebview = "open_webview";
    static constexpr const char* kResumeFunction = "get_exercise_suit";

    enum class Action {
        Load,          // not a command: the web view loads it
        Nothing,       // a command path that is refused: not loaded, nothing done
        ReloadHome,    // a command text that is not a JSON object
        OpenPage,      // "open_webview": the web page screen opens `url`
        CallFunction,  // any other method: call it with `parameters` and open the practice screen on the suite
    };

    struct Navigation {
        WebViewNavigation request;  // what the banner's web view asks about
        std::string entryURL;       // the banner entry the web view was loaded for
        bool appOwnLoad = false;    // the app's own load: the entry URL or the bundled error page
    };

    struct Command {
        Action action = Action::Load;
        std::string url;            // OpenPage: an http or https address
        std::string method;         // CallFunction: the API function name
        Value parameters;           // CallFunction: the command object, `method` included, envelope fields left out
        bool resumesSuite = false;  // CallFunction of "get_exercise_suit": the suite reopens where it was left

        bool loads() const { return action == Action::Load; }
    };

    static Command decide(const Navigation& navigation);
};
