#pragma once
// Screens of later subsystems that the core and earlier subsystems open (the guest-completion screen,
// the tab bar, the side menu, the intro pages), made by factories that the start-up registers by the
// screen's class name. A subsystem reaches another's screens only through here, so each builds and
// tests without the others; an unregistered name makes nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/IntroPages.h"
#include "core/ScreenInputs.h"
#include "core/SideMenu.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ProcessObjects;
}  // namespace platform

namespace platform {
class ViewController;
}

class ScreenRegistry {
public:
    using Factory = std::function<std::shared_ptr<ViewController>(const ScreenInputs& inputs)>;
    // A screen made from its input properties alone.
    using PlainFactory = std::function<std::shared_ptr<ViewController>(const Value& inputs)>;
    using SideMenuFactory = std::function<std::shared_ptr<SideMenu>()>;
    using IntroPagesFactory = std::function<std::shared_ptr<IntroPages>()>;
    // An operation of a later subsystem that opens its screens itself (the practice start): its inputs as a
    // Value and the screen that starts it.
    using Action = std::function<void(const Value& inputs, const std::shared_ptr<ViewController>& opener)>;

    static ScreenRegistry& shared();

    void registerScreen(const std::string& name, Factory factory);
    void registerScreen(const std::string& name, PlainFactory factory);
    // Null when no factory has that name.
    std::shared_ptr<ViewController> makeScreen(std::string_view name, const ScreenInputs& inputs) const;
    std::shared_ptr<ViewController> makeScreen(std::string_view name, const Value& inputs = Value()) const;
    // True when a factory has that name, whether or not it makes a screen from given inputs.
    bool hasScreen(std::string_view name) const;

    void registerAction(const std::string& name, Action action);
    // False when no action has that name.
    bool runAction(std::string_view name, const Value& inputs, const std::shared_ptr<ViewController>& opener) const;

    void setSideMenuFactory(SideMenuFactory factory) { sideMenuFactory_ = std::move(factory); }
    std::shared_ptr<SideMenu> makeSideMenu() const { return sideMenuFactory_ ? sideMenuFactory_() : nullptr; }
    void setIntroPagesFactory(IntroPagesFactory factory) { introPagesFactory_ = std::move(factory); }
    std::shared_ptr<IntroPages> makeIntroPages() const { return introPagesFactory_ ? introPagesFactory_() : nullptr; }

private:
    friend class platform::ProcessObjects;
    ScreenRegistry() = default;

    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, Action, std::less<>> actions_;
    SideMenuFactory sideMenuFactory_;
    IntroPagesFactory introPagesFactory_;
};
