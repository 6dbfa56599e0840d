#pragma once
// The app's HTTP client. Exchanges run side by side on one worker thread (libcurl's multi interface), so
// replies arrive in any order. Each outcome is delivered on the run loop's main thread, on a later turn,
// never inside send(): `completed` for a reply with a status in 200-299, `failed` for everything else
// (bad URL, refused or dropped connection, time-out, any other status, a body past the request's cap).
// Exactly one of them runs, unless the client is destroyed or the run loop reset first; then neither
// runs, and both are released on the main thread. While an exchange is in flight it counts as the loop's
// external work.
// A request's `progress` hears the body's download on the main thread, report by report, before the outcome;
// it too is only ever held and released on the main thread. A request's `prepare` runs on the
// ResponsePreparer's thread, so a large reply does not hold up the other exchanges.
// When libcurl's multi interface itself fails (it cannot be made, a handle cannot be added, a perform or
// a poll reports an error), the exchanges it affects end with an HttpError (Kind::Other) as usual: the
// one being added, or every one under way; none is left waiting.

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpSender.h"

namespace platform {

class HttpClient : public HttpSender {
public:
    // The process-wide client, delivering on RunLoop::main().
    static HttpClient& shared();

    // libcurl's multi calls whose failure the client handles.
    enum class MultiCall { Init, AddHandle, Perform, Poll };
    // A failure a test makes the client meet: every `call` reports libcurl's multi error `code`
    // (a CURLMcode) instead of doing its work.
    struct MultiFailure {
        MultiCall call;
        int code;
    };

    explicit HttpClient(RunLoop& loop = RunLoop::main(), std::optional<MultiFailure> failure = std::nullopt);
    // Stops the worker; exchanges still in flight end without calling back.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request, Completed completed, Failed failed) override;

private:
    struct Worker;
    RunLoop& loop_;
    std::unique_ptr<Worker> worker_;
    // Results already queued on the loop check this before calling back.
    std::shared_ptr<int> alive_;
    // The requests' progress callbacks by exchange, main thread only; the worker holds it weakly.
    struct ProgressListeners;
    std::shared_ptr<ProgressListeners> progress_;
};

}  // namespace platform
