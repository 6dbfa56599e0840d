#pragma once
// The sample service's object storage: objects by bucket and key with their content type, kept in the
// sample database (bodies as Base64 text), and the access key that signed uploads must be signed with.
// The key is held in memory only, as the command line handed it in; without one every upload is
// refused. Shares the sample store's database and lock; every operation takes the lock.

#include <mutex>
#include <optional>
#include <string>

class SampleDatabase;

class SampleObjectStore {
public:
    struct Object {
        std::string contentType;
        std::string body;
    };

    SampleObjectStore(SampleDatabase& db, std::mutex& mutex);

    // Creates the table when it is missing.
    void prepare();
    void setAccessKey(std::string accessKeyId, std::string secret);
    // True when `authorization` is the signature of `textToSign` with the access key.
    bool authorizes(const std::string& authorization, const std::string& textToSign) const;

    // Stores the object, replacing one under the same key.
    void put(const std::string& bucket, const std::string& key, const Object& object);
    std::optional<Object> get(const std::string& bucket, const std::string& key) const;

private:
    SampleDatabase& db_;
    std::mutex& mutex_;
    std::string accessKeyId_;
    std::string secret_;
};
