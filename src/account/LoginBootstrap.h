#pragma once
// The sign-in chain every sign-in road ends in: a first request whose reply carries the new user record
// (`data` -> `userinfo`), the exam structure of the record's city (`get_baseinfo`, updatetime ""), the
// user base information (`get_user_baseinfo`), then the road's own end. The loads are the start-up
// chain's (RecordLoads); a record with a blank city has no exam structure to load, as at start-up.
//
// The roads differ only in what they give the chain: the first request, the view that carries the
// progress indicator (shown from the first request to the last reply or a failure), how a failure is
// shown (a banner raised directly, an alert, a tab-bar banner), when the records are stored, and the end
// action. A failure stops the chain; start() begins again with the first request, resume() sends only
// the step that failed. The chain holds itself until its reply has been handled; its screen keeps it.
//
// Stored as they arrive, a failed road leaves the records it reached. Held to the end (the sign-in
// inside the app, over a guest's records), nothing is stored before the last reply; then the user
// record first, "oldlogin", the other two, and the end `endDelay` later with the indicator up till then.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ApiCall.h"
#include "platform/foundation/TimerGroup.h"
#include "platform/UsingPlatform.h"

namespace platform {
class View;
}

class LoginBootstrap : public std::enable_shared_from_this<LoginBootstrap> {
public:
    // The base information step's own words for a transport failure on most roads.
    static constexpr const char* kBaseInfoNoNetwork = "似乎已断与互联网的连接";

    enum class Step { None, Record, MainInfo, BaseUserInfo };
    enum class Commit { AsItArrives, AllAtEnd };

    struct Road {
        std::shared_ptr<View> hudView;
        std::function<void(const std::string& text)> showFailure;
        std::function<void()> finished;
        // The `updatetime` of the exam-structure request; left out when none.
        std::optional<std::string> mainInfoVersion = std::string();
        // Registration runs the chain in two halves: its account step ends with the exam structure,
        // its phone step goes from the record straight to the base information.
        bool loadsMainInfo = true;
        bool loadsBaseUserInfo = true;
        Commit commit = Commit::AsItArrives;
        // Seconds from the last reply to `finished`.
        double endDelay = 0;
        // What a transport failure of the base information shows (guest access words it as every step).
        std::string baseUserInfoNoNetwork = kBaseInfoNoNetwork;
    };

    static std::shared_ptr<LoginBootstrap> make(Road road);

    // From the first request; `first` must answer with `data` -> `userinfo`. The exam structure is that
    // of `city` when given (the city the first request set), else of the record's city.
    void start(ApiCall first, std::optional<Value> city = std::nullopt);
    // Sends again the step that failed; nothing when none did.
    void resume();
    // A tap on a form whose records are held: the records reached are those of the typed inputs only
    // while the same inputs are sent again, so the same first request resumes at the failed step and
    // any other starts over.
    void attempt(const std::string& function, const Value& params);

    bool isRunning() const { return running_; }
    Step failedStep() const { return failed_; }

private:
    explicit LoginBootstrap(Road road) : road_(std::move(road)) {}
    void run(Step step);
    void sendRecord();
    void loadMainInfo();
    void loadBaseUserInfo();
    void succeed();
    void commitHeld();
    void end();
    void fail(Step step, const std::string& text);
    bool holds() const { return road_.commit == Commit::AllAtEnd; }

    Road road_;
    std::optional<ApiCall> first_;
    std::optional<Value> city_;
    Step failed_ = Step::None;
    bool running_ = false;
    // Held to the end: the inputs of the attempt and the records it reached.
    std::string heldFunction_;
    Value heldParams_;
    std::optional<Value> heldRecord_;
    std::optional<Value> heldMainInfo_;
    std::optional<Value> heldBaseUserInfo_;
    TimerGroup timers_;  // the end after endDelay; it goes with the chain, as the chain goes with its screen
};
