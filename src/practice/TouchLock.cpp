#include "practice/TouchLock.h"

#include "platform/UsingPlatform.h"

void TouchLock::lock(const std::shared_ptr<View>& view) {
    if (!view) return;
    view->setUserInteractionEnabled(false);
    // The same view locked again: its countdown starts over. A view locked before (a bar torn down with
    // its group) keeps its own countdown.
    if (isCounting() && view_.lock() == view) pending_->invalidate();
    view_ = view;
    std::weak_ptr<View> weak = view;
    pending_ = timers_.after(seconds_, [weak] {
        if (auto locked = weak.lock()) locked->setUserInteractionEnabled(true);
    });
}
