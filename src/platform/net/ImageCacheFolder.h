#pragma once
// The picture cache's folder on disk and the bytes its files hold, kept within a bound. The total is
// learned once, by one listing at start-up (open()), and then kept by every store, removal and trim, so
// a store lists nothing; only a store that takes the total past the bound lists the folder, to remove the
// least recently used files (oldest modification time: a read touches its file) until the rest fit.
// A file removed behind its back (a read that finds a bad file) leaves the total too high, which costs an
// early listing at most: the listing sets it to what it finds.
// Writes are atomic and not flushed: a temporary file in the folder renamed over the file, so a cache may
// lose a file at a power cut, never hold half of one; what an ending left of a temporary file is removed
// at start-up.
// open() and store() on the cache's runner only; remove() on any thread.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ImageCacheFolder {
public:
    ImageCacheFolder(std::string path, std::size_t maximumBytes);

    const std::string& path() const { return path_; }
    // Start-up: removes the temporary files left by writes the process did not finish, then learns the total.
    void open();
    // Writes `bytes` as the file `name` of the folder, replacing any, then trims. False when the write failed
    // (nothing of it is left).
    bool store(const std::string& name, std::string_view bytes);
    // Removes the file `name`.
    void remove(const std::string& name);

private:
    // Lists the folder: its files' bytes, removing the least recently used while they pass `bound`.
    std::uintmax_t list(std::uintmax_t bound) const;
    static std::uintmax_t sizeOf(const std::string& file);

    const std::string path_;
    const std::size_t maximumBytes_;
    // Whatever changes the files holds it while it changes the total, so a store's replacing and a removal
    // agree.
    std::mutex mutex_;
    std::optional<std::uintmax_t> bytes_;  // guarded by mutex_; unknown until open()
};

}  // namespace platform
