#pragma once
// One object to store: where it goes, what it is and its bytes.

#include <string>

namespace platform {

struct ObjectStoragePutRequest {
    std::string bucketName;
    std::string objectKey;  // may hold "/" separators; sent percent-encoded
    std::string contentType;
    std::string body;  // raw bytes
};

}  // namespace platform
