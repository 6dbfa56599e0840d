#pragma once
// A multi-line text input. A tap on an editable one makes it first responder, which holds the keyboard;
// each typed change goes through the delegate, then didChange and the text-did-change notification
// (posted for every text view, with no object: observers look at their own view). Setting the text in
// code tells nobody, as on the phone.
//
// Like the phone's, a text view is a scroll view of its text: the content is as tall as the laid-out
// text with the container insets, so a long text scrolls by wheel and by drag. Typing and pasting go at
// the end of the text, where the caret stands; each change scrolls the caret's line into view. Where a
// host shows carets (TextField::caretsShown) the caret blinks while the view is being edited.
//
// The view keeps its text's layout until the text, the width, the font, the alignment or the insets
// change; its content size, its caret and its painting all read that one layout, and a change at the
// end lays out only the last lines of the last paragraph.

#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/LongTextLayout.h"
#include "platform/text/TextAlignment.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ScrollView.h"

namespace platform {

class Timer;

class TextView : public ScrollView, public TextInput {
public:
    static constexpr const char* textDidChangeNotification = "TextViewTextDidChange";

    // The phone's padding between the text container's sides and the text.
    static constexpr double kLineFragmentPadding = 5;

    TextView();
    explicit TextView(Rect frame);
    ~TextView() override;

    const std::string& text() const override { return text_; }
    virtual void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    // Space between the bounds and the text.
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset);
    // Where the text is laid out, in content coordinates: the insets and the line padding taken off the
    // width, as tall as the text.
    Rect textRect() const;
    // Where typing goes (the end of the text), one line high, in content coordinates.
    Rect caretRect() const;
    // The text laid out at the text rectangle's width, as it is painted.
    const LongTextLayout& textLayout() const;
    // Whether the caret shows now: while editing where carets are shown, in the on half of its blink.
    bool isCaretShown() const { return caretOn_; }

    bool isEditable() const { return editable_; }
    // A view that stops being editable gives the keyboard up.
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

    // The delegate of the editing (it hides the scroll view's, which a text view does not use).
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The return key types a line break.
    void pressReturn() override;

    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    std::string typeName() const override { return "TextView"; }
    std::string displayText() const override { return text_; }

protected:
    void frameSizeDidChange() override;
    bool beginTyping() override { return becomeFirstResponder(); }
    std::shared_ptr<const void> retainWhileTyping() override { return shared_from_this(); }
    bool hasKeyboard() const override { return isFirstResponder(); }
    bool applyChange(TextRange range, const std::string& replacement) override;

private:
    // The content follows the text's height (and the offset stays within it).
    void updateContentSize();
    void scrollCaretToVisible();
    void startCaret();
    void stopCaret();

    std::string text_;
    Font font_ = Font::system(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    EdgeInsets inset_{8, 0, 8, 0};
    bool editable_ = true;
    bool selectable_ = true;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::weak_ptr<TextViewDelegate> delegate_;
    mutable LongTextLayout layout_;
    std::shared_ptr<Timer> caretBlink_;
    bool caretOn_ = false;
};

}  // namespace platform
