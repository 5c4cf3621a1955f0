// A private temporary folder for one test: made fresh (only the owner may
// enter it) below the system's temporary folder, and removed with everything
// in it when the object ends, even when a test left parts of it read-only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kad::test {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "kad");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder as an OS path (UTF-8 names).
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

}  // namespace kad::test
