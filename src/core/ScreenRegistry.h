#pragma once
// Screens of later subsystems that the core opens (the guest-completion screen, the side menu), made by
// factories that the start-up registers by the screen's class name. The core builds and tests without
// them; an unregistered name makes nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/SideMenu.h"
#include "platform/foundation/Value.h"

class ViewController;

class ScreenRegistry {
public:
    // `inputs` carries the screen's input properties by name, e.g. {"hiddenLogin": true}.
    using Factory = std::function<std::shared_ptr<ViewController>(const Value& inputs)>;
    using SideMenuFactory = std::function<std::shared_ptr<SideMenu>()>;

    static ScreenRegistry& shared();

    void registerScreen(const std::string& name, Factory factory);
    // Null when no factory has that name.
    std::shared_ptr<ViewController> makeScreen(std::string_view name, const Value& inputs = Value()) const;

    void setSideMenuFactory(SideMenuFactory factory) { sideMenuFactory_ = std::move(factory); }
    std::shared_ptr<SideMenu> makeSideMenu() const { return sideMenuFactory_ ? sideMenuFactory_() : nullptr; }

private:
    friend class ProcessObjects;
    ScreenRegistry() = default;

    std::map<std::string, Factory, std::less<>> factories_;
    SideMenuFactory sideMenuFactory_;
};
