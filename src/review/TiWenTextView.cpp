/*
 * Keeps a hint label in step with the text. Layout creates the label lazily and refreshes its text
 * and size, while text changes only switch its alpha between 0 and 1. Build the view with create
 * rather than the bare constructor, because observe needs the view to be owned by a shared_ptr
 * already for its weak self.
 */
#include "review/TiWenTextView.h"

#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<TiWenTextView> TiWenTextView::create(Rect frame) {
    auto view = std::make_shared<TiWenTextView>(frame);
    view->observe();
    return view;
}

TiWenTextView::TiWenTextView(Rect frame) : TextView(frame) {}

void TiWenTextView::observe() {
    // The weak pointer keeps the notification block from holding the view alive; the token is kept
    // in textToken_ with the view.
    std::weak_ptr<TiWenTextView> weak = self<TiWenTextView>();
    textToken_ = NotificationCenter::defaultCenter().addObserver(TextView::textDidChangeNotification,
                                                                 [weak](const Notification&) {
                                                                     // Every text view's change runs textChanged here,
                                                                     // but it reads only this view's own text.
                                                                     if (auto self = weak.lock()) self->textChanged();
                                                                 });
}

void TiWenTextView::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    setNeedsLayout();
}

// A hidden, fully transparent or text-less label counts as not shown. Before the first layout with
// a hint there is no label, so this is false.
bool TiWenTextView::showsPlaceholder() const {
    return placeHolderLabel_ && !placeHolderLabel_->isHidden() && placeHolderLabel_->alpha() > 0 &&
           !placeHolderLabel_->text().empty();
}

void TiWenTextView::setText(std::string text) {
    TextView::setText(std::move(text));
    // Calls textChanged directly, so text set in code updates the hint as typing does.
    textChanged();
}

void TiWenTextView::textChanged() {
    // With no hint or before the label exists there is nothing to switch; layoutSubviews sets the
    // alpha itself later.
    if (placeholder_.empty() || !placeHolderLabel_) return;
    placeHolderLabel_->setAlpha(text().empty() ? 1 : 0);
}

void TiWenTextView::layoutSubviews() {
    TextView::layoutSubviews();
    if (placeholder_.empty()) return;
    if (!placeHolderLabel_) {
        // Inset 8 points on each side. Height 0 here; sizeToFit below grows it to fit the hint's
        // wrapped lines.
        placeHolderLabel_ = std::make_shared<Label>(Rect(8, 8, bounds().width() - 16, 0));
        placeHolderLabel_->setLineBreakMode(LineBreakMode::CharWrap);
        placeHolderLabel_->setNumberOfLines(0);
        placeHolderLabel_->setFont(font());
        placeHolderLabel_->setBackgroundColor(Color::clear());
        placeHolderLabel_->setTextColor(placeholderColor_);
        // Starts invisible; the check at the end of layout shows it only when the text is empty.
        placeHolderLabel_->setAlpha(0);
        placeHolderLabel_->setTag(kPlaceholderTag);
        addSubview(placeHolderLabel_);
    }
    placeHolderLabel_->setText(placeholder_);
    placeHolderLabel_->sizeToFit();
    // Kept behind the text so that typed text draws over it.
    sendSubviewToBack(placeHolderLabel_);
    if (text().empty()) placeHolderLabel_->setAlpha(1);
}
