#include "practice/TouchLock.h"

#include "platform/foundation/RunLoop.h"
#include "platform/UsingPlatform.h"

void TouchLock::lock(const std::shared_ptr<View>& view) {
    if (!view) return;
    view->setUserInteractionEnabled(false);
    RunLoop& loop = RunLoop::main();
    if (isCounting() && view_.lock() == view) {
        pending_->setFireDate(loop.now() + seconds_);
        return;
    }
    // A view locked before (a bar torn down with its group) keeps its own countdown.
    view_ = view;
    std::weak_ptr<View> weak = view;
    pending_ = loop.after(seconds_, [weak] {
        if (auto locked = weak.lock()) locked->setUserInteractionEnabled(true);
    });
}
