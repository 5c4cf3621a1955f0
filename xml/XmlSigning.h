// The signing tool's calls behind XMLDocument's SignSubPath, signWithXades,
// getInfoFromCertificate and calculateHashForB64: each writes its input to a
// fresh private temporary file, runs Ostrel.exe with an argument vector (never a
// command line) and reads the tool's result file, which is XML.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class XMLDocument;

namespace xmlsign {

// Runs the tool and waits: argv[0] is the program, every element 1250 bytes.
using ToolRunner = std::function<int(std::vector<std::string> argv)>;
// Tests put a recorder in place of RunShell; an empty runner restores it.
// Gives back the previous runner.
ToolRunner installRunner(ToolRunner runner);

std::string SignSubPath();
Value signWithXades(XMLDocument& document, const Value& mode, const Value& name, const Value& content);
Value getInfoFromCertificate(const Value& certificate);
std::string calculateHashForB64(const Value& content);

}  // namespace xmlsign
}  // namespace kad
