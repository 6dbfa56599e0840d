#pragma once
// One BLOB value of the sample database, opened for reading or writing in pieces (SQLite's incremental
// BLOB I/O), so that a large value is never held whole. Valid while its row stays as it was, within
// the caller's hold on the database; errors throw std::runtime_error with SQLite's message.

#include <cstddef>

struct sqlite3_blob;

class SampleBlob {
public:
    SampleBlob(SampleBlob&& other) noexcept : blob_(other.blob_) { other.blob_ = nullptr; }
    SampleBlob& operator=(SampleBlob&&) = delete;
    SampleBlob(const SampleBlob&) = delete;
    SampleBlob& operator=(const SampleBlob&) = delete;
    ~SampleBlob();

    std::size_t size() const;
    void read(std::size_t offset, char* into, std::size_t size) const;
    void write(std::size_t offset, const char* data, std::size_t size);

private:
    friend class SampleDatabase;
    explicit SampleBlob(sqlite3_blob* blob) : blob_(blob) {}

    sqlite3_blob* blob_;
};
