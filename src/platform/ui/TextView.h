#pragma once
// A multi-line text input. A tap on an editable one makes it first responder, which holds the keyboard;
// each typed change goes through the delegate, then didChange and the text-did-change notification
// (posted for every text view, with no object: observers look at their own view). Setting the text in
// code tells nobody, as on the phone.

#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextAlignment.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {

class TextView : public View, public TextInput {
public:
    static constexpr const char* textDidChangeNotification = "TextViewTextDidChange";

    TextView();
    explicit TextView(Rect frame);

    const std::string& text() const override { return text_; }
    virtual void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    // Space between the bounds and the text.
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset) { inset_ = inset; }

    bool isEditable() const { return editable_; }
    // A view that stops being editable gives the keyboard up.
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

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
    bool beginTyping() override { return becomeFirstResponder(); }
    std::shared_ptr<const void> retainWhileTyping() override { return shared_from_this(); }
    bool hasKeyboard() const override { return isFirstResponder(); }
    bool applyChange(TextRange range, const std::string& replacement) override;

private:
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
};

}  // namespace platform
