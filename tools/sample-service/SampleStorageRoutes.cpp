#include "SampleStorageRoutes.h"

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "SampleEarlyReply.h"
#include "SampleObjectStore.h"
#include "SampleRefusedBody.h"
#include "SampleUploadSpool.h"
#include "platform/net/ObjectStorageClient.h"
#include "platform/UsingPlatform.h"

namespace {

// Bucket names start with a letter, so a numeric host such as 127.0.0.1 never names one.
const char* const kBucketPattern = "[a-z][a-z0-9-]{2,62}";

// Refused from the head: the body is left unread and the connection closed after the refusal.
void refuse(httplib::Response& response, int status, const std::string& code) {
    SampleEarlyReply::storageError(status, code).fill(response);
    SampleRefusedBody::leave(response);
}

// The bucket named by the host's first label ("corvastel.localhost:8080"), or "" for a plain host.
std::string bucketOfHost(const std::string& host) {
    const std::string name = host.substr(0, host.rfind(':'));
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return {};
    const std::string label = name.substr(0, dot);
    return std::regex_match(label, std::regex(kBucketPattern)) ? label : std::string();
}

// An admitted upload, finished however its reading ends.
class UploadUnderWay {
public:
    UploadUnderWay(SampleObjectStore& objects, std::size_t bytes) : objects_(objects), bytes_(bytes) {}
    ~UploadUnderWay() { objects_.finish(bytes_); }
    UploadUnderWay(const UploadUnderWay&) = delete;
    UploadUnderWay& operator=(const UploadUnderWay&) = delete;

    // Stores the upload, its admitted bytes handed back as it is counted stored.
    void store(const ObjectStoragePutRequest& put, SampleUploadSpool& spool) {
        objects_.put(
            put.bucketName, put.objectKey, put.contentType, spool.size(),
            [&spool](char* into, std::size_t size) { return spool.read(into, size); }, bytes_);
        bytes_ = 0;
    }

private:
    SampleObjectStore& objects_;
    std::size_t bytes_;
};

// A signed upload: decided from its head, then its body spooled as it comes and stored.
void receiveUpload(SampleObjectStore& objects, const httplib::Request& request, httplib::Response& response,
                   const httplib::ContentReader& content) {
    const ObjectStoragePutRequest put{request.matches[1], request.matches[2], request.get_header_value("Content-Type"),
                                      ""};
    // Signature and length come from the headers: a refused upload is never read.
    const std::string text = ObjectStorageClient::textToSign(put, request.get_header_value("Date"));
    const auto length = SampleRefusedBody::declaredLength(request);
    if (!objects.authorizes(request.get_header_value("Authorization"), text))
        return refuse(response, 403, "SignatureDoesNotMatch");
    if (!length) return refuse(response, 411, "MissingContentLength");
    if (*length > SampleStorageRoutes::kMostObjectBytes) return refuse(response, 413, "EntityTooLarge");
    const auto admission = objects.admit(*length);
    if (admission == SampleObjectStore::Admission::Busy) return refuse(response, 503, "SlowDown");
    if (admission == SampleObjectStore::Admission::OverQuota) return refuse(response, 403, "QuotaExceeded");

    UploadUnderWay underWay(objects, *length);
    SampleUploadSpool spool;
    bool spooled = true;
    const bool whole = content([&spool, &spooled, &length](const char* data, std::size_t size) {
        if (size > *length - spool.size()) return false;
        spooled = spool.append(data, size);
        return spooled;
    });
    if (!spooled) return refuse(response, 500, "InternalError");
    // The body stopped coming, or did not all come in the upload's time.
    if (!whole || spool.size() != *length) return refuse(response, 400, "RequestTimeout");
    underWay.store(put, spool);
    response.status = 200;
}

// A stored object, by its path or by the bucket its host names.
void sendObject(SampleObjectStore& objects, const httplib::Request& request, httplib::Response& response) {
    std::string bucket = bucketOfHost(request.get_header_value("Host"));
    std::string key = request.matches[1];
    if (bucket.empty()) {
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos) return refuse(response, 404, "NoSuchKey");
        bucket = key.substr(0, slash);
        key = key.substr(slash + 1);
    }
    const auto object = objects.find(bucket, key);
    if (!object) return refuse(response, 404, "NoSuchKey");
    // Sent a piece at a time, each read from the database as it goes out.
    auto piece = std::make_shared<std::vector<char>>(std::min(object->size, SampleObjectRows::kPiece));
    response.set_content_provider(
        object->size, object->contentType,
        [&objects, piece, id = object->id](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::size_t size = std::min(length, piece->size());
            return objects.read(id, offset, piece->data(), size) && sink.write(piece->data(), size);
        });
}

}  // namespace

void SampleStorageRoutes::install(httplib::Server& server, SampleObjectStore& objects) {
    server.Put(
        std::string("/(") + kBucketPattern + ")/(.+)",
        [&objects](const httplib::Request& request, httplib::Response& response,
                   const httplib::ContentReader& content) { receiveUpload(objects, request, response, content); });
    server.Get("/(.+)", [&objects](const httplib::Request& request, httplib::Response& response) {
        sendObject(objects, request, response);
    });
}
