#pragma once
// A multi-line text input with a grey hint that shows while it is empty: the note editor's and the error
// report's free text. The hint is a label (tag 999) behind the text, made on the first layout with a
// non-empty hint; its font and colour are those of that moment, its text follows `placeholder`. It
// follows the text-did-change notification (posted for every text view: only its own text counts) and
// setText. An empty hint turns the whole thing off.
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Color.h"
#include "platform/ui/TextView.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Label;
}

class TiWenTextView : public TextView {
public:
    static constexpr int kPlaceholderTag = 999;

    static std::shared_ptr<TiWenTextView> create(Rect frame);
    explicit TiWenTextView(Rect frame);

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color) { placeholderColor_ = color; }
    // Null until the first layout with a hint.
    const std::shared_ptr<Label>& placeHolderLabel() const { return placeHolderLabel_; }
    // Whether the hint can be seen now.
    bool showsPlaceholder() const;

    void setText(std::string text) override;
    void layoutSubviews() override;
    std::string typeName() const override { return "TiWenTextView"; }

private:
    void observe();
    void textChanged();

    std::string placeholder_;
    Color placeholderColor_ = Color::lightGray();
    std::shared_ptr<Label> placeHolderLabel_;
    ObserverToken textToken_;
};
