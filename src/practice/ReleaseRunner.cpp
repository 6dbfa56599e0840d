#include "practice/ReleaseRunner.h"

#include <utility>

#include "platform/foundation/ProcessObjects.h"

ReleaseRunner::ReleaseRunner() : runner_("releases") {}

ReleaseRunner& ReleaseRunner::shared() { return ProcessObjects::get<ReleaseRunner>(); }

void ReleaseRunner::post(std::shared_ptr<void> held) {
    // The job holds the only reference: it ends inside the job, on the runner's thread.
    runner_.post([held = std::move(held)]() mutable { held.reset(); });
}
