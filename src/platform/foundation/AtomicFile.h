#pragma once
// Whole-file writes that either replace the file completely or leave the old one untouched:
// a temporary file in the same folder is written, flushed to disk and renamed over the target.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

class AtomicFile {
public:
    // Creates missing parent folders. `mode` is applied to the new file (and so survives the rename).
    // Returns false on any failure, with the old file (if any) unchanged.
    static bool write(const std::string& path, std::string_view bytes, mode_t mode = 0644);
    // The first half of a write that need not survive a power cut (a cache's): `bytes` in a new temporary
    // file beside `path`, named as write() names its own (so removeLeftovers() finds it), not flushed and
    // not yet renamed: the caller renames it over `path`, or unlinks it. Its path, or nothing on failure,
    // with nothing left behind.
    static std::optional<std::string> writeTemporary(const std::string& path, std::string_view bytes,
                                                     mode_t mode = 0644);
    // The file's whole contents, or nothing when it cannot be read.
    static std::optional<std::string> readAll(const std::string& path);
    // Removes the temporary files (".NAME.XXXXXX") that writes into `folder` left behind when the process
    // was killed before the rename. For start-up, before anything writes there.
    static void removeLeftovers(const std::string& folder);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool makeDirectories(const std::string& path);
};

}  // namespace platform
