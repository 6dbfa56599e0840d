#pragma once
// A one-line text input. It takes the keyboard as first responder, asks its delegate before each change,
// and reports EditingDidBegin / EditingChanged / EditingDidEnd / EditingDidEndOnExit to its targets.
// Setting the text in code asks nobody and reports nothing, as on the phone.

#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextAlignment.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputTraits.h"

namespace platform {

class AttributedString;
class Timer;

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

class TextField : public Control, public TextInput {
public:
    static constexpr const char* textDidChangeNotification = "TextFieldTextDidChange";
    // The caret blinks on and off at this pace (seconds), on the main run loop; it is this wide (points).
    static constexpr double kCaretBlinkInterval = 0.5;
    static constexpr double kCaretWidth = 2;

    TextField();
    explicit TextField(Rect frame);
    ~TextField() override;

    const std::string& text() const override { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    // Null unless set; setting a plain placeholder drops it.
    const AttributedString* attributedPlaceholder() const { return attributedPlaceholder_.get(); }
    void setAttributedPlaceholder(const AttributedString& placeholder);

    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style) { borderStyle_ = style; }

    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }
    bool isSecure() const override { return secure_; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    AutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(AutocapitalizationType type) { autocapitalization_ = type; }
    AutocorrectionType autocorrectionType() const { return autocorrection_; }
    void setAutocorrectionType(AutocorrectionType type) { autocorrection_ = type; }

    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode) {
        clearButtonMode_ = mode;
        setNeedsLayout();
    }
    // The left and right views are subviews placed at the field's edges, shown by their modes.
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode) {
        leftViewMode_ = mode;
        setNeedsLayout();
    }
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode) {
        rightViewMode_ = mode;
        setNeedsLayout();
    }

    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void pressReturn() override;
    // The clear button shows while there is text, as its mode says, unless a shown right view takes its
    // place. A tap on it empties the field (when the delegate agrees); a tap elsewhere starts editing.
    bool isClearButtonShown() const;
    Rect clearButtonRect() const;

    // Where the text (or placeholder) is drawn: the bounds less the shown side views and clear button.
    Rect textRect() const;

    // Whether a host shows carets (the desktop window does while it runs). Without one no caret shows
    // and no blink timer runs, so the scripted mode's and the tests' pictures do not depend on the time.
    static bool caretsShown();
    static void setCaretsShown(bool shown);
    // Whether the caret shows now, at the end of the text: while editing where carets are shown, in the
    // on half of its blink. Editing starts and every change of the text start it on.
    bool isCaretShown() const { return caretOn_; }

    void layoutSubviews() override;
    std::string typeName() const override { return "TextField"; }
    // The text as shown: dots for secure entry, the placeholder while empty.
    std::string displayText() const override;

protected:
    void tappedAt(Point point) override;
    bool beginTyping() override { return becomeFirstResponder(); }
    std::shared_ptr<const void> retainWhileTyping() override { return shared_from_this(); }
    bool hasKeyboard() const override { return isFirstResponder(); }
    bool applyChange(TextRange range, const std::string& replacement) override;

private:
    bool showsSideView(TextFieldViewMode mode) const;
    void clear();
    void startCaret();
    void stopCaret();

    std::string text_;
    std::string placeholder_;
    std::shared_ptr<AttributedString> attributedPlaceholder_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    AutocapitalizationType autocapitalization_ = AutocapitalizationType::Sentences;
    AutocorrectionType autocorrection_ = AutocorrectionType::Default;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    std::weak_ptr<TextFieldDelegate> delegate_;
    std::shared_ptr<Timer> caretBlink_;
    bool caretOn_ = false;
};

}  // namespace platform
