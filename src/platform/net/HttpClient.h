#pragma once
// The app's HTTP client. Exchanges run side by side in one libcurl multi loop on the client's runner
// ("http"), so replies arrive in any order. Each outcome reaches the main thread through ReplyDelivery:
// on the runner the request's prepareOn names, else on the replies' queue, a reply goes through the
// request's `prepare` step; then the outcome runs on the client's run loop, on a later turn, never inside
// send(): `completed` for a reply with a status in 200-299, `failed` for everything else (bad URL, refused
// or dropped connection, time-out, any other status, a body past the request's cap, a prepare step that
// threw, a prepare runner that had ended). Exactly one of them runs, unless the client is destroyed or the
// run loop reset first; then neither runs, and both are released on the main thread. From send() until
// its outcome is queued, an exchange counts as the loop's external work. Once the client's runner has
// ended (TaskRunner::stopAll, as the process ends), a request fails as it is sent.
// A request's `progress` hears the body's download on the main thread, report by report, before the
// outcome; it too is only ever held and released on the main thread.
// When libcurl fails the exchanges end with an HttpError (Kind::Other) that names the call: the multi
// handle cannot be made (every request then fails as it is sent), a handle cannot be added or set up (an
// option refused, no room for a header line: that exchange), a perform or a poll reports an error (every
// exchange under way; the loop rests a little and goes on). None is left waiting: when libcurl cannot
// wake the loop (curl_multi_wakeup fails, tried once as the client starts and on every request), the
// loop sleeps at most 50 ms at a time from then on instead of until it is woken.

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpSender.h"

namespace platform {

class HttpClient : public HttpSender {
public:
    // The process-wide client, delivering on RunLoop::main().
    static HttpClient& shared();

    explicit HttpClient(RunLoop& loop = RunLoop::main());
    // Stops the loop and waits for the outcomes it handed over to be queued; exchanges still in flight end
    // without calling back.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread.
    void send(HttpRequest request, Completed completed, Failed failed) override;

private:
    struct Worker;
    RunLoop& loop_;
    std::unique_ptr<Worker> worker_;
    // Outcomes already handed over check this before calling back.
    std::shared_ptr<int> alive_;
    // The requests' progress callbacks by exchange, main thread only; the loop holds it weakly.
    struct ProgressListeners;
    std::shared_ptr<ProgressListeners> progress_;
};

}  // namespace platform
