/*
 * Builds a placeholder screen that carries its screen name as title and as a centred grey label,
 * and keeps the inputs it was made with.
 */
#include "core/PlaceholderViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

PlaceholderViewController::PlaceholderViewController(std::string screenName, Value inputs)
    : screenName_(std::move(screenName)), inputs_(inputs.isDictionary() ? std::move(inputs) : Value::dictionary()) {
    setTitle(screenName_);
}

void PlaceholderViewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(Color::white());
    const Rect b = root->bounds();
    // The label is 40 high, spans the whole width and is centred vertically: a view 600 high puts
    // it at y 280.
    auto label = std::make_shared<Label>(Rect(0, b.height() / 2 - 20, b.width(), 40));
    label->setText(screenName_);
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::system(15));
    label->setTextColor(Color::gray(0.6));
    root->addSubview(label);
}
