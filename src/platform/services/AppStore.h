#pragma once
// The platform's app store: opens the application's own page, found by the store identifier of the
// deploying account (a setting). Without one nothing is opened.

#include <string>

namespace platform {

class AppStore {
public:
    static AppStore& shared();

    void setStoreIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    const std::string& storeIdentifier() const { return identifier_; }
    // The store's application link, "" without an identifier.
    std::string storePageURL() const;
    // Asks the system to open the page; false when there is no identifier or it cannot be opened.
    bool openStorePage() const;

private:
    friend class ProcessObjects;
    AppStore() = default;

    std::string identifier_;
};

}  // namespace platform
