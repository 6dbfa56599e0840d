/*
 * Sets up the screen's look in loadView and sends the back arrow through a confirmation alert
 * whose delegate is this controller. The alert's tag lets alertViewClickedButtonAtIndex ignore
 * other alerts this controller answers, and pop is virtual so a subclass can choose where a
 * confirmed leave goes.
 */
#include "core/ChildViewController.h"

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

ChildViewController::ChildViewController() = default;
ChildViewController::~ChildViewController() = default;

void ChildViewController::loadView() {
    ViewController::loadView();
    view()->setBackgroundColor(Color::white());
    setAutomaticallyAdjustsScrollViewInsets(false);
    // With the swipe off, leaving goes only through the arrow and its confirmation.
    if (auto navigation = navigationController()) navigation->setSystemBackSwipeEnabled(false);

    auto back = std::make_shared<Button>(Rect(0, 0, 13, 23));
    back->setBackgroundImage(Image::named("arrow_whrite"));
    // Bound weakly, so a tap after the controller is gone calls nothing.
    back->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ChildViewController::showAlertView));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    // Set unconditionally here, so a message given through setShowMessageString before loadView is
    // overwritten; set it after loadView.
    showMessageString_ = "是否返回";
}

void ChildViewController::showAlertView() {
    auto alert = std::make_shared<AlertView>("提示", showMessageString_, "取消", std::vector<std::string>{"确定"});
    alert->setTag(kLeaveAlertTag);
    alert->setDelegate(self<ChildViewController>());
    alert->show();
}

void ChildViewController::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // Index 0 is the cancel button "取消" and 1 the single other button "确定", so only a confirmation
    // pops.
    if (alert.tag() == kLeaveAlertTag && buttonIndex == 1) pop();
}

void ChildViewController::pop() {
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
