#pragma once
// A fresh app home in a temporary folder for one test; removed and the default put back afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/AppPaths.h"

class TemporaryHome {
public:
    TemporaryHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        AppPaths::setHome(path_);
    }
    ~TemporaryHome() {
        AppPaths::setHome("");
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
