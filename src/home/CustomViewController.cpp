/*
 * Sets up the app's tab bar shell with four tabs. Each tab is a NavigationController around a root
 * screen made by ScreenRegistry, or an empty titled screen when none is registered. Each tab gets
 * a themed bar and its own tab item. This controller also becomes the default host for
 * BannerPresenter messages. The guides tab shows a badge with the user's count of new messages.
 */
#include "home/CustomViewController.h"

#include <array>
#include <vector>

#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "core/Theme.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace {

struct TabSpec {
    const char* screen;
    const char* title;
    const char* normalImage;
    const char* selectedImage;
};

// Tabs appear in this order, so kGuidesTabIndex must index into this array.
constexpr std::array<TabSpec, 4> kTabs{{
    {"ViewController", "练习", "lx_n", "lx"},
    {"TestViewController", "测验", "cy_n", "cy"},
    {"GuideViewController", "指南", "zn_n", "zn"},
    {"tempPersonalViewController", "个人", "gr_n", "gr"},
}};

// Every tab's root is registered once the app has started; where only part of it is (a test of the shell
// alone), a tab is an empty page under its title rather than no tab.
std::shared_ptr<ViewController> makeRootScreen(const TabSpec& tab) {
    // An unregistered name yields an empty screen titled like the tab, so the tab count stays
    // four.
    if (auto screen = ScreenRegistry::shared().makeScreen(tab.screen)) return screen;
    auto empty = std::make_shared<ViewController>();
    empty->setTitle(tab.title);
    return empty;
}

}  // namespace

std::shared_ptr<CustomViewController> CustomViewController::create() {
    return std::make_shared<CustomViewController>();
}

std::shared_ptr<TabBarItem> CustomViewController::setItemWithNormalImageNamed(const std::string& normalImage,
                                                                              const std::string& selectedImage,
                                                                              const std::string& title) {
    auto item = std::make_shared<TabBarItem>();
    item->setTitle(title);
    // The unselected icon is drawn as a template and tinted by the bar. The selected icon keeps
    // its own colours.
    item->setImage(Image::named(normalImage), ImageRendering::Template);
    item->setSelectedImage(Image::named(selectedImage), ImageRendering::Original);
    item->setSelectedTitleColor(Theme::colourIfSet(Theme::fontcolor_5));
    return item;
}

void CustomViewController::setNav(const std::shared_ptr<NavigationController>& navigation) {
    if (!navigation) return;
    const auto& bar = navigation->navigationBar();
    bar->setTranslucent(false);
    bar->setTitleTextAttributes(std::nullopt, Theme::colourIfSet(Theme::fontcolor_1));
    const std::optional<Color> barColour = Theme::colourIfSet(Theme::bgcolor_1);
    // Without a theme bar colour, the background image is set to null.
    bar->setBackgroundImage(barColour ? Image::withColor(*barColour) : nullptr);
    bar->setShadowImage(Image::named("showdownbg"));
}

void CustomViewController::showErrorMessage(const std::string& text) {
    // The presenter looks the text up in the localisation table.
    BannerPresenter::showError(text, "", shared_from_this());
}

void CustomViewController::showSuccessMessage(const std::string& text) {
    BannerPresenter::showSuccess(text, "", shared_from_this());
}

void CustomViewController::viewDidLoad() {
    TabBarController::viewDidLoad();
    // Later messages that give no host of their own are shown on this tab bar controller.
    BannerPresenter::setDefaultHost(shared_from_this());
    view()->setBackgroundColor(Color::white());

    std::vector<std::shared_ptr<ViewController>> navigations;
    for (const TabSpec& tab : kTabs) {
        auto root = makeRootScreen(tab);
        // Applied to every root before it is wrapped in its navigation controller.
        root->setAutomaticallyAdjustsScrollViewInsets(false);
        auto navigation = NavigationController::create(root);
        setNav(navigation);
        navigation->setTabBarItem(setItemWithNormalImageNamed(tab.normalImage, tab.selectedImage, tab.title));
        navigations.push_back(std::move(navigation));
    }

    const Value newMessages = RecordStore::shared().userInfo()["new_msg"];
    // The badge shows only a positive count, as the record's own text.
    if (newMessages.intValue() > 0) navigations[kGuidesTabIndex]->tabBarItem()->setBadgeValue(newMessages.text());

    setViewControllers(std::move(navigations));
}
