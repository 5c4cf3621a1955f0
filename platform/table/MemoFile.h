// The DBT memo file of a table: 512-byte blocks, block 0 a header holding the
// next free block. A text ends with 0x1A 0x1A. A changed text that still fits
// the blocks it had is rewritten in place; otherwise it goes to the end, and
// the header is advanced under the memo file's short locks at byte 0 (where
// other engines serialise it) and at byte B.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/table/RawFile.h"

namespace kad {

class MemoFile {
public:
    static void create(const std::filesystem::path& os, const std::string& display);

    // Raises when the file is missing or its header is not a DBT header.
    void open(const std::filesystem::path& os, const std::string& display, bool writable, bool lockFree);
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }

    std::string read(uint32_t block) const;
    // Stores the text and answers its block (0 for the empty text, which needs none).
    uint32_t write(uint32_t oldBlock, std::string_view text);
    void zap();
    void sync() { file_.sync(); }

private:
    uint32_t blocksOf(std::size_t textLength) const;
    std::size_t storedLength(uint32_t block) const;

    RawFile file_;
    bool lockFree_ = false;  // exclusive use: nobody else can allocate
};

}  // namespace kad
