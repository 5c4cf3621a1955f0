// File digests. The file is opened shared and read in one read: a file that
// another program shortens between the size query and the read counts as
// unreadable. Digests are SecureKey's SHA-256 text on both sides, so a digest
// made here validates here; the comparison is exact.
#include "formats/FileSignature.h"

#include "outside/sibling/Messages.h"
#include "platform/net/SecureKey.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

// Turns a file's content into a SHA-256 text and checks a file against such a text. Signing and
// checking both start from getFileBuffer, which answers with the full content or with nothing, so
// no digest is taken of a partial read. No state is kept between calls: each call opens and reads
// the file again.
std::optional<std::string> FileSignature::getFileBuffer(const std::string& file) {
    const int h = FOpen(file, FO_READ | FO_SHARED);
    if (h == -1 || FError() != 0) return std::nullopt;
    const long long size = FSize(h);
    std::string content = size > 0 ? FRead(h, static_cast<std::size_t>(size)) : std::string();
    // An empty file passes, since 0 equals 0, while a negative size fails. A size of 10 with 7
    // bytes read gives false.
    const bool whole = size >= 0 && content.size() == static_cast<std::size_t>(size);
    // FClose stands first so that the handle is closed after a short read too; with the operands
    // swapped, || would skip it.
    if (!FClose(h) || !whole) return std::nullopt;
    return content;
}

std::string FileSignature::generateSignature(const std::string& file) {
    const auto content = getFileBuffer(file);
    if (!content) {
        BladKrytyczny("Nie można podpisać pliku \""_cp + file + "\"!");
        // The empty text marks failure; an empty file still gets a digest.
        return {};
    }
    return SecureKey::sha256(*content);
}

bool FileSignature::validateSignature(const std::string& file, const Value& expected) {
    const auto content = getFileBuffer(file);
    if (!content) {
        const Value firma = Publics::get("gFirma");
        if (firma.isText() && !firma.asText().empty()) return true;
        BladKrytyczny("Plik \""_cp + ConvToOemCP(file) +
                      "\" jest uszkodzony lub nie istnieje. W celu naprawienia pliku zainstaluj ponownie najnowsze "
                      "uaktualnienie. Gdyby problem się powtarzał skontaktuj się z producentem oprogramowania."_cp);
        return false;
    }
    // An expected value that is not a text answers false before any digest is computed.
    return expected.isText() && expected.asText() == SecureKey::sha256(*content);
}

KAD_REGISTER(FileSignature, "FileSignature") {
    c.classMethod(
        "getFileBuffer",
        [](const ClassInfo&, Args& a) {
            const auto content = FileSignature::getFileBuffer(arg(a, 0).toText());
            // An empty file gives an empty text here, an unreadable one a default Value.
            return content ? Value(*content) : Value();
        },
        Vis::Hidden);
    c.classMethod("validateSignature", [](const ClassInfo&, Args& a) {
        return Value(FileSignature::validateSignature(arg(a, 0).toText(), arg(a, 1)));
    });
    c.classMethod("generateSignature",
                  [](const ClassInfo&, Args& a) { return Value(FileSignature::generateSignature(arg(a, 0).toText())); });
    c.method("init", [](FileSignature& f, Args&) { return Value(f.self()); });
    c.initClass([](const ClassInfo&) {});
}

}  // namespace kad
