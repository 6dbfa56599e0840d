#pragma once
// The key-point panel: the point's name, how many of its questions the user practised, how many wrong
// ones are still to consolidate, and its exam frequency as stars (at most kMaxStars, what the panel
// holds). showPointWithID fetches `get_point_info` and shows the panel in the shared popup.
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ViewController;
}

class PointView : public View {
public:
    static constexpr int kMaxStars = 9;
    static constexpr double kWidth = 280;

    PointView();

    const Value& dataSource() const { return dataSource_; }
    // Builds the panel from the reply's `data` and sizes it; call once per panel.
    void setDataSource(const Value& data);

    // The id travels as its own text. Banners of a refusal go through the screen's tab bar.
    static void showPointWithID(const std::string& pointId, const std::shared_ptr<ViewController>& screen);

    std::string typeName() const override { return "PointView"; }

private:
    Value dataSource_;
};
