// JsonRecords, the plain form the strict reader leaves a document in: one
// small record per node (name, scalar value, where its children stand), the
// children of a node side by side, and the texts in blocks of their own. A
// node object is made only when someone asks for a node's children, and the
// writer walks the records as they are. Records and texts never move once
// written, and nothing in them changes after reading. The nodes made from
// them come from an arena kept here, as the readers' nodes do.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/JsonArena.h"

namespace kad::json {

struct JsonRecord {
    const char* name;
    const char* text;  // the value; kTrue or kFalse for a logical one
    std::size_t nameLen;
    std::size_t textLen;
    std::size_t first;  // the children: records first .. first + count - 1
    std::size_t count;

    static constexpr char kTrue[] = "true";
    static constexpr char kFalse[] = "false";
    bool isLogical() const { return text == kTrue || text == kFalse; }
    std::string_view nameView() const { return {name, nameLen}; }
    std::string_view textView() const { return {text, textLen}; }
};

class JsonRecords {
public:
    JsonRecords() = default;
    JsonRecords(const JsonRecords&) = delete;
    JsonRecords& operator=(const JsonRecords&) = delete;

    std::size_t size() const { return size_; }
    const JsonRecord& operator[](std::size_t i) const { return blocks_[i >> kShift][i & kMask]; }

    std::size_t add(const JsonRecord& r) {
        if ((size_ & kMask) == 0) blocks_.push_back(std::make_unique_for_overwrite<JsonRecord[]>(kPerBlock));
        blocks_.back()[size_ & kMask] = r;
        return size_++;
    }

    // A lasting copy of a text; the empty text needs none. A long text gets
    // a piece of its own, and the block short ones go to stays current.
    const char* keep(std::string_view s) {
        if (s.empty()) return "";
        if (s.size() > kTextBlock / 4) {
            texts_.push_back(std::make_unique_for_overwrite<char[]>(s.size()));
            std::memcpy(texts_.back().get(), s.data(), s.size());
            return texts_.back().get();
        }
        if (left_ < s.size()) {
            texts_.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
            at_ = texts_.back().get();
            left_ = kTextBlock;
        }
        char* p = at_;
        std::memcpy(p, s.data(), s.size());
        at_ += s.size();
        left_ -= s.size();
        return p;
    }

    JsonArena& arena() const { return arena_; }

private:
    // Small blocks: well below the heap's own threshold for mapping pages, so
    // a document read after another one takes the memory the first gave back,
    // and a small document kept for long holds little.
    static constexpr std::size_t kShift = 8;
    static constexpr std::size_t kPerBlock = std::size_t(1) << kShift;
    static constexpr std::size_t kMask = kPerBlock - 1;
    static constexpr std::size_t kTextBlock = 8 * 1024;

    std::vector<std::unique_ptr<JsonRecord[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> texts_;
    std::size_t size_ = 0;
    char* at_ = nullptr;
    std::size_t left_ = 0;
    mutable JsonArena arena_;
};

}  // namespace kad::json
