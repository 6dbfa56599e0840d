#pragma once
// A row of segments with titles, one selected. A tap on another segment selects it and reports
// ValueChanged.
// Title attributes and background images are kept per state (Normal, Selected, Highlighted).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/TextAttributes.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace platform {

class SegmentedControl : public Control {
public:
    static constexpr int noSegment = -1;

    SegmentedControl() = default;
    explicit SegmentedControl(std::vector<std::string> items);

    int numberOfSegments() const { return static_cast<int>(titles_.size()); }
    // "" for an index out of range.
    std::string titleForSegment(int index) const;
    void setTitle(std::string title, int index);
    // Inserts at `index` (clamped to the end).
    void insertSegment(std::string title, int index);
    void removeAllSegments();

    // noSegment when none is selected. Setting in code reports nothing; an index out of range selects none.
    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);

    void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
    // Those set for `state`, filled from Normal's.
    TextAttributes titleTextAttributes(ControlState state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> backgroundImage(ControlState state) const;

    // The segments share the width equally.
    Rect segmentRect(int index) const;

    std::string typeName() const override { return "SegmentedControl"; }
    // The selected segment's title.
    std::string displayText() const override { return titleForSegment(selected_); }

protected:
    void tappedAt(Point point) override;

private:
    std::vector<std::string> titles_;
    int selected_ = noSegment;
    std::map<unsigned, TextAttributes> titleAttributes_;
    std::map<unsigned, std::shared_ptr<Image>> backgroundImages_;
};

}  // namespace platform
