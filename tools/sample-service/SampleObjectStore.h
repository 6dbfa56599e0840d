#pragma once
// The sample service's object storage: objects by bucket and key with their content type, kept in the
// sample database as bytes (SampleObjectRows, written and read in pieces), and the access key that
// signed uploads must be signed with. The key is held in memory only, as the command line handed it in;
// without one every upload is refused. At most kMostUploadsAtOnce uploads are read at once, so slow
// uploads never hold every worker that takes uploads; and the stored objects' bytes have a quota: an
// upload is admitted from its declared length only while its bytes, with those stored and those of the
// uploads under way, stay within it.
// Shares the sample store's database and lock; every operation takes the lock.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "SampleObjectRows.h"

class SampleDatabase;

class SampleObjectStore {
public:
    enum class Admission { Admitted, OverQuota, Busy };

    static constexpr std::size_t kDefaultQuotaBytes = std::size_t{256} * 1024 * 1024;
    static constexpr int kMostUploadsAtOnce = 4;

    SampleObjectStore(SampleDatabase& db, std::mutex& mutex);

    // Moves objects an older version kept as text into bytes (SampleObjectMigration), creates the table
    // when it is missing and counts the bytes it holds.
    void prepare();
    void setQuota(std::size_t bytes);
    // An upload of `bytes` about to be read. Admitted takes a place and the bytes: the place is given back
    // by finish(), the bytes by put() when it stores the upload (its `admitted`), else by finish(bytes).
    // Busy and OverQuota take nothing.
    Admission admit(std::size_t bytes);
    void finish(std::size_t bytes);
    // The bytes of the stored objects.
    std::size_t storedBytes() const;
    void setAccessKey(std::string accessKeyId, std::string secret);
    // True when `authorization` is the signature of `textToSign` with the access key.
    bool authorizes(const std::string& authorization, const std::string& textToSign) const;

    // Stores an object of `size` bytes taken from `source` in pieces, replacing one under the same key.
    // An admitted upload's object hands back its admission's bytes, `admitted`, as its bytes are counted
    // stored: at no moment are they counted twice. Throws std::runtime_error, storing nothing and handing
    // nothing back, when the source fails.
    void put(const std::string& bucket, const std::string& key, const std::string& contentType, std::size_t size,
             const SampleObjectRows::Source& source, std::size_t admitted = 0);
    void put(const std::string& bucket, const std::string& key, const std::string& contentType, std::string_view body);
    std::optional<SampleObjectRows::Found> find(const std::string& bucket, const std::string& key) const;
    // `size` bytes at `offset` of the stored object `id`; false once it has been replaced.
    bool read(long long id, std::size_t offset, char* into, std::size_t size) const;

private:
    SampleDatabase& db_;
    std::mutex& mutex_;
    std::string accessKeyId_;
    std::string secret_;
    std::size_t quota_ = kDefaultQuotaBytes;
    std::size_t stored_ = 0;
    std::size_t admitted_ = 0;
    int uploads_ = 0;
};
