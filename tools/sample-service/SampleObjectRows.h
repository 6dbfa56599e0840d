#pragma once
// The objects table of the sample database: each object's bytes in a BLOB column, written and read in
// pieces of kPiece bytes (SampleBlob), so that the database is the size of what it holds and no object is
// ever held whole in memory. Each object has an id of its own that is never used again (AUTOINCREMENT):
// a download read in pieces finds out when its object has been replaced under it.
// The caller serialises access and holds any transaction.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class SampleDatabase;

class SampleObjectRows {
public:
    struct Found {
        long long id = 0;
        std::string contentType;
        std::size_t size = 0;
    };
    // Fills `into` with the next `size` bytes of an object's body; false when it cannot.
    using Source = std::function<bool(char* into, std::size_t size)>;

    static constexpr std::size_t kPiece = std::size_t{64} * 1024;

    // Creates the table when it is missing.
    static void create(SampleDatabase& db);
    static std::optional<Found> find(SampleDatabase& db, const std::string& bucket, const std::string& key);
    // Stores `size` bytes taken from `source` a piece at a time, replacing the object under the key.
    // Throws std::runtime_error when the source fails; run it in a transaction, so that nothing is left.
    static void put(SampleDatabase& db, const std::string& bucket, const std::string& key,
                    const std::string& contentType, std::size_t size, const Source& source);
    // `size` bytes at `offset` of the object `id` into `into`; false when it is no longer stored.
    static bool read(SampleDatabase& db, long long id, std::size_t offset, char* into, std::size_t size);
    // The bytes of all the stored objects.
    static std::size_t totalBytes(SampleDatabase& db);
    // A source that gives `bytes`, in order.
    static Source sourceOf(std::string_view bytes);
};
