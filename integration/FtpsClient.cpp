// FtpsClient: every transfer is one by-name call of the bridge's class
// methods; the error text follows the bridge after each transfer (so a success
// clears it) but a good listing leaves it, as the host reads isError that way.
#include "integration/FtpsClient.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Passes file operations to a bridge class reached by name and keeps what its caller needs between
// calls: the login values, whether the start succeeded, and the last error text. A good init opens
// the way; until then operation refuses and list gives an empty array, both without calling the
// bridge. Download, upload, rename and the delete and create calls share operation, while list has
// its own loop because it fetches its items one at a time. isError then judges the stored error
// text, so it speaks of the latest call that wrote it.
Value bridge() { return ClassObject("Quorvane"); }

std::string quoted(const Args& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += "\"" + (args[i].isText() ? args[i].asText() : Var2Char(args[i])) + "\"";
    }
    return out;
}

}  // namespace

void FtpsClient::init(const Value& host, const Value& user, const Value& password) {
    Args a{host, user, password};
    lInitialized = send(bridge(), "FtpClientInitialize", a).toLogical(false);
    if (!lInitialized) return;
    // The login values are kept only after a good start, and are read from the array handed to the
    // call, not from the parameters.
    cHost = a[0];
    cUserName = a[1];
    cPassword = a[2];
}

bool FtpsClient::operation(const char* method, const char* bridgeCall, Args& args) {
    if (!lInitialized) return false;
    diag::trace("+FtpClient:" + std::string(method) + "(" + quoted(args) + ")");
    // The bridge works on a copy, so changes it makes to its arguments do not reach the caller's
    // array.
    Args copy = args;
    const bool ok = send(bridge(), bridgeCall, copy).toLogical(false);
    cException = send(bridge(), "GetLastException");
    diag::trace("-FtpClient:" + std::string(method) + "(...) -> " + Var2Char(Value(ok)));
    return ok;
}

Value FtpsClient::list(const Value& path) {
    auto items = makeArray({});
    if (!lInitialized) return Value(items);
    diag::trace("+FtpClient:list(\"" + (path.isText() ? path.asText() : Var2Char(path)) + "\")");
    if (send(bridge(), "FtpClientList", path).toLogical(false)) {
        // The first item that is not text, or is empty, ends the listing: "a.txt", "b.txt", NIL
        // gives an array of two.
        for (Value v; (v = send(bridge(), "GetNextFtpClientListItem")).isText() && !v.asText().empty();) items->add(v);
    } else {
        cException = send(bridge(), "GetLastException");
        // isError looks for a non-empty text, so a failed listing for which the bridge has none
        // gets this one; otherwise it would pass for an empty folder.
        if (!cException.isText() || cException.asText().empty()) cException = Value("Błąd"_cp);
    }
    diag::trace("-FtpClient:list(...) -> " + Var2Char(Value(items)));
    return Value(items);
}

bool FtpsClient::isError() const {
    // Before a good start there may be no error text at all, so the flag alone decides.
    if (!lInitialized) return true;
    return cException.isText() && !cException.asText().empty();
}

std::string FtpsClient::connectionString() const {
    const std::string host = cHost.toText(), user = cUserName.toText(), password = cPassword.toText();
    std::string out, hostPart = host;
    if (host.starts_with("ftps://")) {
        out = "ftps://";
        hostPart = host.substr(7);
    } else if (host.starts_with("ftp://")) {
        out = "ftp://";
        hostPart = host.substr(6);
    }
    if (!user.empty()) {
        out += user;
        if (!password.empty()) out += ":" + password;
        out += "@";
    }
    return out + hostPart;
}

KAD_REGISTER(FtpsClient, "FtpsClient") {
    using F = FtpsClient;
    auto op = [](const char* method, const char* bridgeCall, std::size_t arity) {
        return [method, bridgeCall, arity](F& f, Args& a) {
            Args args(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(arity, a.size())));
            // The bridge call gets exactly `arity` arguments: with arity 2, a third is dropped and
            // a missing second becomes a default Value.
            args.resize(arity);
            return f.operation(method, bridgeCall, args);
        };
    };
    c.member("cHost", &F::cHost, Vis::Hidden)
        .member("cUserName", &F::cUserName, Vis::Hidden)
        .member("cPassword", &F::cPassword, Vis::Hidden)
        .member("lInitialized", &F::lInitialized, Vis::Hidden)
        .member("cException", &F::cException, Vis::Hidden)
        .method("init",
                [](F& f, Args& a) {
                    f.init(arg(a, 0), arg(a, 1), arg(a, 2));
                    return f.self();
                })
        .method("list", [](F& f, Args& a) { return f.list(arg(a, 0)); })
        .method("download", op("download", "FtpClientDownload", 2))
        .method("upload", op("upload", "FtpClientUpload", 2))
        .method("deleteFile", op("deleteFile", "FtpClientDeleteFile", 1))
        .method("removeDirectory", op("removeDirectory", "FtpClientRemoveDirectory", 1))
        .method("rename", op("rename", "FtpClientRename", 2))
        .method("createDirectory", op("createDirectory", "FtpClientCreateDirectory", 1))
        .method("isError", [](F& f, Args&) { return f.isError(); })
        .method("connectionString", [](F& f, Args&) { return f.connectionString(); })
        .classMethod("INITCLASS", [](const ClassInfo&, Args&) {});
}

}  // namespace kad
