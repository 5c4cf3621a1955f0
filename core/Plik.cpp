// Plik: opening with the read-only flag cleared and the append fallback, writing
// with the failure of a short write reported once, and the whole-file class
// methods. The whole-file write replaces the file atomically, so that a full disk
// leaves the old content rather than an emptied file.
#include "core/Plik.h"

#include "core/SiblingBridge.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/os/Files.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

Plik::~Plik() {
    // A file left open by its owner is closed quietly when the object goes.
    if (nHandle > 0) FClose(nHandle);
}

std::string Plik::openFailureText(const std::string& fileName, int code) {
    return "Nie mogę otworzyć pliku do zapisu "_cp + "\"" + ConvToOemCP(fileName) + "\". Kod błędu #"_cp +
           std::to_string(code) + ".";
}

std::string Plik::writeFailureText(const std::string& fileName, int code) {
    return "Nie mogę zapisać pliku "_cp + "\"" + ConvToOemCP(fileName) + "\". Kod błędu #"_cp + std::to_string(code) +
           ".";
}

void Plik::init(const std::string& fileName, bool append, bool quiet) {
    zamknij();
    UTF8 = false;
    fileName_ = fileName;
    quiet_ = quiet;
    writeFailed_ = false;
    failureShown_ = false;
    if (FExists(fileName)) clearReadOnly(fileName);
    int handle = -1;
    if (append) {
        handle = FOpen(fileName, FO_WRITE | FO_DENYWRITE);
        if (handle > 0 && FSeek(handle, 0, FS_END) < 0) {
            FClose(handle);
            handle = -1;
        }
    }
    // Kept as the system does it: an append that cannot open the file creates it
    // anew, and only the error of that last step counts.
    if (handle <= 0) handle = FCreate(fileName);
    const int code = FError();
    if (code != 0 || handle <= 0) {
        if (handle > 0) FClose(handle);
        nHandle = 0;
        if (!quiet) Niepowodzenie(openFailureText(fileName, code));
        return;
    }
    nHandle = handle;
}

void Plik::reportWriteFailure(int code) {
    writeFailed_ = true;
    if (failureShown_) return;
    failureShown_ = true;
    if (!quiet_) Niepowodzenie(writeFailureText(fileName_, code == 0 ? FERR_WRITE_FAULT : code));
}

bool Plik::resumeWriting() {
    const bool failed = writeFailed_;
    writeFailed_ = false;
    return failed;
}

void Plik::writeBytes(const std::string& bytes) {
    if (nHandle <= 0 || writeFailed_ || bytes.empty()) return;
    if (FWrite(nHandle, bytes) != bytes.size()) reportWriteFailure(FError());
}

void Plik::zapisz(const std::string& text, bool lineEnd) {
    if (nHandle <= 0) return;
    writeBytes(UTF8 ? oemToUtf8(text) : text);
    if (lineEnd) writeBytes("\r\n");
}

void Plik::bom() {
    zapisz("\xEF\xBB\xBF");
    UTF8 = true;
}

void Plik::zamknij() {
    if (nHandle <= 0) return;
    const int handle = nHandle;
    nHandle = 0;
    if (!FClose(handle)) reportWriteFailure(FError());
}

Value Plik::wczytaj(const std::string& fileName) {
    FileHandle f(FOpen(fileName, FO_READ | FO_SHARED));
    if (!f.valid() || FError() != 0) return {};
    const long long size = FSize(f.get());
    if (size < 0) return {};
    std::string bytes = FRead(f.get(), static_cast<std::size_t>(size));
    if (bytes.size() != static_cast<std::size_t>(size)) return {};
    if (!f.close()) return {};
    return Value(std::move(bytes));
}

bool Plik::zapiszPlik(const std::string& fileName, const std::string& text) {
    if (FExists(fileName)) clearReadOnly(fileName);
    if (atomicWrite(fileName, text)) return true;
    Niepowodzenie(openFailureText(fileName, FError()));
    return false;
}

KAD_REGISTER(Plik, "Plik") {
    using P = Plik;
    c.member("nHandle", &P::nHandle, Vis::Hidden)
        .member("UTF8", &P::UTF8, Vis::Hidden)
        .method("init",
                [](P& p, Args& a) {
                    p.init(fromValue<std::string>(arg(a, 0)), arg(a, 1).toLogical(false), arg(a, 2).toLogical(false));
                    return p.self();
                })
        .method("zapisz", [](P& p, Args& a) { p.zapisz(fromValue<std::string>(arg(a, 0)), arg(a, 1).toLogical(false)); })
        .method("zamknij", &P::zamknij)
        .method("bom", &P::bom)
        .classMethod("wczytaj", [](const ClassInfo&, Args& a) { return P::wczytaj(fromValue<std::string>(arg(a, 0))); })
        .classMethod("zapiszPlik", [](const ClassInfo&, Args& a) {
            P::zapiszPlik(fromValue<std::string>(arg(a, 0)), fromValue<std::string>(arg(a, 1)));
        });
}

}  // namespace kad
