#pragma once
// What the pull-to-refresh header and the load-more footer share: a strip inside a scroll view that
// follows its scrolling, a state with a text for each, a spinner while refreshing, and the action that a
// refresh runs. Build one with the subclass's create() and attach it with attachTo().

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewObserver.h"
#include "platform/ui/View.h"

namespace platform {

enum class RefreshState {
    Idle,        // at rest
    Pulling,     // pulled far enough that letting go refreshes (header only)
    Refreshing,  // the action has run and the screen has not yet ended it
    NoMoreData,  // nothing left to load (footer only)
};

class RefreshControl : public View, public ScrollViewObserver {
public:
    using Action = std::function<void()>;

    ~RefreshControl() override;

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    // Goes into the refreshing state and runs the action, at once. Does nothing while refreshing.
    virtual void beginRefreshing();
    // Back to idle after a refresh.
    virtual void endRefreshing();

    void setAction(Action action) { action_ = std::move(action); }

    // The text shown in each state.
    std::string title(RefreshState state) const;
    void setTitle(std::string title, RefreshState state);
    // The text's font: the system font of 14 points unless told.
    void setTitleFont(Font font);

    const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }

    // Places the control in `scrollView` and follows it from now on; a control moves from an earlier one.
    void attachTo(const std::shared_ptr<ScrollView>& scrollView);

    void layoutSubviews() override;

protected:
    RefreshControl(Action action, double height);
    // Builds the label and spinner; create() calls it once the control is owned.
    virtual void buildParts();
    void setState(RefreshState state);
    virtual void stateDidChange(RefreshState /*previous*/) {}
    // Called from attachTo once the control is a subview of `scrollView`.
    virtual void didAttach(ScrollView& scrollView) = 0;
    virtual void willDetach(ScrollView& /*scrollView*/) {}
    double height() const { return height_; }
    // Where the spinner (and the header's arrow) sit: left of the text, centred on the strip.
    Point indicatorCentre() const;

private:
    void showState();

    Action action_;
    double height_;
    RefreshState state_ = RefreshState::Idle;
    std::map<RefreshState, std::string> titles_;
    std::shared_ptr<Label> stateLabel_;
    std::shared_ptr<ActivityIndicatorView> activityIndicator_;
    std::weak_ptr<ScrollView> scrollView_;
};

}  // namespace platform
