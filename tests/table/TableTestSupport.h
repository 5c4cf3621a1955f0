// What the table tests share: a per-test temporary folder, short forms of the
// engine's calls by name, and the peer program (a second process on the same
// tables).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Value.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/support/Peers.h"
#include "tests/support/TempFolder.h"

namespace kad::test {

template <class... A>
Value call(std::string_view name, A&&... a) {
    return callFunction(name, std::forward<A>(a)...);
}

inline ArrayRef row(const char* name, const char* type, double len, double dec = 0) {
    return makeArray({Value(name), Value(type), Value(len), Value(dec)});
}

inline std::vector<unsigned char> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An NTX file written byte by byte from the Clipper layout, as another
// program may leave it: the entries in exactly the given order, `perLeaf` to
// a leaf, the entry between two leaves in a root page above them (one level:
// at most a page of leaves). Keys are blank-padded to keySize.
inline void writeNtx(const std::filesystem::path& file, const std::string& expression, uint32_t keySize,
                     const std::vector<std::pair<std::string, uint32_t>>& entries, std::size_t perLeaf) {
    const uint32_t item = keySize + 8;
    const uint32_t maxItem = ((1024 - 2) / (item + 2) - 1) & ~1u;
    std::vector<unsigned char> out(1024, 0);
    const auto put16 = [](unsigned char* p, uint32_t v) { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; };
    const auto put32 = [](unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF; };
    // A page of (key, record, left child) items and a rightmost child.
    const auto page = [&](const std::vector<std::pair<std::string, uint32_t>>& items, const std::vector<uint32_t>& children) {
        const std::size_t at = out.size();
        out.resize(at + 1024, 0);
        unsigned char* p = &out[at];
        put16(p, static_cast<uint32_t>(items.size()));
        const uint32_t base = 2 + 2 * (maxItem + 1);
        for (uint32_t i = 0; i <= maxItem; ++i) put16(p + 2 + 2 * i, base + i * item);
        for (std::size_t i = 0; i <= items.size(); ++i) {
            unsigned char* it = p + base + i * item;
            put32(it, children.empty() ? 0 : children[i]);
            if (i == items.size()) break;
            put32(it + 4, items[i].second);
            std::string key = items[i].first;
            key.resize(keySize, ' ');
            std::memcpy(it + 8, key.data(), keySize);
        }
        return static_cast<uint32_t>(at);
    };
    std::vector<uint32_t> leaves;
    std::vector<std::pair<std::string, uint32_t>> separators;
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t end = std::min(entries.size(), i + perLeaf);
        if (end + 1 == entries.size()) end = entries.size();  // no separator without a leaf after it
        leaves.push_back(page({entries.begin() + i, entries.begin() + end}, {}));
        i = end;
        if (i < entries.size()) separators.push_back(entries[i++]);
    }
    const uint32_t root = leaves.size() == 1 ? leaves[0] : page(separators, leaves);
    put16(&out[0], 6);
    put16(&out[2], 1);
    put32(&out[4], root);
    put16(&out[12], item);
    put16(&out[14], keySize);
    put16(&out[18], maxItem);
    put16(&out[20], maxItem / 2);
    std::memcpy(&out[22], expression.data(), expression.size());
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

class TableTest : public ::testing::Test {
protected:
    void TearDown() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        WorkAreaSet::setHideDeleted(false);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A table NAZWA C10, ILOSC N8.2 with the given names, in natural order.
    void makeNames(const std::string& file, const std::vector<std::string>& names) {
        call("DbCreate", path(file), makeArray({Value(row("NAZWA", "C", 10)), Value(row("ILOSC", "N", 8, 2))}));
        call("DbUseArea", true, Value(), path(file), Value(), false);
        for (std::size_t i = 0; i < names.size(); ++i) {
            call("DbAppend");
            call("FieldPut", 1, names[i]);
            call("FieldPut", 2, static_cast<double>(i + 1));
        }
        call("DbCloseArea");
    }

    // t.dbf NAZWA C20 "R1".."Rn" with the order t1 on NAZWA and, if asked,
    // t2 on Upper(NAZWA).
    void makeNumbered(int n, bool upperOrder = false) {
        call("DbCreate", path("t"), makeArray({Value(row("NAZWA", "C", 20))}));
        call("DbUseArea", true, Value(), path("t"), Value(), false);
        for (int i = 1; i <= n; ++i) {
            call("DbAppend");
            call("FieldPut", 1, "R" + std::to_string(i));
        }
        call("OrdCreate", path("t1"), "NAZWA");
        if (upperOrder) call("OrdCreate", path("t2"), "Upper(NAZWA)");
        call("DbCloseArea");
    }

    test::TempFolder folder_{"kadtable"};
    const std::filesystem::path dir_ = folder_.path();
};

// The peer program next to the test executable.
class Peer : public PeerProcess {
public:
    Peer() : PeerProcess("table_peer") {}
};

}  // namespace kad::test
