/*
 * Wraps one open SQLite BLOB handle. size, read and write go straight to SQLite's incremental BLOB
 * calls, and any result other than SQLITE_OK becomes a runtime_error that carries SQLite's error
 * text.
 */
#include "SampleBlob.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

void check(int result, const char* what) {
    if (result != SQLITE_OK)
        throw std::runtime_error(std::string("database blob ") + what + ": " + sqlite3_errstr(result));
}

}  // namespace

// A moved-from wrapper holds null, and sqlite3_blob_close on null does nothing.
SampleBlob::~SampleBlob() { sqlite3_blob_close(blob_); }

std::size_t SampleBlob::size() const { return static_cast<std::size_t>(sqlite3_blob_bytes(blob_)); }

void SampleBlob::read(std::size_t offset, char* into, std::size_t size) const {
    // SQLite takes the byte count before the offset.
    check(sqlite3_blob_read(blob_, into, static_cast<int>(size), static_cast<int>(offset)), "read");
}

void SampleBlob::write(std::size_t offset, const char* data, std::size_t size) {
    check(sqlite3_blob_write(blob_, data, static_cast<int>(size), static_cast<int>(offset)), "write");
}
