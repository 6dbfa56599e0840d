#pragma once
// The editing side of an account form, the same on the forms before the tab bar and inside it: the
// form's scroll view, its fields in the account-form look, and editing ended by a tap on the page, by
// dragging the form and by the return key (which only closes the keyboard). The screen owns it.

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

class AccountFormFields : public TextFieldDelegate,
                          public ScrollViewDelegate,
                          public std::enable_shared_from_this<AccountFormFields> {
public:
    // The form's scroll view at `frame` in `page`, its content as large as itself; a tap on `page` ends
    // editing.
    static std::shared_ptr<AccountFormFields> make(const std::shared_ptr<View>& page, Rect frame);

    const std::shared_ptr<ScrollView>& scroll() const { return scroll_; }
    // A field placed in the form.
    std::shared_ptr<TextField> addField(Rect frame, const std::string& placeholderKey, KeyboardType keyboard,
                                        bool secure, int tag = 0);
    // Resigns the field that began editing last, when it still is.
    void endEditing();

    void textFieldDidBeginEditing(TextField& field) override;
    bool textFieldShouldReturn(TextField& field) override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;

private:
    AccountFormFields() = default;

    std::shared_ptr<ScrollView> scroll_;
    std::weak_ptr<TextField> lastField_;
};
