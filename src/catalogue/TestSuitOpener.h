#pragma once
// Starts a timed test for the tests tab and the category list: `create_test_suit` with the progress
// indicator on the tab bar controller's view, then the test screen pushed on the opener's stack with the
// reply's `data` and the chosen entry's name, the tab bar hidden. A refusal shows its error_msg, a
// transport failure "似乎已断开与互联网的连接", and a reply without a suite "暂无数据": none opens anything.
#include <memory>
#include "platform/UsingPlatform.h"

class TestSuitRequest;
namespace platform {
class ViewController;
}

class TestSuitOpener {
public:
    static constexpr const char* kNoData = "暂无数据";

    static void open(const TestSuitRequest& request, const std::shared_ptr<ViewController>& opener);
};
