// Shared by the libFuzzer targets: the input as a string and a scratch file of
// this process that a file reader can open, rewritten for every input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kad::fuzz {

inline std::string_view text(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A private folder of this process, made on first use and left for the
// operating system's temporary-file cleaning (the fuzzer never returns).
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("kadfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// Writes the bytes to the scratch file `name` and answers its path.
inline std::filesystem::path scratchFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path p = scratchFolder() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

}  // namespace kad::fuzz
