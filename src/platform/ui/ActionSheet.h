#pragma once
// A sheet of buttons rising from the bottom of the window, with an optional title. Indexes: the
// destructive button first (when given), then the other buttons in order, the cancel button last.
// The answer goes to the delegate (held weakly) and to on_click.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ChoiceView.h"

namespace platform {

class ActionSheetDelegate;

class ActionSheet : public ChoiceView {
public:
    ActionSheet(std::string title, const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                const std::vector<std::string>& otherButtonTitles);
    ~ActionSheet() override;

    int destructiveButtonIndex() const { return destructiveIndex_; }  // -1 when there is none

    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    std::function<void(int buttonIndex)> on_click;

    // Over the window of `view` (the key window when it is in none).
    void showInView(const std::shared_ptr<View>& view);

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();
    static std::shared_ptr<ActionSheet> topSheet();

    void layoutSubviews() override;
    std::string typeName() const override { return "ActionSheet"; }

protected:
    void report(int index) override;

private:
    int destructiveIndex_ = -1;
    std::weak_ptr<ActionSheetDelegate> delegate_;
};

}  // namespace platform
