#pragma once
// What a screen inside the tab bar asks of it: the error and success banners it hosts. The tab bar
// controller of the home shell implements it; the core reaches it through BannerRoute without knowing
// that class.

#include <string>

class BannerHost {
public:
    virtual ~BannerHost() = default;
    virtual void showErrorMessage(const std::string& text) = 0;
    virtual void showSuccessMessage(const std::string& text) = 0;
};
