#pragma once
// The progress indicator: an indeterminate spinner in a dark box over a host view, covering the host so
// that it takes no touches meanwhile. One per host: showing again keeps the one there, hiding when none
// is there does nothing. A null host is ignored.

#include <memory>

#include "platform/ui/View.h"

namespace platform {

class ActivityIndicatorView;

class ProgressHUD : public View {
public:
    static std::shared_ptr<ProgressHUD> show(const std::shared_ptr<View>& host, bool animated = true);
    // Returns whether a HUD was there to hide.
    static bool hide(const std::shared_ptr<View>& host, bool animated = true);
    // The HUD over `host`, or null.
    static std::shared_ptr<ProgressHUD> forView(const std::shared_ptr<View>& host);

    ProgressHUD();
    ~ProgressHUD() override;

    const std::shared_ptr<View>& box() const { return box_; }
    const std::shared_ptr<ActivityIndicatorView>& spinner() const { return spinner_; }

    void layoutSubviews() override;
    std::string typeName() const override { return "ProgressHUD"; }

private:
    std::shared_ptr<View> box_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

}  // namespace platform
