#pragma once
// A search field with an optional cancel button. It is a text input itself: as first responder it holds
// the keyboard, each typed change goes through the delegate and is reported with textDidChange, and the
// keyboard's search key reports searchButtonClicked. A tap on the field starts editing; a tap on the cancel
// button reports searchBarCancelButtonClicked. Setting the text in code reports nothing.

#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"

namespace platform {

class SearchBar : public View, public TextInput {
public:
    static constexpr const char* kCancelTitle = "取消";

    SearchBar();
    explicit SearchBar(Rect frame);

    const std::string& text() const override { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows) { showsCancelButton_ = shows; }
    const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> image) { backgroundImage_ = std::move(image); }
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color) { barTint_ = color; }

    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    AutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(AutocapitalizationType type) { autocapitalization_ = type; }
    AutocorrectionType autocorrectionType() const { return autocorrection_; }
    void setAutocorrectionType(AutocorrectionType type) { autocorrection_ = type; }

    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }

    bool canBecomeFirstResponder() const override { return isUserInteractionEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The keyboard's search key.
    void pressReturn() override;

    // Where the white field and the cancel button are, as drawn and as tapped (bounds coordinates; the
    // button is empty when not shown).
    Rect fieldRect() const;
    Rect cancelButtonRect() const;

    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    std::string typeName() const override { return "SearchBar"; }
    // The text, or the placeholder while empty.
    std::string displayText() const override { return text_.empty() ? placeholder_ : text_; }

protected:
    bool beginTyping() override { return becomeFirstResponder(); }
    std::shared_ptr<const void> retainWhileTyping() override { return shared_from_this(); }
    bool hasKeyboard() const override { return isFirstResponder(); }
    bool applyChange(TextRange range, const std::string& replacement) override;

private:
    std::string text_;
    std::string placeholder_;
    bool showsCancelButton_ = false;
    std::shared_ptr<Image> backgroundImage_;
    std::optional<Color> barTint_;
    KeyboardType keyboardType_ = KeyboardType::Default;
    AutocapitalizationType autocapitalization_ = AutocapitalizationType::Sentences;
    AutocorrectionType autocorrection_ = AutocorrectionType::Default;
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace platform
