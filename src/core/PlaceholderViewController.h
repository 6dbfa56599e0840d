#pragma once
// Stands in for a screen that a later part of the app builds: a white page that names the screen and
// keeps the inputs it was made with, so the launch and the tab bar work before the real screen exists.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Label;
}

class PlaceholderViewController : public ViewController {
public:
    PlaceholderViewController(std::string screenName, Value inputs);

    const std::string& screenName() const { return screenName_; }
    // The input properties by name, as the opener gave them (e.g. {"isTemp": true}).
    const Value& inputs() const { return inputs_; }

    void viewDidLoad() override;
    std::string typeName() const override { return screenName_; }

private:
    std::string screenName_;
    Value inputs_;
};
