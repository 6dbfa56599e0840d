#pragma once
// Tabs of screens with a tab bar at the bottom. Only the selected screen's view is in the tree and only it
// appears with the controller. The bar hides while the selected tab's navigation stack holds a screen that
// hides the bottom bar. Selecting in code asks no delegate; the user's choice (a tap on the bar) asks
// shouldSelect and tells didSelect, and choosing the selected tab again pops its navigation stack to the
// root.

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

class TabBar;
class TabBarControllerDelegate;
class View;

class TabBarController : public ViewController {
public:
    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    // Selects the first tab (or keeps the selected screen when it is still among them).
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    int selectedIndex() const { return selected_; }
    // An index out of range is ignored.
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Re-reads whether the selected stack hides the bar (navigation controllers call it).
    void updateTabBarVisibility();

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    void childTabBarItemChanged(const ViewController& child) override;

private:
    // The user taps a tab. Returns whether it was selected (false when refused or out of range).
    bool selectTabByUser(int index);
    void showSelected();
    void layoutContent();
    void refreshItems();

    std::vector<std::shared_ptr<ViewController>> tabs_;
    int selected_ = -1;
    std::shared_ptr<TabBar> tabBar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
    std::weak_ptr<View> shownView_;
};

}  // namespace platform
