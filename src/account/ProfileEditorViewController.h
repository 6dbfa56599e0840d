#pragma once
// The common frame of the profile editors (nickname, password, phone): a white form of field rows under
// the navigation bar with one confirm button; a tap outside the fields or the button ends the editing,
// and the confirm first ends it, then runs submitAction. Saving goes through the shared user-record update.

#include <memory>
#include <optional>
#include <string>
#include <deque>
#include <vector>

#include "account/EditorFieldRow.h"
#include "core/ChildTwoViewController.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
}

class ProfileEditorViewController : public ChildTwoViewController {
public:
    static constexpr double kButtonHeight = 37;
    static constexpr double kButtonGap = 30;

    void viewDidLoad() override;
    virtual void submitAction() = 0;

    const std::deque<EditorFieldRow>& rows() const { return rows_; }

protected:
    // Where the rows and the button go (the view unless a screen says otherwise).
    virtual View& form();
    EditorFieldRow& addRow(double top, const std::string& caption, double captionWidth, const std::string& placeholder,
                           double underlineGap = 1);
    void addConfirmButton(const std::string& title, double top);
    std::string textOf(std::size_t row) const;
    // A failed check's banner; true when the form may be sent.
    bool passes(const std::optional<std::string>& failure);

private:
    // A deque: a row handed out by addRow stays where it is when later rows are added.
    std::deque<EditorFieldRow> rows_;
    std::shared_ptr<Button> confirm_;
};
