/*
 * Follows the key window to its visible screen and that screen's navigation controller, asks the
 * registry for the named screen and pushes it. Each missing link ends the call with a failure
 * message.
 */
#include "app/ScreenOpener.h"

#include "core/ScreenRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

DriverResult ScreenOpener::open(const std::string& name, const Value& inputs) {
    auto window = Application::shared().keyWindow();
    auto front = window ? window->visibleViewController() : nullptr;
    auto navigation = front ? front->navigationController() : nullptr;
    if (!navigation) return DriverResult::failure("no navigation stack is in front to open " + name + " on");
    auto screen = ScreenRegistry::shared().makeScreen(name, inputs);
    // A null screen from makeScreen is ambiguous; hasScreen tells refused inputs apart from an
    // unknown name.
    if (!screen && ScreenRegistry::shared().hasScreen(name))
        return DriverResult::failure("the screen " + name + " refused its inputs");
    if (!screen) return DriverResult::failure("the screen registry has no screen named " + name);
    navigation->pushViewController(screen, false);
    return DriverResult::success();
}
