#pragma once
// The app's progress indicator: the progress HUD over the host view (it covers the host, so the host
// takes no touches meanwhile).

#include "core/ProgressIndicator.h"

class HudIndicator : public ProgressIndicator {
public:
    void show(const std::shared_ptr<View>& host) override;
    void hide(const std::shared_ptr<View>& host) override;
};
