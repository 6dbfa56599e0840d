/*
 * Turns a banner web view's navigation into a Command through a fixed order of checks. The app's
 * own loads, and paths without the marker, load normally. Requests that fail the origin, frame or
 * asker checks are dropped. The remaining path text is parsed as the command object.
 */
#include "home/HomeCommandBridge.h"

#include <optional>

#include "platform/net/FormEncoding.h"
#include "platform/ui/WebOrigin.h"
#include "platform/ui/WebViewURL.h"
#include "platform/UsingPlatform.h"

namespace {

// The envelope the app adds to every request; a page never supplies it.
constexpr const char* kEnvelopeFields[] = {"clientcode", "ver", "a"};

HomeCommandBridge::Command act(HomeCommandBridge::Action action) {
    HomeCommandBridge::Command command;
    command.action = action;
    return command;
}

}  // namespace

HomeCommandBridge::Command HomeCommandBridge::decide(const Navigation& navigation) {
    if (navigation.appOwnLoad) return act(Action::Load);
    const WebViewNavigation& request = navigation.request;
    const auto parts = WebViewURL::parse(request.url);
    if (!parts) return act(Action::Load);
    // Decoding comes first, so an encoded marker such as %2Fhome%2F still counts.
    const std::string path = FormEncoding::percentDecode(parts->path);
    if (path.find(kMarker) == std::string::npos) return act(Action::Load);

    // From here on the navigation is never loaded.
    const std::optional<WebOrigin> entry = WebOrigin::of(navigation.entryURL);
    if (!entry || WebOrigin::of(request.url) != entry) return act(Action::Nothing);
    if (request.mainFrame == false) return act(Action::Nothing);
    // A foreign page's redirect must not pass for the page that followed a link to it.
    const std::string& asker = request.redirect ? request.redirectedFrom : request.requester;
    if (WebOrigin::of(asker) != entry) return act(Action::Nothing);

    // The JSON starts after the marker's six characters: /home/{"method":"x"} gives
    // {"method":"x"}.
    Value object = Value::fromJson(std::string_view(path).substr(std::string_view(kMarker).size()));
    if (!object.isDictionary()) return act(Action::ReloadHome);
    const Value method = object["method"];
    if (method.isBlank()) return act(Action::Nothing);

    if (method.text() == kOpenWebview) {
        const Value url = object["url"];
        if (!url.isText() || !WebViewURL::isWebAddress(url.text())) return act(Action::Nothing);
        Command open = act(Action::OpenPage);
        open.url = url.text();
        return open;
    }

    // Envelope fields are stripped only from function calls; an open_webview command uses just its
    // url.
    for (const char* field : kEnvelopeFields) object.remove(field);
    Command call = act(Action::CallFunction);
    call.method = method.text();
    call.parameters = object;
    // resumesSuite is set only for get_exercise_suit.
    call.resumesSuite = call.method == kResumeFunction;
    return call;
}
