#include "SampleStorageRoutes.h"

#include <httplib.h>

#include <cstddef>
#include <regex>
#include <string>

#include "SampleObjectStore.h"
#include "SampleRefusedBody.h"
#include "platform/net/ObjectStorageClient.h"
#include "platform/UsingPlatform.h"

namespace {

// An upload's largest object: the app uploads photos, far smaller.
constexpr std::size_t kMostObjectBytes = std::size_t{16} * 1024 * 1024;

// Bucket names start with a letter, so a numeric host such as 127.0.0.1 never names one.
const char* const kBucketPattern = "[a-z][a-z0-9-]{2,62}";

void refuse(httplib::Response& response, int status, const std::string& code) {
    response.status = status;
    response.set_content("<Error><Code>" + code + "</Code></Error>", "application/xml");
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

private:
    SampleObjectStore& objects_;
    std::size_t bytes_;
};

}  // namespace

void SampleStorageRoutes::install(httplib::Server& server, SampleObjectStore& objects) {
    server.Put(std::string("/(") + kBucketPattern + ")/(.+)", [&objects](const httplib::Request& request,
                                                                         httplib::Response& response,
                                                                         const httplib::ContentReader& content) {
        ObjectStoragePutRequest put{request.matches[1], request.matches[2], request.get_header_value("Content-Type"),
                                    ""};
        // Signature and length come from the headers: a refused upload is never read whole.
        const std::string text = ObjectStorageClient::textToSign(put, request.get_header_value("Date"));
        const auto length = SampleRefusedBody::declaredLength(request);
        if (!objects.authorizes(request.get_header_value("Authorization"), text)) {
            refuse(response, 403, "SignatureDoesNotMatch");
        } else if (!length) {
            refuse(response, 411, "MissingContentLength");
        } else if (*length > kMostObjectBytes) {
            refuse(response, 400, "EntityTooLarge");
        } else if (const auto admission = objects.admit(*length); admission == SampleObjectStore::Admission::Busy) {
            // Left unread: reading past it would hold a worker as long as its sender likes.
            refuse(response, 503, "SlowDown");
            response.set_header("Connection", "close");
            return;
        } else if (admission == SampleObjectStore::Admission::OverQuota) {
            const UploadUnderWay readPast(objects, 0);
            refuse(response, 403, "QuotaExceeded");
            SampleRefusedBody::settle(request, content, response);
            return;
        } else {
            const UploadUnderWay underWay(objects, *length);
            std::string body;
            body.reserve(*length);
            const bool whole = content([&body, &length](const char* data, std::size_t size) {
                if (size > *length - body.size()) return false;
                body.append(data, size);
                return true;
            });
            if (!whole) return refuse(response, 400, "IncompleteBody");
            objects.put(put.bucketName, put.objectKey, {put.contentType, std::move(body)});
            response.status = 200;
            return;
        }
        SampleRefusedBody::settle(request, content, response);
    });
    server.Get("/(.+)", [&objects](const httplib::Request& request, httplib::Response& response) {
        std::string bucket = bucketOfHost(request.get_header_value("Host"));
        std::string key = request.matches[1];
        if (bucket.empty()) {
            const std::size_t slash = key.find('/');
            if (slash == std::string::npos) return refuse(response, 404, "NoSuchKey");
            bucket = key.substr(0, slash);
            key = key.substr(slash + 1);
        }
        const auto object = objects.get(bucket, key);
        if (!object) return refuse(response, 404, "NoSuchKey");
        response.set_content(object->body, object->contentType);
    });
}
