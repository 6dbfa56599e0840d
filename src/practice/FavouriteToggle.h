#pragma once
// The favourite of a question, toggled from its table's footer or from the practice screen's star: one
// request per question at a time (both controls ignore taps while it runs), and a success sets the state
// that was asked for in the shared lookup, so two quick taps can never leave screen and service apart.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class QuestionLookups;
namespace platform {
class ViewController;
}

class FavouriteToggle {
public:
    static constexpr const char* kAdded = "收藏成功";
    static constexpr const char* kRemoved = "取消收藏成功";

    bool isBusy(const Value& qid) const;
    // Asks for the opposite of the state in `lookups`, which a success sets; nothing while a request for
    // the question runs. `changed` runs after every outcome (success or not), so the screen redraws the
    // controls.
    void toggle(const std::shared_ptr<QuestionLookups>& lookups, const Value& qid,
                const std::shared_ptr<ViewController>& screen, const std::function<void()>& changed);

private:
    std::shared_ptr<std::set<std::string>> busy_ = std::make_shared<std::set<std::string>>();
};
