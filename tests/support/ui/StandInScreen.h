#pragma once
// Stands in, in a test, for a screen of another subsystem that the screen under test opens by name: a
// white page that names the screen and keeps the inputs it was made with, so a test can check what was
// opened and with what.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class StandInScreen : public ViewController {
public:
    StandInScreen(std::string screenName, Value inputs)
        : screenName_(std::move(screenName)), inputs_(inputs.isDictionary() ? std::move(inputs) : Value::dictionary()) {
        setTitle(screenName_);
    }

    const std::string& screenName() const { return screenName_; }
    // The input properties by name, as the opener gave them (e.g. {"isTemp": true}).
    const Value& inputs() const { return inputs_; }

    void viewDidLoad() override {
        auto root = view();
        root->setBackgroundColor(Color::white());
        const Rect b = root->bounds();
        auto label = std::make_shared<Label>(Rect(0, b.height() / 2 - 20, b.width(), 40));
        label->setText(screenName_);
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::system(15));
        label->setTextColor(Color::gray(0.6));
        root->addSubview(label);
    }
    std::string typeName() const override { return screenName_; }

private:
    std::string screenName_;
    Value inputs_;
};
