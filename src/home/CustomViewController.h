#pragma once
// The main screen after sign-in: four tabs ("练习", "测验", "指南", "个人", in this order; the guides tab
// is index 2 by contract), each a navigation stack over a root screen from the screen registry. It is
// also where the screens inside it raise their error and success banners.

#include <memory>
#include <string>

#include "core/BannerHost.h"
#include "platform/ui/TabBarController.h"
#include "platform/UsingPlatform.h"

namespace platform {
class NavigationController;
class TabBarItem;
}  // namespace platform

class CustomViewController : public TabBarController, public BannerHost {
public:
    static constexpr int kGuidesTabIndex = 2;

    static std::shared_ptr<CustomViewController> create();

    // A tab item: the normal image tinted as usual, the selected one in its own colours, the selected
    // title in fontcolor_5.
    static std::shared_ptr<TabBarItem> setItemWithNormalImageNamed(const std::string& normalImage,
                                                                   const std::string& selectedImage,
                                                                   const std::string& title);
    // Themes a navigation bar: opaque, title in fontcolor_1, a flat bgcolor_1 background, "showdownbg"
    // as its shadow.
    static void setNav(const std::shared_ptr<NavigationController>& navigation);

    // Banners at the top of the tab bar; the text goes through the localisation table first.
    void showErrorMessage(const std::string& text) override;
    void showSuccessMessage(const std::string& text) override;

    void viewDidLoad() override;
    std::string typeName() const override { return "CustomViewController"; }
};
