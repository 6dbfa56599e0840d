#pragma once
// The placeholder list screens lay over their content when there is nothing to show: an empty state
// (a picture and a message) or a no-network state (picture, message, "点击重试", and the whole view a
// retry button whose tap asks the delegate to load again and hides the view). Starts hidden.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class ReLoadDelegate;

class LoadView : public View {
public:
    static constexpr double kPictureSide = 60;
    static constexpr double kLineHeight = 24;

    explicit LoadView(Rect frame = Rect());
    ~LoadView() override;

    std::shared_ptr<ReLoadDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ReLoadDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ImageView>& showImageView() const { return showImageView_; }
    const std::shared_ptr<Label>& showMessage() const { return showMessage_; }
    const std::shared_ptr<Label>& promptMessage() const { return promptMessage_; }
    const std::shared_ptr<Button>& reloadBtn() const { return reloadBtn_; }

    // The no-network state, with the common information's `wuxinhao` picture.
    void notNetWork();
    // The empty state: the caller's message and picture (a bundle name or a URL; blank for none).
    void notDataSourceMsg(const std::string& message, const Value& imageName);
    void showNotifyWithMessage(const std::string& message, const Value& imageName, bool notNetWork);
    void show();
    void hidden();
    // The retry button's action.
    void loadData();

    void layoutSubviews() override;
    std::string typeName() const override { return "LoadView"; }

private:
    void loadView();
    void removeViews();

    std::weak_ptr<ReLoadDelegate> delegate_;
    std::shared_ptr<ImageView> showImageView_;
    std::shared_ptr<Label> showMessage_;
    std::shared_ptr<Label> promptMessage_;
    std::shared_ptr<Button> reloadBtn_;
};
