#pragma once
// Retry and time-out settings of an object-storage client.

namespace platform {

struct ObjectStorageConfiguration {
    // Further attempts after the first one fails with a transient failure (network, time-out, 5xx).
    int maxRetryCount = 3;
    // Limit of one attempt, connecting included, in seconds.
    double timeoutIntervalForRequest = 15;
    // Limit of the whole transfer, every attempt and wait included, in seconds.
    double timeoutIntervalForResource = 60;
    // Pause between two attempts, in seconds.
    double retryInterval = 0.5;
};

}  // namespace platform
