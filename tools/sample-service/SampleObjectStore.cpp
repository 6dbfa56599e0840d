/*
 * Wraps SampleObjectRows with the shared lock and keeps three things in memory: the stored byte
 * count, the places and bytes held by uploads under way, and the access key. An upload calls
 * admit, then put with its admitted bytes, then finish. stored_ is counted from the table once in
 * prepare and kept current by put.
 */
#include "SampleObjectStore.h"

#include <string>

#include "SampleDatabase.h"
#include "SampleObjectMigration.h"
#include "platform/net/ObjectStorageSignature.h"
#include "platform/UsingPlatform.h"

SampleObjectStore::SampleObjectStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

void SampleObjectStore::prepare() {
    std::lock_guard lock(mutex_);
    // The migration runs first, since it looks for the older objects table. create then adds the
    // table on a fresh database.
    SampleObjectMigration::fromBase64(db_);
    SampleObjectRows::create(db_);
    stored_ = SampleObjectRows::totalBytes(db_);
}

void SampleObjectStore::setQuota(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    quota_ = bytes;
}

SampleObjectStore::Admission SampleObjectStore::admit(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    if (uploads_ >= kMostUploadsAtOnce) return Admission::Busy;
    // A free place is checked before the quota. Comparing against quota_ - bytes avoids a sum that
    // could wrap: with a 256 MiB quota, 200 stored and 40 admitted, 20 MiB more is OverQuota while
    // 16 MiB is admitted.
    if (bytes > quota_ || stored_ + admitted_ > quota_ - bytes) return Admission::OverQuota;
    ++uploads_;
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

void SampleObjectStore::put(const std::string& bucket, const std::string& key, const std::string& contentType,
                            std::size_t size, const SampleObjectRows::Source& source, std::size_t admitted) {
    std::lock_guard lock(mutex_);
    // The replaced object's size is read before put deletes the object, so that it can be taken
    // off stored_.
    const auto replaced = SampleObjectRows::find(db_, bucket, key);
    db_.begin();
    try {
        SampleObjectRows::put(db_, bucket, key, contentType, size, source);
        db_.commit();
    } catch (...) {
        // On failure the counts are left untouched: nothing was stored and the admission is still
        // held.
        db_.rollback();
        throw;
    }
    // With 100 stored, a 30-byte object replaced by 50 bytes gives 120. The admission's bytes move
    // into stored_ in the same locked step.
    stored_ = stored_ - (replaced ? replaced->size : 0) + size;
    admitted_ -= admitted;
    // Else the write-ahead log keeps the object's room until the next write starts it again.
    if (size > SampleDatabase::kLogLimitBytes) db_.checkpoint();
}

void SampleObjectStore::put(const std::string& bucket, const std::string& key, const std::string& contentType,
                            std::string_view body) {
    put(bucket, key, contentType, body.size(), SampleObjectRows::sourceOf(body));
}

std::optional<SampleObjectRows::Found> SampleObjectStore::find(const std::string& bucket,
                                                               const std::string& key) const {
    std::lock_guard lock(mutex_);
    return SampleObjectRows::find(db_, bucket, key);
}

bool SampleObjectStore::read(long long id, std::size_t offset, char* into, std::size_t size) const {
    std::lock_guard lock(mutex_);
    return SampleObjectRows::read(db_, id, offset, into, size);
}
