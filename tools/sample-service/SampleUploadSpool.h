#pragma once
// An upload's body on its way into the object store: written to an unnamed temporary file as it is read
// from the client, so that the service holds a few kilobytes of it at a time however large it is, and
// read back in pieces into the store once it has all come (the store's lock is not held while a client
// sends). The file is gone with the spool.

#include <cstddef>
#include <cstdio>

class SampleUploadSpool {
public:
    // Throws std::runtime_error when no temporary file can be had.
    SampleUploadSpool();
    ~SampleUploadSpool();
    SampleUploadSpool(const SampleUploadSpool&) = delete;
    SampleUploadSpool& operator=(const SampleUploadSpool&) = delete;

    // False when the file cannot take them.
    bool append(const char* data, std::size_t size);
    std::size_t size() const { return size_; }
    // The next `size` bytes from the start on, once all have been appended; false past the end.
    bool read(char* into, std::size_t size);

private:
    std::FILE* file_;
    std::size_t size_ = 0;
    bool reading_ = false;
};
