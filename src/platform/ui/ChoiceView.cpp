/*
 * Keeps alerts and action sheets alive and findable while shown, through one process-wide list of
 * shared pointers. present wires each button to clickButton, puts the box under the backdrop,
 * lists the choice and adds it over a window. clickButton reports the index through the subclass's
 * report and then calls dismiss, which unlists the choice and removes it from its superview. A
 * choice counts as visible exactly while it is in that list, even when no window was found to show
 * it in.
 */
#include "platform/ui/ChoiceView.h"

#include <algorithm>

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
// Shown choices of every kind, bottom to top; they live here while shown.
struct ShownChoices {
    // Strong references: a listed choice stays alive with no other owner until it is dismissed.
    std::vector<std::shared_ptr<ChoiceView>> list;
};

std::vector<std::shared_ptr<ChoiceView>>& shownChoices() { return ProcessObjects::get<ShownChoices>().list; }
}  // namespace

ChoiceView::ChoiceView(std::string title, std::vector<std::string> buttonTitles, int cancelIndex)
    : box_(std::make_shared<View>()), title_(std::move(title)), buttonTitles_(std::move(buttonTitles)),
      cancelIndex_(cancelIndex) {
    setBackgroundColor(Color::black().withAlpha(0.4));
    box_->setBackgroundColor(Color::gray(0.97));
    // One button per title, in title order, so a button's place in buttons_ is the index reported
    // for it.
    for (const auto& t : buttonTitles_) {
        auto b = std::make_shared<Button>(ButtonType::System);
        b->setTitle(t);
        b->titleLabel()->setFont(Font::system(17));
        b->setTitleColor(Color::rgb(0, 122, 255));
        b->setBackgroundColor(Color::white());
        buttons_.push_back(b);
    }
}

ChoiceView::~ChoiceView() = default;

std::string ChoiceView::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttonTitles_[index] : "";
}

bool ChoiceView::isVisible() const {
    const auto& list = shownChoices();
    return std::any_of(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
}

void ChoiceView::present(std::shared_ptr<View> window) {
    if (isVisible()) return;
    // Button taps answer through a weak link: a closed choice ignores late taps.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Clearing earlier actions first leaves each button one action after presenting again, not
        // one per present.
        buttons_[i]->removeTargets(ControlEvent::AllEvents);
        buttons_[i]->addTarget(ControlEvent::TouchUpInside,
                               bindWeak(this, [i](ChoiceView& choice) { choice.clickButton(static_cast<int>(i)); }));
    }
    // Parts join the tree here: a view cannot adopt subviews while it is being made.
    if (box_->superview().get() != this) addSubview(box_);
    // With no window given and no key window, the choice is still listed, and so visible and
    // answerable, but added to no view.
    if (!window) window = Application::shared().keyWindow();
    shownChoices().push_back(self<ChoiceView>());
    if (window) {
        setFrame(window->bounds());
        window->addSubview(shared_from_this());
        layoutSubviews();
    }
}

bool ChoiceView::clickButton(int index) {
    if (!isVisible() || index < 0 || index >= numberOfButtons()) return false;
    // Kept alive through the report: the answer may drop the last other reference.
    auto self = shared_from_this();
    report(index);
    dismiss();
    return true;
}

bool ChoiceView::clickButton(const std::string& title) {
    auto it = std::find(buttonTitles_.begin(), buttonTitles_.end(), title);
    // With duplicate titles, the first one's index is used.
    return it != buttonTitles_.end() && clickButton(static_cast<int>(it - buttonTitles_.begin()));
}

void ChoiceView::dismiss() {
    auto self = shared_from_this();
    // The local reference keeps this object alive after the list drops what may be its last owner.
    std::erase_if(shownChoices(), [this](const auto& c) { return c.get() == this; });
    removeFromSuperview();
}

std::vector<std::shared_ptr<ChoiceView>> ChoiceView::visibleChoices() { return shownChoices(); }

void ChoiceView::dismissAll() {
    // Iterates a copy, since each dismiss erases from the shared list.
    auto list = shownChoices();
    for (const auto& c : list) c->dismiss();
    shownChoices().clear();
}

std::shared_ptr<Label> ChoiceView::makeLabel(const std::string& text, double fontSize, bool bold) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(bold ? Font::boldSystem(fontSize) : Font::system(fontSize));
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

}  // namespace platform
