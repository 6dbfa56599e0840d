/*
 * Builds the store page link from the identifier set on the shared instance and asks the
 * application to open it; an empty identifier gives no link and opens nothing.
 */
#include "platform/services/AppStore.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/Application.h"

namespace platform {

AppStore& AppStore::shared() { return ProcessObjects::get<AppStore>(); }

std::string AppStore::storePageURL() const {
    if (identifier_.empty()) return "";
    return "https://apps.apple.com/app/id" + identifier_;
}

bool AppStore::openStorePage() const {
    std::string url = storePageURL();
    if (url.empty()) return false;
    return Application::shared().openURL(url);
}

}  // namespace platform
