#include "SampleObjectStore.h"

#include <string>

#include "SampleDatabase.h"
#include "platform/net/Base64.h"
#include "platform/net/ObjectStorageSignature.h"
#include "platform/UsingPlatform.h"

namespace {

// An object's bytes from its Base64 text.
constexpr const char* kObjectBytes = "(length(body) / 4 * 3 - (body LIKE '%=') - (body LIKE '%=='))";

std::size_t count(const std::optional<std::string>& text) { return text ? std::stoull(*text) : 0; }

}  // namespace

SampleObjectStore::SampleObjectStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

void SampleObjectStore::prepare() {
    std::lock_guard lock(mutex_);
    db_.execute("CREATE TABLE IF NOT EXISTS objects (bucket TEXT NOT NULL, key TEXT NOT NULL, "
                "content_type TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY (bucket, key))");
    stored_ = count(db_.queryValue(std::string("SELECT SUM") + kObjectBytes + " FROM objects"));
}

void SampleObjectStore::setQuota(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    quota_ = bytes;
}

SampleObjectStore::Admission SampleObjectStore::admit(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    if (uploads_ >= kMostUploadsAtOnce) return Admission::Busy;
    ++uploads_;
    if (bytes > quota_ || stored_ + admitted_ > quota_ - bytes) return Admission::OverQuota;
    admitted_ += bytes;
    return Admission::Admitted;
}

void SampleObjectStore::finish(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    admitted_ -= bytes;
    --uploads_;
}

std::size_t SampleObjectStore::storedBytes() const {
    std::lock_guard lock(mutex_);
    return stored_;
}

void SampleObjectStore::setAccessKey(std::string accessKeyId, std::string secret) {
    std::lock_guard lock(mutex_);
    accessKeyId_ = std::move(accessKeyId);
    secret_ = std::move(secret);
}

bool SampleObjectStore::authorizes(const std::string& authorization, const std::string& textToSign) const {
    std::lock_guard lock(mutex_);
    return ObjectStorageSignature::verify(authorization, accessKeyId_, secret_, textToSign);
}

void SampleObjectStore::put(const std::string& bucket, const std::string& key, const Object& object) {
    std::lock_guard lock(mutex_);
    stored_ -= count(db_.queryValue(
        std::string("SELECT ") + kObjectBytes + " FROM objects WHERE bucket = ? AND key = ?", {bucket, key}));
    db_.run("INSERT INTO objects (bucket, key, content_type, body) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(bucket, key) DO UPDATE SET content_type = excluded.content_type, body = excluded.body",
            {bucket, key, object.contentType, Base64::encode(object.body)});
    stored_ += object.body.size();
}

std::optional<SampleObjectStore::Object> SampleObjectStore::get(const std::string& bucket,
                                                                const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto rows = db_.query("SELECT content_type, body FROM objects WHERE bucket = ? AND key = ?", {bucket, key});
    if (rows.empty()) return std::nullopt;
    std::optional<std::string> body = Base64::decode(rows[0][1].value_or(""));
    if (!body) return std::nullopt;
    return Object{rows[0][0].value_or(""), std::move(*body)};
}
