#pragma once
// Client of the object-storage service: stores objects with HTTP PUT at
// <endpoint>/<bucket>/<percent-encoded key>, signed through the app's credential provider.
// Each request runs on the client's own runner ("object-storage"), one at a time; transient failures
// (network, time-out, 5xx) are retried up to the configured count within the transfer's time-out, a 4xx
// answer, a signing failure or a transfer libcurl could not set up is not.
// Destroying the client cancels what it has not finished: the transfer under way stops early, and every
// task not finished ends with a Cancelled error; their continuations still run (one the runner had not
// begun on the thread that destroyed the client).

#include <memory>
#include <string>

#include "platform/net/ObjectStorageConfiguration.h"
#include "platform/net/ObjectStorageCredentialProvider.h"
#include "platform/net/ObjectStoragePutRequest.h"
#include "platform/net/ObjectStorageTask.h"

namespace platform {

class TaskRunner;

class ObjectStorageClient {
public:
    ObjectStorageClient(std::string endpoint, std::shared_ptr<ObjectStorageCredentialProvider> credentialProvider,
                        ObjectStorageConfiguration configuration = {});
    ~ObjectStorageClient();
    ObjectStorageClient(const ObjectStorageClient&) = delete;
    ObjectStorageClient& operator=(const ObjectStorageClient&) = delete;

    std::shared_ptr<ObjectStorageTask> putObject(ObjectStoragePutRequest request);

    // The text the signer receives for a request sent with this Date header.
    static std::string textToSign(const ObjectStoragePutRequest& request, const std::string& date);
    // The key with every byte outside the unreserved characters and "/" percent-encoded.
    static std::string encodeKey(const std::string& key);

private:
    std::string endpoint_;
    std::shared_ptr<ObjectStorageCredentialProvider> credentialProvider_;
    ObjectStorageConfiguration configuration_;
    std::shared_ptr<TaskRunner> runner_;
};

}  // namespace platform
