// SHA-256: the published test vectors as lower-case hex, and a file's digest
// (read in chunks) equal to the digest of its bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/os/Digest.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Hashes short texts and a million-byte block in memory, then writes the same block to a file and
// hashes that; the two routes share the constant below, so they must agree.
const std::string kMillionA(1000000, 'a');
const char* kMillionADigest = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

TEST(DigestTest, KnownVectors) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {kMillionA, kMillionADigest},
    };
    // The message shows ten bytes at most, or a failing last case would print a million.
    for (const auto& [bytes, digest] : cases) EXPECT_EQ(sha256Hex(bytes), digest) << bytes.substr(0, 10);
}

TEST(DigestTest, FileDigestMatchesTheBytesAndAMissingFileHasNone) {
    test::TempFolder folder("kad_digest");
    const fs::path& dir = folder.path();
    // The stream is a temporary, so it is flushed and closed when this statement ends, before the
    // file is hashed.
    std::ofstream(dir / "podpis.xml", std::ios::binary) << kMillionA;

    auto digest = sha256FileHex(fromOsPath(dir / "podpis.xml"));
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(*digest, kMillionADigest);
    // An empty optional keeps a missing file apart from an empty one, which has a digest.
    EXPECT_FALSE(sha256FileHex(fromOsPath(dir / "brak.xml")).has_value());
}

}  // namespace
}  // namespace kad
