// Each operation: ensureLoaded, one call of the export of its name, then the
// codes it handles itself; every other code goes to unhandledResult.
#include "core/QuorvaneOperations.h"

#include <algorithm>
#include <cstdlib>

#include "core/Quorvane.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

std::string text(const Value& v) { return v.isText() ? v.asText() : std::string(); }

std::string from1250(std::string_view s) { return convert(s, CodePage::Cp1250, CodePage::Cp852); }

void dataMessage() { Niepowodzenie("Nieprawidłowe dane dla połączenia FTP"_cp); }

void loginMessage() {
    Niepowodzenie(
        "Nieprawidłowe dane logowania. Sprawdź nazwę użytkownika i hasło oraz czy użytkownik posiada odpowiednie prawa dostępu do serwera."_cp);
}

std::string host() { return text(Quorvane::staticClass().classVar("cHost")); }

void pathMessage(const std::string& path) { Niepowodzenie("Nieprawidłowa ścieżka "_cp + host() + path); }

// The path operations after FtpClientList's pattern: 4 the login message, 5 the
// path message (unless silent), anything else the failure message.
bool pathOperation(std::string_view function, DllArgs& args, const std::string& shownPath, bool silentOn5 = false) {
    if (!Quorvane::ensureLoaded()) return false;
    const std::int32_t rc = Quorvane::call(function, args);
    if (rc == 0) return true;
    if (rc == 4) loginMessage();
    else if (rc == 5 && !silentOn5) pathMessage(shownPath);
    else if (rc != 5) Quorvane::unhandledResult(function, rc);
    return false;
}

// A reader of the next item: the buffer converted and cleaned, or NIL for 2.
Value nextText(std::string_view function, std::size_t size, bool guard) {
    if (!Quorvane::ensureLoaded()) return {};
    DllBuffer buf = Quorvane::buffer(size);
    DllArgs args{&buf};
    const std::int32_t rc = guard ? Quorvane::guardedCall(function, args) : Quorvane::call(function, args);
    if (rc == 0) return Value(Quorvane::Trim(from1250(buf.text())));
    if (rc != 2) Quorvane::unhandledResult(function, rc);
    return {};
}

bool simple(std::string_view function, DllArgs args) {
    if (!Quorvane::ensureLoaded()) return false;
    const std::int32_t rc = Quorvane::call(function, args);
    if (rc == 0) return true;
    Quorvane::unhandledResult(function, rc);
    return false;
}

std::int32_t number(const Value& v) {
    if (v.isNumber()) return static_cast<std::int32_t>(v.asNumber());
    if (v.isText()) return static_cast<std::int32_t>(std::strtol(v.asText().c_str(), nullptr, 10));
    return 0;
}

}  // namespace

bool QuorvaneOperations::XmlValidate(const Value& xml, const Value& xsd) {
    if (!Quorvane::ensureLoaded()) return false;
    std::int32_t valid = 0;
    DllArgs args{text(xml), text(xsd), &valid};
    const std::int32_t rc = Quorvane::guardedCall("XmlValidate", args);
    if (rc == 0) return valid == 1;
    Quorvane::unhandledResult("XmlValidate", rc);
    return false;
}

Value QuorvaneOperations::GetNextXmlValidationError() { return nextText("GetNextXmlValidationError", 2048, true); }

bool QuorvaneOperations::FtpClientConnectionStringParse(Value& connection, Value& user, Value& password) {
    if (!Quorvane::ensureLoaded()) return false;
    auto field = [](const Value& v) { return DllBuffer(129, Fill(v.isNil() ? std::string(128, ' ') : text(v), 128)); };
    DllBuffer c = field(connection), u = field(user), p = field(password);
    DllArgs args{&c, &u, &p};
    const std::int32_t rc = Quorvane::call("FtpClientConnectionStringParse", args);
    connection = Value(Quorvane::Trim(c.text()));
    user = Value(Quorvane::Trim(u.text()));
    password = Value(Quorvane::Trim(p.text()));
    if (rc == 0) return true;
    if (rc == 3) dataMessage();
    else Quorvane::unhandledResult("FtpClientConnectionStringParse", rc);
    return false;
}

bool QuorvaneOperations::FtpClientInitialize(Value& connection, Value& user, Value& password) {
    if (!Quorvane::ensureLoaded()) return false;
    Quorvane::trace("FtpClientInitialize");
    Quorvane::staticClass().classVar("cHost") = Value();
    if (!FtpClientConnectionStringParse(connection, user, password)) return false;
    if (text(user).empty() || text(password).empty()) {
        const Value prompt = ClassObject("OknoLogowania");
        if (prompt.isNil()) return false;  // no prompt to ask with: as if cancelled
        const Value w = send(prompt, "new", from1250(text(connection)), user, password);
        if (!w.isObject() || !get(w, "lSukces").toLogical(false)) return false;
        connection = Value(convert(text(get(w, "cHost")), CodePage::Cp852, CodePage::Cp1250));
        user = get(w, "cUzytkownik");
        password = get(w, "cHaslo");
    }
    DllArgs args{text(connection), text(user), text(password)};
    const std::int32_t rc = Quorvane::call("FtpClientInitialize", args);
    if (rc == 0) {
        Quorvane::staticClass().classVar("cHost") = Value(text(connection));
        return true;
    }
    if (rc == 3) dataMessage();
    else Quorvane::unhandledResult("FtpClientInitialize", rc);
    return false;
}

bool QuorvaneOperations::FtpClientList(const Value& path) {
    DllArgs args{text(path)};
    return pathOperation("FtpClientList", args, text(path));
}

Value QuorvaneOperations::GetNextFtpClientListItem() { return nextText("GetNextFtpClientListItem", 1024, false); }

bool QuorvaneOperations::FtpClientDownload(const Value& first, const Value& second) {
    DllArgs args{text(first), text(second)};
    return pathOperation("FtpClientDownload", args, text(first), true);
}

bool QuorvaneOperations::FtpClientUpload(const Value& serverPath, const Value& second) {
    DllArgs args{text(serverPath), text(second)};
    return pathOperation("FtpClientUpload", args, text(serverPath));
}

bool QuorvaneOperations::FtpClientDeleteFile(const Value& path) {
    DllArgs args{text(path)};
    return pathOperation("FtpClientDeleteFile", args, text(path));
}

bool QuorvaneOperations::FtpClientRemoveDirectory(const Value& path) {
    DllArgs args{text(path)};
    return pathOperation("FtpClientRemoveDirectory", args, text(path));
}

bool QuorvaneOperations::FtpClientCreateDirectory(const Value& path) {
    DllArgs args{text(path)};
    return pathOperation("FtpClientCreateDirectory", args, text(path));
}

bool QuorvaneOperations::FtpClientRename(const Value& oldPath, const Value& newPath) {
    DllArgs args{text(oldPath), text(newPath)};
    return pathOperation("FtpClientRename", args, text(oldPath) + " lub "_cp + host() + text(newPath));
}

// The library's TcpClientConnect takes a host text and a port number; a port
// given as text is read as its number, since a C function has one signature.
bool QuorvaneOperations::TcpClientConnect(const Value& first, const Value& second) {
    return simple("TcpClientConnect", {text(first), number(second)});
}

bool QuorvaneOperations::TcpClientDisconnect() {
    if (!Quorvane::ensureLoaded()) return false;
    DllArgs none;
    const std::int32_t rc = Quorvane::call("TcpClientDisconnect", none);
    if (rc == 0 || rc == 2) return true;
    Quorvane::unhandledResult("TcpClientDisconnect", rc);
    return false;
}

bool QuorvaneOperations::TcpClientSend(const Value& data) { return simple("TcpClientSend", {text(data)}); }

Value QuorvaneOperations::TcpClientReceive(const Value& timeout) {
    if (!Quorvane::ensureLoaded()) return Value(false);
    DllBuffer buf = Quorvane::buffer(4096);
    DllArgs args{&buf, timeout.isNil() ? std::int32_t{10} : number(timeout)};
    const std::int32_t rc = Quorvane::call("TcpClientReceive", args);
    if (rc == 0) return Value(buf.text());
    Quorvane::unhandledResult("TcpClientReceive", rc);
    return Value(std::string());
}

// Only the address goes to the trace: never the user information (a password
// may stand there), a query string, a fragment, a header or the body. The
// user information runs to the last "@" before the host. A password may hold
// a raw "/", "?" or "#" (a typed URL is not always well formed), so when the
// text before the first of them has a ":" and an "@" follows, the last "@"
// ends the user information: an address with a port and an "@" in its path
// or query then shows less of itself, rather than a password ever showing.
std::string QuorvaneOperations::addressForTrace(const std::string& url) {
    std::string u = url;
    const std::size_t scheme = u.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t delimiter = std::min(u.find_first_of("/?#", start), u.size());
    const std::size_t colon = u.find(':', start);
    const std::size_t last = u.rfind('@');
    if (colon < delimiter && last != std::string::npos && last > delimiter) {
        u.erase(start, last + 1 - start);
    } else if (const std::size_t at = delimiter > start ? u.rfind('@', delimiter - 1) : std::string::npos;
               at != std::string::npos && at >= start) {
        u.erase(start, at + 1 - start);
    }
    return u.substr(0, u.find_first_of("?#", start));
}

bool QuorvaneOperations::HttpPost(const Value& url, const Value& second, const Value& third, const Value& fourth) {
    if (!Quorvane::ensureLoaded()) return false;
    const std::string u = text(url);
    Quorvane::trace("POST "_cp + addressForTrace(u));
    DllArgs args{u, text(second), text(third), convert(text(fourth), CodePage::Cp852, CodePage::Cp1250)};
    const std::int32_t rc = Quorvane::call("HttpPost", args);
    if (rc == 0) return true;
    Quorvane::unhandledResult("HttpPost", rc);
    return false;
}

double QuorvaneOperations::GetHttpResponseStatusCode() {
    if (!Quorvane::ensureLoaded()) return 0;
    std::int32_t status = 0;
    DllArgs args{&status};
    const std::int32_t rc = Quorvane::call("GetHttpResponseStatusCode", args);
    if (rc == 0) {
        Quorvane::trace(std::to_string(status));
        return status;
    }
    if (rc != 2) Quorvane::unhandledResult("GetHttpResponseStatusCode", rc);
    return 0;
}

// The content itself is never traced: only its length.
std::string QuorvaneOperations::GetHttpResponseContent() {
    if (!Quorvane::ensureLoaded()) return {};
    std::int32_t length = 0;
    DllArgs lengthArgs{&length};
    std::int32_t rc = Quorvane::call("GetHttpResponseContentLength", lengthArgs);
    if (rc != 0) {
        if (rc != 2) Quorvane::unhandledResult("GetHttpResponseContentLength", rc);
        return {};
    }
    DllBuffer buf = Quorvane::buffer(static_cast<std::size_t>(std::max(length, 0)) + 1);
    DllArgs args{&buf};
    rc = Quorvane::call("GetHttpResponseContent", args);
    if (rc == 0) {
        std::string content = Quorvane::Trim(from1250(buf.text()));
        Quorvane::trace("Odpowiedź: "_cp + std::to_string(content.size()) + " B");
        return content;
    }
    if (rc != 2) Quorvane::unhandledResult("GetHttpResponseContent", rc);
    return {};
}

std::string QuorvaneOperations::withoutPolishLetters(std::string_view cp852) {
    static const std::string from = "ąćęłńóśżźĄĆĘŁŃÓŚŻŹ"_cp;
    static const std::string to = "acelnoszzACELNOSZZ";
    std::string out(cp852);
    for (auto& ch : out)
        if (auto at = from.find(ch); at != std::string::npos) ch = to[at];
    return out;
}

namespace {

// A print job goes by reference with its length: a text argument would end
// at the first zero byte, and ESC/POS data carry them.
bool printJob(std::string_view function, const Value& printer, const std::string& data) {
    DllBuffer bytes(data.size() + 1, data);
    return simple(function, {text(printer), &bytes, static_cast<std::int32_t>(data.size())});
}

}  // namespace

bool QuorvaneOperations::ZplPrint(const Value& printer, const Value& script) {
    return printJob("ZplPrint", printer, withoutPolishLetters(text(script)));
}

bool QuorvaneOperations::EscPosPrint(const Value& printer, const Value& data) {
    return printJob("EscPosPrint", printer, text(data));
}

Value QuorvaneOperations::GetLongFileName(const Value& path) {
    if (!Quorvane::ensureLoaded()) return path;
    DllBuffer buf = Quorvane::buffer(1024);
    DllArgs args{text(path), &buf};
    if (Quorvane::call("GetLongFileName", args) != 0) return path;
    return Value(TrimEx(buf.text()));
}

}  // namespace kad
