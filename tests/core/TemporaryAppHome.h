#pragma once
// A fresh app home in a temporary folder for one test; removed, and the default put back, afterwards.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/foundation/AppPaths.h"

class TemporaryAppHome {
public:
    TemporaryAppHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-core-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        AppPaths::setHome(path_);
    }
    ~TemporaryAppHome() {
        AppPaths::setHome("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryAppHome(const TemporaryAppHome&) = delete;
    TemporaryAppHome& operator=(const TemporaryAppHome&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
