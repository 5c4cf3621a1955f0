// SHA-256 through OpenSSL's EVP interface; files are read in chunks, so a
// large file never sits in memory whole.
#include "platform/os/Digest.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/runtime/Error.h"
#include "platform/os/Files.h"

namespace kad {

namespace {

// Computes SHA-256 as hex text, for bytes in memory or for a file. Both functions drive one Sha256
// object: the constructor starts the digest, add feeds it any number of pieces in order, and hex
// finishes it. An OpenSSL failure raises an error, while an unreadable file answers nothing.
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

class Sha256 {
public:
    Sha256() : ctx_(EVP_MD_CTX_new()) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr) != 1)
            fail();
    }
    void add(std::string_view bytes) {
        if (EVP_DigestUpdate(ctx_.get(), bytes.data(), bytes.size()) != 1) fail();
    }
    // Call once, after the last add: finalising ends the context's digest.
    std::string hex() {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), md, &len) != 1) fail();
        static constexpr char digits[] = "0123456789abcdef";
        std::string out;
        out.reserve(len * 2);
        for (unsigned int i = 0; i < len; ++i) {
            // High half of the byte first: 0xAF gives 10 and 15, so "af".
            out += digits[md[i] >> 4];
            out += digits[md[i] & 15];
        }
        return out;
    }

private:
    [[noreturn]] static void fail() { raiseError(EG_UNSUPPORTED, "SHA-256 unavailable", "sha256"); }

    std::unique_ptr<EVP_MD_CTX, MdFree> ctx_;
};

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    Sha256 d;
    d.add(bytes);
    return d.hex();
}

std::optional<std::string> sha256FileHex(std::string_view path) {
    FileHandle f(FOpen(path, FO_READ | FO_SHARED));
    if (!f.valid()) return std::nullopt;
    Sha256 d;
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        std::string chunk = FRead(f.get(), kChunk);
        // Checked before the empty test, or a failed read could pass for the end of the file and
        // give the digest of a part.
        if (FError() != 0) return std::nullopt;
        if (chunk.empty()) break;
        d.add(chunk);
    }
    if (!f.close()) return std::nullopt;
    return d.hex();
}

}  // namespace kad
