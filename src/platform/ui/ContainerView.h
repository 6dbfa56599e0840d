#pragma once
// The plain view of a container screen (navigation or tab bar controller): it lets its controller lay
// out the children whenever it is laid out itself.

#include <functional>

#include "platform/ui/View.h"

namespace platform {

class ContainerView : public View {
public:
    using View::View;
    std::function<void()> on_layout;
    void layoutSubviews() override {
        if (on_layout) on_layout();
    }
};

}  // namespace platform
