// Quorvane.dll: the exports the Quorvane bridge calls, each returning one of
// the result codes. One lock makes the exports run one at a time (the wait and
// progress windows call from their own threads); each clears the last
// exception when it starts, and no exception ever leaves the library: it
// becomes code 1 with its text. Texts given back are Windows-1250 and never
// longer than the buffer each function documents, NUL included.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>

#include "outside/auxlib/AuxOut.h"
#include "outside/auxlib/quorvane/FtpSession.h"
#include "outside/auxlib/quorvane/HttpSession.h"
#include "outside/auxlib/quorvane/LastException.h"
#include "outside/auxlib/quorvane/QuorvaneCodes.h"
#include "outside/auxlib/quorvane/RawPrinter.h"
#include "outside/auxlib/quorvane/SchemaValidator.h"
#include "outside/auxlib/quorvane/TcpSession.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace {

using namespace kad::quorvane;

// Translates the C calls of the bridge into calls on one process-wide State that holds the
// validator and the FTP, HTTP and TCP sessions. Nearly every export hands a lambda to guardedCall,
// which supplies locking, clearing and the conversion of exceptions into codes. Because the
// sessions live on between calls, the exports work in sequences: a validation, listing or post
// leaves its result in State, and later calls fetch it. GetLastException has to come directly
// after the failed call, since the next guarded export wipes the text.
constexpr std::size_t kExceptionSize = 1024;
constexpr std::size_t kValidationSize = 2048;
constexpr std::size_t kConnectionSize = 128;
constexpr std::size_t kListItemSize = 1024;
constexpr std::size_t kLongNameSize = 1024;

// The mutex covers the sessions and the last-exception slot alike, so both may be touched only
// while it is held.
struct State {
    std::mutex lock;
    SchemaValidator validator;
    FtpSession ftp;
    HttpSession http;
    TcpSession tcp;
};

// Built on first use; the language makes that first construction thread-safe, which matters
// because the lock itself lives inside.
State& state() {
    static State s;
    return s;
}

// A null pointer becomes an empty string, so the code behind the exports never sees null for a
// text argument. Copying stops at the first NUL.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

// A server path may not carry a line break: it would end the FTP command.
bool safePath(const std::string& p) { return p.find_first_of("\r\n") == std::string::npos; }

// Runs f under the lock and returns its code, or kException when it throws. The mutex is not
// recursive, so f must not call another export or guardedCall: it would wait for itself. The lock
// is held until f returns, so a long transfer keeps the other exports waiting.
template <class F>
std::int32_t guardedCall(F f) {
    std::lock_guard lk(state().lock);
    LastException::clear();
    try {
        return f();
    } catch (const std::exception& e) {
        LastException::set(e.what());
    } catch (...) {
        LastException::set("unknown exception");
    }
    return kException;
}

}  // namespace

// Takes the lock by hand instead of using guardedCall, which would clear the very text to be
// returned. Reading does not empty the slot, so a second call gives the same text.
KAD_AUX_EXPORT std::int32_t GetLastException(char* buffer) {
    std::lock_guard lk(state().lock);
    kad::writeOut(buffer, kExceptionSize, kad::convert(LastException::text(), kad::CodePage::Utf8, kad::CodePage::Cp1250));
    return kOk;
}

// A new validation discards messages of the previous one that were not fetched yet.
KAD_AUX_EXPORT std::int32_t XmlValidate(const char* xml, const char* xsd, std::int32_t* valid) {
    return guardedCall([&] { return state().validator.validate(text(xml), text(xsd), valid); });
}

KAD_AUX_EXPORT std::int32_t GetNextXmlValidationError(char* buffer) {
    return guardedCall([&] {
        std::string message;
        // next removes the message it hands out, so the caller repeats the call until kNoData; the
        // buffer is written only for kOk.
        const std::int32_t rc = state().validator.next(message);
        if (rc == kOk) kad::writeOut(buffer, kValidationSize, message);
        return rc;
    });
}

KAD_AUX_EXPORT std::int32_t FtpClientConnectionStringParse(char* connection, char* user, char* password) {
    return guardedCall([&] {
        if (!connection || !user || !password) return kInvalidData;
        // All three buffers are read and written in place. strnlen stops at 128 bytes, so a buffer
        // without a NUL is not read past its size. The given user and password seed the target
        // because parse leaves them alone when the connection string has none.
        FtpTarget t{"", std::string(user, strnlen(user, kConnectionSize)),
                    std::string(password, strnlen(password, kConnectionSize))};
        if (!FtpSession::parse(std::string(connection, strnlen(connection, kConnectionSize)), t)) {
            LastException::set("the FTP connection string cannot be read");
            return kInvalidData;
        }
        // Written only after a successful parse, so a refused string leaves the caller's buffers
        // as they were.
        kad::writeOut(connection, kConnectionSize, t.server);
        kad::writeOut(user, kConnectionSize, t.user);
        kad::writeOut(password, kConnectionSize, t.password);
        return kOk;
    });
}

KAD_AUX_EXPORT std::int32_t FtpClientInitialize(const char* connection, const char* user, const char* password) {
    return guardedCall([&] { return state().ftp.initialize(FtpTarget{text(connection), text(user), text(password)}); });
}

KAD_AUX_EXPORT std::int32_t FtpClientList(const char* path) {
    // A null path counts as empty and is passed on to list, unlike in ftpCommand, which refuses
    // it.
    return guardedCall([&] { return safePath(text(path)) ? state().ftp.list(text(path)) : kInvalidPath; });
}

KAD_AUX_EXPORT std::int32_t GetNextFtpClientListItem(char* buffer) {
    return guardedCall([&] {
        std::string item;
        const std::int32_t rc = state().ftp.nextItem(item);
        if (rc == kOk) kad::writeOut(buffer, kListItemSize, item);
        return rc;
    });
}

// The first path is the one on the server.
KAD_AUX_EXPORT std::int32_t FtpClientDownload(const char* serverPath, const char* localPath) {
    return guardedCall([&] {
        // Only the server path is tested for line breaks, because the local one never becomes part
        // of an FTP command.
        return safePath(text(serverPath)) ? state().ftp.download(text(serverPath), text(localPath)) : kInvalidPath;
    });
}

KAD_AUX_EXPORT std::int32_t FtpClientUpload(const char* serverPath, const char* localPath) {
    return guardedCall([&] {
        return safePath(text(serverPath)) ? state().ftp.upload(text(serverPath), text(localPath)) : kInvalidPath;
    });
}

namespace {

std::int32_t ftpCommand(const char* verb, const char* path) {
    return guardedCall([&] {
        const std::string p = text(path);
        // Without a path the verb would go out with no argument, so an empty or null one ends here
        // with kInvalidPath.
        if (p.empty() || !safePath(p)) return kInvalidPath;
        return state().ftp.command({std::string(verb) + " " + p});
    });
}

}  // namespace

KAD_AUX_EXPORT std::int32_t FtpClientDeleteFile(const char* path) { return ftpCommand("DELE", path); }
KAD_AUX_EXPORT std::int32_t FtpClientRemoveDirectory(const char* path) { return ftpCommand("RMD", path); }
KAD_AUX_EXPORT std::int32_t FtpClientCreateDirectory(const char* path) { return ftpCommand("MKD", path); }

// A new name without a folder stays in the old one's folder.
KAD_AUX_EXPORT std::int32_t FtpClientRename(const char* oldPath, const char* newPath) {
    return guardedCall([&] {
        const std::string from = text(oldPath);
        std::string to = text(newPath);
        if (from.empty() || to.empty() || !safePath(from) || !safePath(to)) return kInvalidPath;
        if (to.find('/') == std::string::npos) {
            const auto slash = from.rfind('/');
            // The slash is kept with the folder: from "/in/a.txt" and to "b.txt" the last slash is
            // at 3, substr takes "/in/", and the target is "/in/b.txt". When the old name has no
            // slash either, the new one stays as given.
            if (slash != std::string::npos) to = from.substr(0, slash + 1) + to;
        }
        // FTP renames in two steps: RNFR names the source and RNTO must follow it directly, so
        // both go in one command call, in this order.
        return state().ftp.command({"RNFR " + from, "RNTO " + to});
    });
}

KAD_AUX_EXPORT std::int32_t HttpPost(const char* url, const char* contentType, const char* headers, const char* body) {
    return guardedCall([&] { return state().http.post(text(url), text(contentType), text(headers), text(body)); });
}

KAD_AUX_EXPORT std::int32_t GetHttpResponseStatusCode(std::int32_t* code) {
    return guardedCall([&] { return state().http.status(code); });
}

KAD_AUX_EXPORT std::int32_t GetHttpResponseContentLength(std::int32_t* length) {
    return guardedCall([&] { return state().http.contentLength(length); });
}

KAD_AUX_EXPORT std::int32_t GetHttpResponseContent(char* buffer) {
    return guardedCall([&] { return state().http.content(buffer); });
}

KAD_AUX_EXPORT std::int32_t TcpClientConnect(const char* host, std::int32_t port) {
    return guardedCall([&] { return state().tcp.connect(text(host), port); });
}

KAD_AUX_EXPORT std::int32_t TcpClientDisconnect() {
    return guardedCall([&] { return state().tcp.disconnect(); });
}

KAD_AUX_EXPORT std::int32_t TcpClientSend(const char* data) {
    return guardedCall([&] { return state().tcp.send(text(data)); });
}

KAD_AUX_EXPORT std::int32_t TcpClientReceive(char* buffer, std::int32_t timeoutSeconds) {
    return guardedCall([&] { return state().tcp.receive(buffer, timeoutSeconds); });
}

namespace {

// The job comes with its length, so that binary data (ESC/POS's zero bytes)
// reach the printer whole and a label is never cut at a stray NUL.
std::string job(const char* data, std::int32_t length) {
    // A null pointer or negative length gives an empty job; cast to size_t, a negative length
    // would turn into a huge one.
    if (!data || length < 0) return {};
    return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

KAD_AUX_EXPORT std::int32_t ZplPrint(const char* printer, const char* script, std::int32_t length) {
    return guardedCall([&] { return RawPrinter::print(text(printer), job(script, length)); });
}

KAD_AUX_EXPORT std::int32_t EscPosPrint(const char* printer, const char* data, std::int32_t length) {
    return guardedCall([&] { return RawPrinter::print(text(printer), job(data, length)); });
}

// The full form of an existing path; any other path comes back as given.
KAD_AUX_EXPORT std::int32_t GetLongFileName(const char* path, char* buffer) {
    return guardedCall([&] {
        const std::string given = text(path);
        std::string answer = given;
        try {
            std::error_code ec;
            // canonical needs the path to exist and also resolves symbolic links. With ec it
            // reports failure without throwing, so a missing file leaves answer equal to the given
            // text; a name toOsPath rejects ends the same way through the catch.
            const auto full = std::filesystem::canonical(kad::toOsPath(given), ec);
            if (!ec) answer = kad::fromOsPath(full);
        } catch (const kad::PathError&) {
        }
        kad::writeOut(buffer, kLongNameSize, answer);
        return kOk;
    });
}
