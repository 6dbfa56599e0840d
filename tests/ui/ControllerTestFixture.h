#pragma once
// Screens, windows and overlays on the manual clock, each case in a fresh process, with an empty
// localisation table and a screen that writes its appearance hooks to a log.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

using EventLog = std::vector<std::string>;

class LoggingController : public ViewController {
public:
    LoggingController(std::string name, std::shared_ptr<EventLog> log) : name_(std::move(name)), log_(std::move(log)) {}
    void viewDidLoad() override { log_->push_back(name_ + ".didLoad"); }
    void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
    std::shared_ptr<EventLog> log_;
};

class ControllerTestFixture : public ViewTestFixture {
protected:
    void SetUp() override { Localization::setTable({}); }

    std::shared_ptr<LoggingController> screen(const std::string& name) {
        return std::make_shared<LoggingController>(name, log);
    }
    // A visible key window with `root`; the log starts empty afterwards.
    std::shared_ptr<Window> showWindow(const std::shared_ptr<ViewController>& root) {
        auto window = std::make_shared<Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        log->clear();
        return window;
    }
    EventLog takeLog() {
        EventLog taken = *log;
        log->clear();
        return taken;
    }
    void advance(double seconds) { RunLoop::main().advance(seconds); }

    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};
