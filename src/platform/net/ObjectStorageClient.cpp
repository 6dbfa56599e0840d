/*
 * Uploads objects with signed HTTP PUT requests that run one by one on the client's own runner.
 * putObject() copies everything a request needs into a Job and posts it; run() validates the job,
 * then loops over attempts, signing afresh with a new Date and sending through
 * ObjectStorageTransfer, until it succeeds, hits a failure that will not be retried, or runs out
 * of attempts or time. The job holds only a weak reference to the runner, and it checks that
 * reference to learn that the client is going away, both between attempts and during a transfer.
 * Each task finishes exactly once through ObjectStorageTask::finish, with an error or nothing, the
 * last HTTP status and the number of attempts sent.
 */
#include "platform/net/ObjectStorageClient.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/foundation/TaskRunner.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/ObjectStorageTransfer.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Gives the Date header's value, and the same string goes into the signed text, so the two always
// agree.
std::string httpDate() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return buffer;
}

ObjectStorageError clientError(int code, std::string message) {
    return ObjectStorageError{ObjectStorageError::kClientDomain, code, std::move(message)};
}

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The runner is held weakly so that a queued job does not keep the client's runner alive.
struct Job {
    std::string endpoint;
    std::shared_ptr<ObjectStorageCredentialProvider> credentialProvider;
    ObjectStorageConfiguration configuration;
    std::weak_ptr<TaskRunner> runner;
    ObjectStoragePutRequest request;
};

// The client has gone away when its runner has (or is stopping).
bool cancelled(const std::weak_ptr<TaskRunner>& weakRunner) {
    auto runner = weakRunner.lock();
    return !runner || runner->stopping();
}

bool pause(const std::weak_ptr<TaskRunner>& weakRunner, double seconds) {
    auto runner = weakRunner.lock();
    return runner && runner->pause(seconds);
}

ObjectStorageError cancelledError() { return clientError(ObjectStorageError::Cancelled, "the client went away"); }

// Runs on the client's runner: signs and sends the request, retrying transient failures, then finishes the task.
void run(const Job& job, ObjectStorageTask& task) {
    const auto& request = job.request;
    // Checks that fail here end the task with 0 status and 0 attempts, before anything is signed.
    if (!startsWith(job.endpoint, "http://") && !startsWith(job.endpoint, "https://")) {
        task.finish(clientError(ObjectStorageError::InvalidArgument, "no http(s) endpoint is set"), 0, 0);
        return;
    }
    if (request.bucketName.empty() || request.objectKey.empty()) {
        task.finish(clientError(ObjectStorageError::InvalidArgument, "a bucket and an object key are needed"), 0, 0);
        return;
    }
    if (!job.credentialProvider) {
        task.finish(clientError(ObjectStorageError::SigningFailed, "no credential provider is set"), 0, 0);
        return;
    }
    const std::string url =
        job.endpoint + "/" + request.bucketName + "/" + ObjectStorageClient::encodeKey(request.objectKey);
    const auto start = SteadyClock::now();
    const double resourceLimit = job.configuration.timeoutIntervalForResource;
    // For example, a maxRetryCount of 2 gives 3 attempts; a negative count gives 1.
    const int maxAttempts = 1 + std::max(0, job.configuration.maxRetryCount);
    std::optional<ObjectStorageError> lastError;
    int lastStatus = 0;
    int attempts = 0;
    while (attempts < maxAttempts) {
        // Waits only between attempts; a failed pause means the runner has gone or is stopping.
        if (attempts > 0 && !pause(job.runner, job.configuration.retryInterval)) {
            lastError = cancelledError();
            break;
        }
        if (cancelled(job.runner)) {
            lastError = cancelledError();
            break;
        }
        // The resource limit counts from the first attempt and includes the pauses. With a limit
        // of 60 and 45 seconds gone, 15 are left, and the request's own time-out is cut to fit
        // within them.
        const double left = resourceLimit - secondsSince(start);
        if (left <= 0) {
            lastError = clientError(ObjectStorageError::TimedOut, "the transfer ran out of time");
            break;
        }
        const std::string date = httpDate();
        ObjectStorageError signingError;
        // Signing happens for each attempt because the date changes; a signing failure ends the
        // loop without a retry.
        auto authorization = job.credentialProvider->sign(ObjectStorageClient::textToSign(request, date), signingError);
        if (!authorization) {
            lastError = signingError;
            break;
        }
        // Counts only the requests actually sent, so a signing failure before the first one
        // reports 0 attempts.
        ++attempts;
        std::vector<std::string> headers = {"Date: " + date, "Content-Type: " + request.contentType,
                                            "Authorization: " + *authorization};
        const double limit = std::min(job.configuration.timeoutIntervalForRequest, left);
        // The transfer polls this predicate so that it stops early once the client is being
        // destroyed.
        auto result = ObjectStorageTransfer::put(url, headers, request.body, limit,
                                                 [runner = job.runner] { return cancelled(runner); });
        using Outcome = ObjectStorageTransfer::Outcome;
        if (result.outcome == Outcome::Answered) {
            lastStatus = result.statusCode;
            if (result.statusCode >= 200 && result.statusCode < 300) {
                task.finish(std::nullopt, lastStatus, attempts);
                return;
            }
            lastError = ObjectStorageError{ObjectStorageError::kServerDomain, result.statusCode, result.body};
            // Any non-2xx status below 500 is final, while a 5xx falls through to another attempt.
            if (result.statusCode < 500) break;  // refused: signature, permission or request
            continue;
        }
        if (result.outcome == Outcome::Cancelled) {
            lastError = cancelledError();
            break;
        }
        if (result.outcome == Outcome::TimedOut) {
            lastError = clientError(ObjectStorageError::TimedOut, result.message);
            continue;
        }
        lastError = clientError(ObjectStorageError::NetworkFailure, result.message);
        // Other network failures are retried, but an Unrecoverable one is not.
        if (result.outcome == Outcome::Unrecoverable) break;
    }
    // The status is the last one answered, or 0 when no attempt got an answer.
    task.finish(lastError, lastStatus, attempts);
}

}  // namespace

ObjectStorageClient::ObjectStorageClient(std::string endpoint,
                                         std::shared_ptr<ObjectStorageCredentialProvider> credentialProvider,
                                         ObjectStorageConfiguration configuration)
    : endpoint_(std::move(endpoint)), credentialProvider_(std::move(credentialProvider)), configuration_(configuration),
      runner_(std::make_shared<TaskRunner>("object-storage")) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

ObjectStorageClient::~ObjectStorageClient() { runner_->stop(); }

std::shared_ptr<ObjectStorageTask> ObjectStorageClient::putObject(ObjectStoragePutRequest request) {
    auto task = std::make_shared<ObjectStorageTask>(runner_);
    // The job holds copies of what it reads, so it never reaches back into a destroyed client.
    auto job = std::make_shared<Job>(Job{endpoint_, credentialProvider_, configuration_, runner_, std::move(request)});
    // Besides the job, the runner receives two ways to end the task without it: a NetworkFailure
    // carrying the reported message, or Cancelled. Both report 0 status and 0 attempts.
    runner_->post([job, task] { run(*job, *task); },
                  [task](const std::string& what) {
                      task->finish(clientError(ObjectStorageError::NetworkFailure, "the upload failed: " + what), 0, 0);
                  },
                  [task] { task->finish(cancelledError(), 0, 0); });
    return task;
}

std::string ObjectStorageClient::textToSign(const ObjectStoragePutRequest& request, const std::string& date) {
    // The lines are the verb, an empty line, the content type, the date, and the resource. The
    // resource uses the raw key, not the encoded one, so "a b" in bucket "x" signs "/x/a b".
    return "PUT\n\n" + request.contentType + "\n" + date + "\n/" + request.bucketName + "/" + request.objectKey;
}

std::string ObjectStorageClient::encodeKey(const std::string& key) {
    std::string encoded;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = key.find('/', start);
        // When no slash is left, substr clamps the huge count to the end of the key. For example,
        // "a b/c" becomes "a%20b/c", and "a//b" keeps both slashes around an empty segment.
        encoded += FormEncoding::percentEncode(std::string_view(key).substr(start, slash - start));
        if (slash == std::string::npos) return encoded;
        encoded += '/';
        start = slash + 1;
    }
}

}  // namespace platform
