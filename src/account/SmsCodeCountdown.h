#pragma once
// The state of an SMS code button: ready ("获取验证码"), waiting 60 seconds with its count shown
// ("请等待(60)" ... "请等待(1)", no touches), then ready again ("重新获取"). The button's screen asks
// beginRequest() on a tap, sends the code request itself, and reports the outcome; an accepted request
// starts the countdown, which ticks once a second on a timer of its own.
//
// One request and one countdown per button: taps while a request is under way or the countdown runs are
// refused. While the screen is hidden the countdown pauses; shown again, it goes on from the remaining
// count, so a covered screen never comes back with a dead button. The timer ends with the object.

#include <functional>
#include <memory>
#include <string>
#include "platform/UsingPlatform.h"

namespace platform {
class RunLoop;
}

class SmsCodeCountdown {
public:
    static constexpr int kSeconds = 60;
    static constexpr double kTickInterval = 1.0;
    static constexpr const char* kReadyTitle = "获取验证码";
    static constexpr const char* kReadyAgainTitle = "重新获取";

    enum class State { Ready, Waiting, ReadyAgain };

    explicit SmsCodeCountdown(RunLoop& loop);  // a test's own loop
    SmsCodeCountdown();                        // on the main run loop
    ~SmsCodeCountdown();
    SmsCodeCountdown(const SmsCodeCountdown&) = delete;
    SmsCodeCountdown& operator=(const SmsCodeCountdown&) = delete;

    // Called after every change of the title or of whether the button takes touches.
    void setOnChange(std::function<void()> onChange);

    // A tap on the button: true when a code may be requested now, and the request is then under way.
    bool beginRequest();
    // The request was accepted: the countdown starts at 60 (ticking once the screen is shown).
    void requestAccepted();
    // The request was refused or failed: the button stays as it was, ready for another tap.
    void requestFailed();

    // The screen disappeared / appeared again.
    void pause();
    void resume();
    // Ends a running countdown at once (the button is ready again).
    void stop();

    State state() const;
    bool isRequesting() const;
    // Seconds left while waiting; 0 otherwise.
    int remaining() const;
    std::string title() const;
    bool isEnabled() const { return state() != State::Waiting; }

private:
    struct Core;  // shared with the timer's action, which holds it weakly
    std::shared_ptr<Core> core_;
};
