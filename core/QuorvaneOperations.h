// The operations of Quorvane that reach the functions of Quorvane.dll: XML
// schema validation, the FTP client, HTTP POST, the TCP client, raw printing
// and long file names. Each loads the libraries first and answers its
// not-loaded value when they cannot be had. Texts passed by reference are
// Values the caller sees changed.
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kad {

struct QuorvaneOperations {
    static bool XmlValidate(const Value& xml, const Value& xsd);
    static Value GetNextXmlValidationError();
    static bool FtpClientInitialize(Value& connection, Value& user, Value& password);
    static bool FtpClientConnectionStringParse(Value& connection, Value& user, Value& password);
    static bool FtpClientList(const Value& path);
    static Value GetNextFtpClientListItem();
    static bool FtpClientDownload(const Value& first, const Value& second);
    static bool FtpClientUpload(const Value& serverPath, const Value& second);
    static bool FtpClientDeleteFile(const Value& path);
    static bool FtpClientRemoveDirectory(const Value& path);
    static bool FtpClientRename(const Value& oldPath, const Value& newPath);
    static bool FtpClientCreateDirectory(const Value& path);
    static bool TcpClientConnect(const Value& host, const Value& port);
    static bool TcpClientDisconnect();
    static bool TcpClientSend(const Value& data);
    static Value TcpClientReceive(const Value& timeout);
    static bool HttpPost(const Value& url, const Value& second, const Value& third, const Value& fourth);
    static double GetHttpResponseStatusCode();
    static std::string GetHttpResponseContent();
    static bool ZplPrint(const Value& printer, const Value& script);
    static bool EscPosPrint(const Value& printer, const Value& data);
    static Value GetLongFileName(const Value& path);

    // The address as the trace shows it: no user information, query or fragment.
    static std::string addressForTrace(const std::string& url);
    // Every Polish letter of a ZPL script replaced by its base letter.
    static std::string withoutPolishLetters(std::string_view cp852);
};

}  // namespace kad
