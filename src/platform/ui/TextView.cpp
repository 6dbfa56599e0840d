/*
 * Implements the multi-line text input on top of the scroll view. Every setter that can move the
 * text (text, font, inset, alignment, frame size) reruns updateContentSize, which reads the one
 * shared layout through textRect and caretRect and resizes the scroll content. Edits arrive
 * through applyChange, which asks the delegate, splices the text, resizes, scrolls the caret into
 * view and restarts the blink, and only then tells the delegate and observers. Editing starts and
 * ends through the first-responder overrides, which wrap the base View hand-off in delegate
 * questions, keyboard notifications and the caret timer.
 */
#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Touch.h"

namespace platform {

TextView::TextView() : TextView(Rect()) {}

// Sizes the content at once, so a fresh view already has content covering its insets.
TextView::TextView(Rect frame) : ScrollView(frame) { updateContentSize(); }

TextView::~TextView() {
    // Stops the repeating blink timer along with the view. Otherwise it would fire once more, find
    // its weak pointer expired and stop itself then.
    if (caretBlink_) caretBlink_->invalidate();
}

// Replaces the text without asking or telling the delegate. Only the content size follows.
void TextView::setText(std::string text) {
    text_ = std::move(text);
    updateContentSize();
}

void TextView::setFont(Font font) {
    font_ = std::move(font);
    updateContentSize();
}

void TextView::setTextContainerInset(EdgeInsets inset) {
    inset_ = inset;
    updateContentSize();
}

// A new frame size changes the wrap width, so the layout and the content height must be redone.
void TextView::frameSizeDidChange() { updateContentSize(); }

void TextView::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    updateContentSize();
}

namespace {

// The width the text wraps at: the bounds width minus both side insets and the line-fragment
// padding on each side, never below zero. Example: 320 wide with zero side insets gives 320 − 10 =
// 310.
double textWidth(const TextView& view) {
    const EdgeInsets inset = view.textContainerInset();
    return std::max(0.0, view.bounds().width() - inset.left - inset.right - 2 * TextView::kLineFragmentPadding);
}

}  // namespace

const LongTextLayout& TextView::textLayout() const {
    // layout_ is mutable, so this const accessor can bring it up to date with the current text,
    // font, width and alignment before handing it out.
    layout_.update(text_, font_, textWidth(*this), alignment_);
    return layout_;
}

Rect TextView::textRect() const {
    const double width = textWidth(*this);
    // A zero width skips laying out entirely and gives a text rect of zero height.
    const double height = width <= 0 ? 0 : textLayout().size().height;
    return Rect(inset_.left + kLineFragmentPadding, inset_.top, width, height);
}

Rect TextView::caretRect() const {
    const Rect text = textRect();
    const double line = TextMeasurer::shared().lineHeight(font_);
    Rect caret(text.minX(), text.minY(), TextField::kCaretWidth, line);
    // Empty text or no room to lay out leaves the caret as a one-line bar at the text rect's
    // top-left.
    if (text_.empty() || text.width() <= 0) return caret;
    const auto at = textLayout().lastCharacterRect();
    // After a line break the caret starts the next line.
    if (!at) return Rect(text.minX(), text.minY() + layout_.lastParagraphTop(), TextField::kCaretWidth, line);
    // The caret stands at the last character's right edge, clamped to the text rect's right side
    // so that a full line cannot push it past the wrap width.
    const double x = std::min(text.minX() + at->maxX(), text.maxX());
    // The height comes from the character's own rectangle, not from the font's line height.
    return Rect(x, text.minY() + at->minY(), TextField::kCaretWidth, at->height());
}

void TextView::updateContentSize() {
    const Rect text = textRect();
    // The caret counts only for non-empty text: after a trailing line break it sits on a line
    // below the laid-out text, and the content must reach down to it.
    const double caretBottom = text_.empty() ? 0 : caretRect().maxY();
    // The content is as wide as the bounds and as tall as the lower of text bottom and caret
    // bottom, plus the bottom inset.
    setContentSize(Size{bounds().width(), std::max(text.maxY(), caretBottom) + inset_.bottom});
    // While the user drags, the offset is left alone. Otherwise content that has shrunk pulls the
    // offset back within range.
    if (!isDragging()) {
        const Point kept = clampedOffset(contentOffset());
        if (kept != contentOffset()) setContentOffset(kept);
    }
}

void TextView::scrollCaretToVisible() {
    const Rect caret = caretRect();
    // The line with the inset below it, as the phone leaves it.
    scrollRectToVisible(Rect(caret.x(), caret.y(), caret.width(), caret.height() + inset_.bottom), false);
}

void TextView::startCaret() {
    // Stopping first drops any earlier timer, so each edit restarts the blink in its on phase.
    stopCaret();
    // Hosts that hide carets, or a view not being edited, get no timer, and caretOn_ stays false.
    if (!TextField::caretsShown() || !isFirstResponder()) return;
    caretOn_ = true;
    // The timer holds only a weak pointer so it does not keep the view alive. It stops itself once
    // the view is gone or is no longer first responder.
    std::weak_ptr<TextView> weak = self<TextView>();
    caretBlink_ = RunLoop::main().scheduleTimer(TextField::kCaretBlinkInterval, true, [weak](Timer& timer) {
        const auto view = weak.lock();
        if (!view || !view->isFirstResponder()) {
            timer.invalidate();
            return;
        }
        view->caretOn_ = !view->caretOn_;
    });
}

void TextView::stopCaret() {
    caretOn_ = false;
    if (caretBlink_) caretBlink_->invalidate();
    caretBlink_.reset();
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable) resignFirstResponder();
}

bool TextView::canBecomeFirstResponder() const { return editable_ && isUserInteractionEnabled(); }

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Holds the view alive while delegate callbacks run, since they may drop the last other
    // reference.
    auto keep = shared_from_this();
    // The delegate is asked before anything changes, so a refusal leaves the current first
    // responder untouched.
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    {
        // The Handover object lives only across the base call, which may make the previous first
        // responder resign. It is gone before this view announces that it has the keyboard.
        KeyboardNotifications::Handover handover;
        if (!View::becomeFirstResponder()) return false;
    }
    KeyboardNotifications::inputBecameFirstResponder();
    startCaret();
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = shared_from_this();
    // A refusal keeps the view as first responder and returns false, which in turn makes another
    // view's becomeFirstResponder fail.
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    View::resignFirstResponder();
    stopCaret();
    KeyboardNotifications::inputResignedFirstResponder();
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    return true;
}

bool TextView::applyChange(TextRange range, const std::string& replacement) {
    // The range is in UTF-16 units. A refusal returns false before the text changes, which is how
    // a typed character counts as refused.
    if (auto d = delegate(); d && !d->textViewShouldChangeText(*this, range, replacement)) return false;
    text_ = replacing(text_, range, replacement);
    updateContentSize();
    scrollCaretToVisible();
    startCaret();
    // The delegate hears didChange before the notification, which is posted with no object.
    if (auto d = delegate()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(textDidChangeNotification);
    return true;
}

// An editable view keeps its touches: a tap into it starts editing. One that is not passes them on.
void TextView::touchBegan(const Touch& touch) {
    // Non-editable views pass the touch up the superview chain. Editable ones swallow it, so it
    // never reaches the superview.
    if (!canBecomeFirstResponder()) View::touchBegan(touch);
}

void TextView::touchMoved(const Touch& touch) {
    if (!canBecomeFirstResponder()) View::touchMoved(touch);
}

void TextView::touchEnded(const Touch& touch) {
    if (!canBecomeFirstResponder()) return View::touchEnded(touch);
    // Editing starts on lift, and only if the finger is still inside the bounds. A touch that slid
    // out does nothing.
    if (bounds().contains(touch.locationInView(*this))) becomeFirstResponder();
}

void TextView::touchCancelled(const Touch& touch) {
    if (!canBecomeFirstResponder()) View::touchCancelled(touch);
}

void TextView::pressReturn() {
    // Only while editing. The line break goes through typeText and the delegate like any other
    // key.
    if (isFirstResponder()) typeText("\n");
}

}  // namespace platform
