/*
 * Builds the URL of an API function from the table the launch put in ServiceState, and falls back
 * on the common information that RecordStore keeps when that table gives no usable path.
 */
#include "core/ServiceState.h"

#include "core/RecordStore.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kRootPathPlaceholder = "<rootpath>";

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

ServiceState& ServiceState::shared() { return ProcessObjects::get<ServiceState>(); }

std::optional<std::string> ServiceState::apiPath(std::string_view name) const {
    const Value entry = apiMethods[name];
    if (entry.exists() && !entry.isNull()) {
        std::string path = replaceAll(entry.text(), kRootPathPlaceholder, apiBaseURL.serverText());
        // A missing, null or blank live entry falls through to the stored table, whose entry is
        // returned even when blank.
        if (!Value(path).isBlank()) return path;
    }
    const Value& baseData = RecordStore::shared().baseData();
    const Value cached = baseData["api_functions"][name];
    if (cached.isMissing() || cached.isNull()) return std::nullopt;
    return replaceAll(cached.text(), kRootPathPlaceholder, baseData["api_rootpath"].serverText());
}
