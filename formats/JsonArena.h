// JsonArena, where a reader takes the nodes of one document and their child
// lists from: blocks handed out front to back, so a node costs a pointer bump
// instead of a trip through the heap. The nodes stay ordinary shared objects
// (made by allocate_shared), and each block counts what still lives in it: a
// node kept after its document is gone stays valid, and a block goes back to
// the heap when the last thing in it is freed and the arena has moved on.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace kad::json {

class JsonArena {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    JsonArena() = default;
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;
    ~JsonArena() { retire(); }

    // Each piece is preceded by its block's address, so giving it back
    // needs nothing but the piece. (Blocks aligned to their size would save
    // the word, but the heap reuses such blocks badly.)
    void* take(std::size_t bytes, std::size_t align) {
        // Only nodes and lists are taken from it; anything that cannot fit a
        // block is refused rather than written past one.
        if (bytes > kBlockSize - kHeader - sizeof(Block*) - align) throw std::bad_alloc();
        std::size_t at = (used_ + sizeof(Block*) + align - 1) & ~(align - 1);
        if (!block_ || at + bytes > kBlockSize) {
            next();
            at = (used_ + sizeof(Block*) + align - 1) & ~(align - 1);
        }
        used_ = at + bytes;
        ++handed_;
        char* p = reinterpret_cast<char*>(block_) + at;
        std::memcpy(p - sizeof(Block*), &block_, sizeof(Block*));
        return p;
    }

    static void giveBack(void* p) {
        Block* b;
        std::memcpy(&b, static_cast<char*>(p) - sizeof(Block*), sizeof(Block*));
        if (b->live.fetch_sub(1, std::memory_order_acq_rel) == 1) free(b);
    }

    // The allocator that allocate_shared is given; the copy kept in each
    // control block only gives back, which needs no arena.
    template <class T>
    struct Alloc {
        using value_type = T;
        JsonArena* arena;
        explicit Alloc(JsonArena* a) : arena(a) {}
        template <class U>
        Alloc(const Alloc<U>& o) : arena(o.arena) {}  // NOLINT: rebinding, as allocators do
        T* allocate(std::size_t n) { return static_cast<T*>(arena->take(n * sizeof(T), alignof(T))); }
        void deallocate(T* p, std::size_t) { giveBack(p); }
        template <class U>
        bool operator==(const Alloc<U>& o) const { return arena == o.arena; }
    };

    template <class T, class... A>
    std::shared_ptr<T> make(A&&... args) {
        return std::allocate_shared<T>(Alloc<T>(this), std::forward<A>(args)...);
    }

private:
    // A block's count starts high and stands for the arena's own hold; when
    // the arena moves on it takes off that hold less what it handed out, so
    // the count reaches zero only once the arena is done with the block and
    // everything handed out of it is back.
    static constexpr std::size_t kHeld = std::size_t(1) << 48;
    struct Block {
        std::atomic<std::size_t> live{kHeld};
    };
    static constexpr std::size_t kHeader = sizeof(Block);

    static void free(Block* b) {
        b->~Block();
        ::operator delete(static_cast<void*>(b));
    }
    void retire() {
        if (!block_) return;
        if (block_->live.fetch_sub(kHeld - handed_, std::memory_order_acq_rel) == kHeld - handed_) free(block_);
        block_ = nullptr;
    }
    void next() {
        retire();
        block_ = new (::operator new(kBlockSize)) Block;
        used_ = kHeader;
        handed_ = 0;
    }

    Block* block_ = nullptr;
    std::size_t used_ = 0;
    std::size_t handed_ = 0;
};

}  // namespace kad::json
