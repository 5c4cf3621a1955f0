// The check of a whole order file as it stands: every page reached once,
// leaves at one depth, keys in order within pages and against the parents'
// separators, record numbers within the table, and the free list outside the
// tree and without loops. It reports problems; it repairs nothing.
#include "platform/table/NtxIndexInternal.h"

#include <functional>
#include <set>

#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace ntx;

std::vector<std::string> NtxIndex::verify(uint32_t maxRecno) {
    std::vector<std::string> problems;
    // The file is checked as it stands: what is held goes to it first.
    writeBatch();
    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, false);
    if (auto e = guarded([&] { readHeader(true); })) {
        problems.push_back(e->description);
        return problems;
    }
    dropCache();
    const off_t size = file_.size();
    std::set<uint32_t> seen;
    std::vector<bool> recordSeen(static_cast<std::size_t>(maxRecno) + 1, false);
    int leafDepth = -1;
    std::set<uint32_t> pendingSecond;
    auto cmp = [&](const NtxEntry& a, const NtxEntry& b) { return IndexKey::compare(type_, a.key.data(), b.key.data(), keySize_); };
    std::function<void(uint32_t, int, const NtxEntry*, const NtxEntry*)> walk =
        [&](uint32_t id, int depth, const NtxEntry* low, const NtxEntry* high) {
            const std::string where = "strona " + std::to_string(id) + ": ";
            if (depth > kMaxDepth) return problems.push_back(where + "za głęboko"_cp);
            if (id % kPageSize != 0 || id == 0 || static_cast<off_t>(id) + kPageSize > size)
                return problems.push_back(where + "odwołanie poza plikiem"_cp);
            if (!seen.insert(id).second) return problems.push_back(where + "odwołanie powtórzone"_cp);
            Page p;
            if (auto e = guarded([&] { p = page(id); })) return problems.push_back(where + e->description);
            const bool leaf = isLeaf(p);
            const std::vector<uint32_t> children = childrenOf(p);
            for (uint32_t c : children)
                if ((c == 0) != leaf) return problems.push_back(where + "mieszane strony"_cp);
            if (p.size() == 0 && id != root_) problems.push_back(where + "pusta strona"_cp);
            if (leaf) {
                if (leafDepth < 0) leafDepth = depth;
                else if (leafDepth != depth) problems.push_back(where + "liście na różnych poziomach"_cp);
            }
            std::vector<NtxEntry> entries(p.size());
            for (uint32_t i = 0; i < p.size(); ++i) {
                const uint32_t rec = recAt(p, i);
                entries[i].key.assign(keyAt(p, i), keySize_);
                entries[i].recno = rec;
                if (rec == 0 || rec > maxRecno) problems.push_back(where + "numer rekordu " + std::to_string(rec));
                // The record of a change in flight may stand twice: under its
                // old key and its new one (the check against the table says
                // which of them is current).
                else if (recordSeen[rec] && (!pending(rec) || !pendingSecond.insert(rec).second))
                    problems.push_back(where + "rekord " + std::to_string(rec) + " drugi raz"_cp);
                else recordSeen[rec] = true;
                const NtxEntry* before = i > 0 ? &entries[i - 1] : low;
                if (before && cmp(*before, entries[i]) > 0) problems.push_back(where + "klucze nie po kolei"_cp);
            }
            if (high && !entries.empty() && cmp(entries.back(), *high) > 0) problems.push_back(where + "klucze nie po kolei"_cp);
            if (leaf) return;
            for (uint32_t i = 0; i <= p.size(); ++i)
                walk(children[i], depth + 1, i > 0 ? &entries[i - 1] : low, i < p.size() ? &entries[i] : high);
        };
    walk(root_, 0, nullptr, nullptr);
    std::set<uint32_t> freeSeen;
    for (uint32_t head = freeHead_; head != 0;) {
        const std::string where = "wolna strona " + std::to_string(head) + ": ";
        if (head % kPageSize != 0 || static_cast<off_t>(head) + kPageSize > size) {
            problems.push_back(where + "poza plikiem"_cp);
            break;
        }
        if (seen.count(head) || !freeSeen.insert(head).second) {
            problems.push_back(where + "w drzewie lub zapętlona"_cp);
            break;
        }
        unsigned char buf[kPageSize];
        file_.readAt(buf, kPageSize, head);
        Page link;
        if (auto e = guarded([&] { decode(head, buf, link); })) {
            problems.push_back(where + e->description);
            break;
        }
        head = childAt(link, 0);
    }
    dropCache();
    return problems;
}

}  // namespace kad
