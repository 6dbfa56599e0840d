#pragma once
// The intro page of a question group in a timed test: the group's title and, below it, its description
// in grey, both with line spacing 7.
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Value;
}

class TestIntroView : public View {
public:
    static std::shared_ptr<TestIntroView> create(Rect frame, const Value& title, const Value& detail);
    explicit TestIntroView(Rect frame) : View(frame) {}
    std::string typeName() const override { return "TestIntroView"; }
};
