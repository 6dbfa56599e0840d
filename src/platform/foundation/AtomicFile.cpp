/*
 * Writes whole files by writing a uniquely named temporary sibling with mkstemp and then renaming
 * it over the target. writeBeside() does the shared first half; write() adds an fsync before the
 * rename and a folder fsync after it, while writeTemporary() hands the unflushed temporary to the
 * caller. Temporary names are "." + target name + "." + six characters, the shape
 * isTemporaryName() recognises for removeLeftovers(). readAll() reads a file to its end, retrying
 * interrupted reads.
 */
#include "platform/foundation/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kTemporarySuffix = "XXXXXX";  // mkstemp fills it with letters and digits

// Whether `name` is one of our temporary names: "." + NAME + "." + six letters or digits.
bool isTemporaryName(std::string_view name) {
    const std::size_t suffix = kTemporarySuffix.size();
    // The shortest match is 9 bytes, as in ".a.Ab12Cd": 3 for the two dots and a one-byte name,
    // plus the six, with a dot just before the last six.
    if (name.size() < 3 + suffix || name.front() != '.' || name[name.size() - suffix - 1] != '.') return false;
    for (char c : name.substr(name.size() - suffix))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// write() may take fewer bytes than asked, so it loops until every byte is written, retrying on
// EINTR; any other error returns false with part of the bytes already written.
bool writeFully(int fd, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool AtomicFile::makeDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Errors from create_directories are ignored: only whether a directory exists afterwards
    // counts, so a folder that already exists gives true.
    return std::filesystem::is_directory(path, error);
}

namespace {

struct Beside {
    std::string folder;
    std::string temporary;
};

// `bytes` in a new temporary file in `path`'s folder, flushed to disk when asked; nothing on failure, with
// nothing left behind.
std::optional<Beside> writeBeside(const std::string& path, std::string_view bytes, mode_t mode, bool flush) {
    // A path with no file name, empty or ending in '/', cannot be written.
    if (path.empty() || path.back() == '/') return std::nullopt;
    std::size_t slash = path.rfind('/');
    // Splits at the last slash: "a.txt" gives folder "." and name "a.txt"; "/a.txt" gives "/" and
    // "a.txt"; "x/y/a.txt" gives "x/y" and "a.txt".
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!AtomicFile::makeDirectories(folder)) return std::nullopt;

    // A root folder takes no extra slash: "/a.txt" gives the pattern "/.a.txt.XXXXXX".
    std::string pattern = folder + (folder == "/" ? "." : "/.") + name + "." + std::string(kTemporarySuffix);
    // mkstemp rewrites the pattern in place, so it gets a writable, NUL-terminated copy.
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::nullopt;

    // mkstemp creates the file with mode 0600, and fchmod then sets `mode` exactly, unaffected by
    // the umask; the steps stop at the first failure.
    bool ok = ::fchmod(fd, mode) == 0 && writeFully(fd, bytes) && (!flush || ::fsync(fd) == 0);
    // close is always called, and a failed close also fails the write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temporary.data());
        return std::nullopt;
    }
    // The buffer now holds the actual name mkstemp chose.
    return Beside{std::move(folder), temporary.data()};
}

}  // namespace

bool AtomicFile::write(const std::string& path, std::string_view bytes, mode_t mode) {
    const std::optional<Beside> written = writeBeside(path, bytes, mode, true);
    if (!written) return false;
    // When the rename fails, the temporary is removed and the target is left as it was.
    if (::rename(written->temporary.c_str(), path.c_str()) != 0) {
        ::unlink(written->temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    int folderFd = ::open(written->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not fail the write, because the new contents
    // are already in place.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

std::optional<std::string> AtomicFile::writeTemporary(const std::string& path, std::string_view bytes, mode_t mode) {
    std::optional<Beside> written = writeBeside(path, bytes, mode, false);
    if (!written) return std::nullopt;
    return std::move(written->temporary);
}

void AtomicFile::removeLeftovers(const std::string& folder) {
    std::error_code error;
    // A missing or unreadable folder sets `error` and yields no entries; errors on single entries
    // are ignored, so one bad entry does not stop the sweep.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && isTemporaryName(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), ignored);
    }
}

std::optional<std::string> AtomicFile::readAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string contents;
    // Reads 64 KiB at a time, appending until read returns 0 at end of file.
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // On a read error other than EINTR, the contents read so far are dropped.
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

}  // namespace platform
