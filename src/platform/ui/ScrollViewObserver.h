#pragma once
// Controls that live inside a scroll view (pull to refresh, load more) follow its scrolling without
// taking the delegate, which belongs to the screen. The scroll view holds observers weakly and tells
// them before it tells its delegate.

namespace platform {

class ScrollView;

class ScrollViewObserver {
public:
    virtual ~ScrollViewObserver() = default;

    virtual void scrollViewDidChangeContentOffset(ScrollView&) {}
    virtual void scrollViewDidChangeContentSize(ScrollView&) {}
    virtual void scrollViewDidChangeFrame(ScrollView&) {}
    // The finger lifted; the scroll view has not yet settled, so an observer may still change the insets
    // it settles against.
    virtual void scrollViewDidEndDragging(ScrollView&) {}
};

}  // namespace platform
