// The DBT memo file of a table: 512-byte blocks, block 0 a header holding the
// next free block. Other engines read a text up to its first 0x1A. Ours are
// stored as that prefix, 0x1A 0x1A, a 16-byte trailer (its length, how many
// blocks the memo owns, a checksum) and the rest of the text, so every byte
// reads back (a text holding 0x1A, a Var2Bin value) and a rewrite reuses the
// memo's blocks whenever the text fits them. New blocks are taken from the
// header under the memo file's short locks at byte 0 (where other engines
// serialise it) and at byte B.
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
    // Stores the text and answers its block: the old one when the text fits
    // the blocks it owns, 0 for an empty text that had none.
    uint32_t write(uint32_t oldBlock, std::string_view text);
    void zap();
    void sync() { file_.sync(); }

private:
    struct Stored {
        std::string text;
        uint32_t blocks = 0;  // owned by the memo, as far as is known
    };
    Stored load(uint32_t block) const;
    std::string layout(std::string_view text, uint32_t block, uint32_t blocks) const;

    RawFile file_;
    bool lockFree_ = false;  // exclusive use: nobody else can allocate
};

}  // namespace kad
