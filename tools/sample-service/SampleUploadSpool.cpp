/*
 * Collects appended bytes in a temporary file; the first read rewinds it, and after that reads
 * return the bytes in order while appends are refused.
 */
#include "SampleUploadSpool.h"

#include <stdexcept>

SampleUploadSpool::SampleUploadSpool() : file_(std::tmpfile()) {
    if (!file_) throw std::runtime_error("no temporary file for an upload");
}

SampleUploadSpool::~SampleUploadSpool() { std::fclose(file_); }

bool SampleUploadSpool::append(const char* data, std::size_t size) {
    if (reading_ || std::fwrite(data, 1, size, file_) != size) return false;
    size_ += size;
    return true;
}

bool SampleUploadSpool::read(char* into, std::size_t size) {
    // The first read seeks back to the start and switches to reading, so nothing can be appended
    // behind bytes already read.
    if (!reading_) {
        if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
        reading_ = true;
    }
    return std::fread(into, 1, size, file_) == size;
}
