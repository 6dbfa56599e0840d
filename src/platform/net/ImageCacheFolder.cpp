/*
 * Keeps a running byte total of the folder's files so that a store adds and subtracts sizes
 * instead of listing the folder, and lists and trims only when that total passes the bound. The
 * total is optional: until open() has listed the folder once, stores and removals change files but
 * keep no count and never trim. The mutex covers each file change together with its effect on the
 * total, while the listings run outside it.
 */
#include "platform/net/ImageCacheFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/foundation/AtomicFile.h"

namespace platform {

ImageCacheFolder::ImageCacheFolder(std::string path, std::size_t maximumBytes)
    : path_(std::move(path)), maximumBytes_(maximumBytes) {}

void ImageCacheFolder::open() {
    AtomicFile::removeLeftovers(path_);
    // With no bound, the listing only sums the files and removes none.
    const std::uintmax_t total = list(UINTMAX_MAX);
    std::lock_guard lock(mutex_);
    bytes_ = total;
}

bool ImageCacheFolder::store(const std::string& name, std::string_view bytes) {
    const std::string file = path_ + "/" + name;
    const std::optional<std::string> temporary = AtomicFile::writeTemporary(file, bytes);
    if (!temporary) return false;
    bool over = false;
    {
        std::lock_guard lock(mutex_);
        // The old file is measured under the lock and just before the rename, so a removal on
        // another thread cannot subtract the same file a second time.
        const std::uintmax_t replaced = sizeOf(file);
        if (std::rename(temporary->c_str(), file.c_str()) != 0) {
            ::unlink(temporary->c_str());
            return false;
        }
        if (bytes_) {
            *bytes_ = *bytes_ - std::min(*bytes_, replaced) + bytes.size();
            over = *bytes_ > maximumBytes_;
        }
    }
    if (over) {
        // The listing runs unlocked and then sets the total to what it found, which also corrects
        // any drift from removals made behind the folder's back.
        const std::uintmax_t total = list(maximumBytes_);
        std::lock_guard lock(mutex_);
        bytes_ = total;
    }
    return true;
}

void ImageCacheFolder::remove(const std::string& name) {
    const std::string file = path_ + "/" + name;
    std::lock_guard lock(mutex_);
    const std::uintmax_t size = sizeOf(file);
    // Only a successful unlink lowers the total.
    if (::unlink(file.c_str()) == 0 && bytes_) *bytes_ -= std::min(*bytes_, size);
}

std::uintmax_t ImageCacheFolder::list(std::uintmax_t bound) const {
    struct File {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        std::error_code statError;
        if (!entry.is_regular_file(statError)) continue;
        const auto bytes = entry.file_size(statError);
        const auto used = entry.last_write_time(statError);
        if (statError) continue;
        files.push_back(File{entry.path(), used, bytes});
        total += bytes;
    }
    if (total <= bound) return total;
    // Oldest modification time first; equal times are ordered by path, so the order of eviction
    // does not depend on the listing order.
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.used != b.used ? a.used < b.used : a.path < b.path; });
    for (const File& file : files) {
        if (total <= bound) break;
        // A file that cannot be removed stays counted, so the result can remain above the bound.
        if (std::filesystem::remove(file.path, error)) total -= file.bytes;
    }
    return total;
}

std::uintmax_t ImageCacheFolder::sizeOf(const std::string& file) {
    struct stat facts {};
    // A missing or non-regular file counts as 0 bytes.
    return ::stat(file.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) ? static_cast<std::uintmax_t>(facts.st_size) : 0;
}

}  // namespace platform
