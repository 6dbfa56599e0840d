/*
 * Runs the text field's editing cycle. Becoming first responder asks the delegate, takes the
 * keyboard, starts the caret and reports EditingDidBegin, and resigning undoes these steps in the
 * same manner. Each edit or clear asks the delegate first, then reports EditingChanged and posts
 * textDidChangeNotification. The side views, the clear button and the text rect all decide
 * visibility through showsSideView, so they change together when editing starts or ends.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/text/AttributedString.h"
#include "platform/ui/KeyboardNotifications.h"

namespace platform {

namespace {
constexpr double kClearButtonWidth = 28;

// A function-local static, so every text field reads one switch, which stays false until a host
// turns it on.
bool& caretsShownSwitch() {
    static bool shown = false;
    return shown;
}
}  // namespace

TextField::TextField() = default;

TextField::TextField(Rect frame) : Control(frame) {}

TextField::~TextField() {
    if (caretBlink_) caretBlink_->invalidate();
}

bool TextField::caretsShown() { return caretsShownSwitch(); }

void TextField::setCaretsShown(bool shown) { caretsShownSwitch() = shown; }

// Restarting on each call puts the caret back in its on phase, so each edit leaves it visible.
void TextField::startCaret() {
    stopCaret();
    if (!caretsShown() || !isFirstResponder()) return;
    caretOn_ = true;
    std::weak_ptr<TextField> weak = self<TextField>();
    // The timer holds the field only weakly, so a repeating timer never keeps the field alive, and
    // it invalidates itself once the field is gone or has lost focus.
    caretBlink_ = RunLoop::main().scheduleTimer(kCaretBlinkInterval, true, [weak](Timer& timer) {
        const auto field = weak.lock();
        if (!field || !field->isFirstResponder()) {
            timer.invalidate();
            return;
        }
        field->caretOn_ = !field->caretOn_;
    });
}

void TextField::stopCaret() {
    caretOn_ = false;
    if (caretBlink_) caretBlink_->invalidate();
    caretBlink_.reset();
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    // A plain placeholder drops any attributed one, while setAttributedPlaceholder copies its text
    // into placeholder_, so placeholder() matches whichever was set last.
    attributedPlaceholder_.reset();
}

void TextField::setAttributedPlaceholder(const AttributedString& placeholder) {
    attributedPlaceholder_ = std::make_shared<AttributedString>(placeholder);
    placeholder_ = placeholder.text();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_) addSubview(rightView_);
    setNeedsLayout();
}

bool TextField::canBecomeFirstResponder() const { return isEnabled() && isUserInteractionEnabled(); }

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // keep holds the field alive through delegate and target callbacks, which may drop the last
    // outside reference to it.
    auto keep = shared_from_this();
    // A refusing delegate leaves the field unfocused, and nothing is reported.
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    {
        KeyboardNotifications::Handover handover;
        if (!View::becomeFirstResponder()) return false;
    }
    KeyboardNotifications::inputBecameFirstResponder();
    startCaret();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    setNeedsLayout();
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = shared_from_this();
    // A refusing delegate keeps the field editing; the method then returns false, and focus has
    // not moved.
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    View::resignFirstResponder();
    stopCaret();
    KeyboardNotifications::inputResignedFirstResponder();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
    setNeedsLayout();
    return true;
}

// The delegate sees the range against the old text before text_ changes; targets and observers see
// the new text.
bool TextField::applyChange(TextRange range, const std::string& replacement) {
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharacters(*this, range, replacement)) return false;
    text_ = replacing(text_, range, replacement);
    startCaret();
    sendActions(ControlEvent::EditingChanged);
    NotificationCenter::defaultCenter().post(textDidChangeNotification);
    return true;
}

void TextField::pressReturn() {
    if (!isFirstResponder()) return;
    auto keep = shared_from_this();
    // EditingDidEndOnExit goes out whatever textFieldShouldReturn returns, and the field keeps the
    // keyboard.
    if (auto d = delegate()) d->textFieldShouldReturn(*this);
    sendActions(ControlEvent::EditingDidEndOnExit);
}

bool TextField::isClearButtonShown() const {
    if (text_.empty() || !showsSideView(clearButtonMode_)) return false;
    // Example: with text "ab", clear mode Always and a right view shown WhileEditing, this is
    // false while editing and true otherwise.
    return !(rightView_ && showsSideView(rightViewMode_));
}

Rect TextField::clearButtonRect() const {
    if (!isClearButtonShown()) return Rect();
    // The button sits just right of the text rect, full height; with no shown right view, that
    // puts it at the field's right edge.
    return Rect(textRect().maxX(), 0, kClearButtonWidth, bounds().height());
}

void TextField::tappedAt(Point point) {
    if (isClearButtonShown() && clearButtonRect().contains(point)) {
        clear();
        return;
    }
    becomeFirstResponder();
}

void TextField::clear() {
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
    text_.clear();
    startCaret();
    sendActions(ControlEvent::EditingChanged);
    NotificationCenter::defaultCenter().post(textDidChangeNotification);
}

bool TextField::showsSideView(TextFieldViewMode mode) const {
    switch (mode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::WhileEditing: return isEditing();
    case TextFieldViewMode::UnlessEditing: return !isEditing();
    case TextFieldViewMode::Always: return true;
    }
    return false;
}

Rect TextField::textRect() const {
    Rect r = bounds();
    r.origin = Point{};
    // Example: bounds 200 wide, a shown 30-point left view and a shown clear button give Rect(30,
    // 0, 142, h); the width never goes below zero.
    double left = leftView_ && showsSideView(leftViewMode_) ? leftView_->frame().width() : 0;
    double right = 0;
    if (rightView_ && showsSideView(rightViewMode_)) right = rightView_->frame().width();
    else if (isClearButtonShown()) right = kClearButtonWidth;
    return Rect(left, 0, std::max(0.0, r.width() - left - right), r.height());
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    if (leftView_) {
        Size s = leftView_->frame().size;
        // Side views keep their own size and are only moved and shown or hidden, and textRect
        // reads those same widths.
        leftView_->setFrame(Rect(0, (b.height() - s.height) / 2, s.width, s.height));
        leftView_->setHidden(!showsSideView(leftViewMode_));
    }
    if (rightView_) {
        Size s = rightView_->frame().size;
        rightView_->setFrame(Rect(b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height));
        rightView_->setHidden(!showsSideView(rightViewMode_));
    }
}

std::string TextField::displayText() const {
    if (text_.empty()) return placeholder_;
    if (!secure_) return text_;
    std::string dots;
    // One dot per entry of characters(), so a character of several bytes shows as a single dot.
    for (std::size_t i = 0, n = characters(text_).size(); i < n; ++i) dots += "\u2022";
    return dots;
}

}  // namespace platform
