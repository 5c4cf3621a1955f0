// libxml2 holds its error handlers and entity loader process-wide; the
// library's lock makes one validation at a time, so the folder the loader
// allows and the queue the handlers fill are set for the length of one call.
#include "outside/auxlib/quorvane/SchemaValidator.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "outside/auxlib/quorvane/LastException.h"
#include "outside/auxlib/quorvane/QuorvaneCodes.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace kad::quorvane {

namespace fs = std::filesystem;

namespace {

fs::path& allowedFolder() {
    static fs::path p;
    return p;
}

xmlExternalEntityLoader& defaultLoader() {
    static xmlExternalEntityLoader l = xmlGetExternalEntityLoader();
    return l;
}

bool isLocalBelow(const std::string& url, const fs::path& folder) {
    std::string path = url;
    if (path.rfind("file://", 0) == 0) path.erase(0, 7);
    if (path.find("://") != std::string::npos || folder.empty()) return false;
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto [f, q] = std::mismatch(folder.begin(), folder.end(), p.begin(), p.end());
    return f == folder.end();
}

// Anything but a local file inside the schema's folder is refused, so no
// schema can make the validator reach the network or read elsewhere.
xmlParserInputPtr localOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (!url || !isLocalBelow(url, allowedFolder())) {
        LastException::set(std::string("refused to load ") + (url ? url : "?"));
        return nullptr;
    }
    return defaultLoader()(url, id, ctxt);
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

void collect(void* queue, xmlErrorPtr e) {
    if (!e || !e->message) return;
    std::string text = trimmed(e->message);
    if (e->line > 0) text = "line " + std::to_string(e->line) + ": " + text;
    static_cast<std::deque<std::string>*>(queue)->push_back(convert(text, CodePage::Utf8, CodePage::Cp1250));
}

struct Scope {
    explicit Scope(void* queue, fs::path folder) {
        allowedFolder() = std::move(folder);
        defaultLoader();
        xmlSetExternalEntityLoader(localOnlyLoader);
        xmlSetStructuredErrorFunc(queue, collect);
    }
    ~Scope() {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetExternalEntityLoader(defaultLoader());
        allowedFolder().clear();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

fs::path osFile(const std::string& path1250) {
    try {
        std::error_code ec;
        fs::path p = toOsPath(path1250);
        return fs::is_regular_file(p, ec) ? p : fs::path();
    } catch (const PathError&) {
        return {};
    }
}

}  // namespace

std::int32_t SchemaValidator::validate(const std::string& xmlPath, const std::string& xsdPath, std::int32_t* valid) {
    messages_.clear();
    if (valid) *valid = 0;
    const fs::path xml = osFile(xmlPath), xsd = osFile(xsdPath);
    if (xml.empty() || xsd.empty()) {
        LastException::set(xml.empty() ? "XML file not found" : "schema file not found");
        return kInvalidPath;
    }
    std::deque<std::string> schemaErrors;
    Scope scope(&schemaErrors, fs::weakly_canonical(xsd).parent_path());

    std::unique_ptr<xmlSchemaParserCtxt, void (*)(xmlSchemaParserCtxtPtr)> pctx(
        xmlSchemaNewParserCtxt(xsd.c_str()), xmlSchemaFreeParserCtxt);
    if (!pctx) return kInvalidData;
    xmlSchemaSetParserStructuredErrors(pctx.get(), collect, &schemaErrors);
    std::unique_ptr<xmlSchema, void (*)(xmlSchemaPtr)> schema(xmlSchemaParse(pctx.get()), xmlSchemaFree);
    if (!schema) {
        LastException::set("invalid schema" + (schemaErrors.empty() ? std::string() : ": " +
                           convert(schemaErrors.front(), CodePage::Cp1250, CodePage::Utf8)));
        return kInvalidData;
    }

    // A document that cannot even be read is not valid: its parse errors are
    // the messages.
    xmlSetStructuredErrorFunc(&messages_, collect);
    // The document is read here, not through the loader: the loader admits only
    // the schema's own folder, and the document is usually elsewhere (a
    // temporary file). What the document itself refers to still goes through it.
    std::ifstream in(xml, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), xml.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc) {
        if (messages_.empty()) messages_.push_back("document cannot be read");
        return kOk;
    }
    std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> vctx(xmlSchemaNewValidCtxt(schema.get()),
                                                                               xmlSchemaFreeValidCtxt);
    if (!vctx) return kException;
    xmlSchemaSetValidStructuredErrors(vctx.get(), collect, &messages_);
    const int rc = xmlSchemaValidateDoc(vctx.get(), doc.get());
    if (rc < 0) {
        LastException::set("validation could not run");
        return kException;
    }
    if (valid && rc == 0 && messages_.empty()) *valid = 1;
    return kOk;
}

std::int32_t SchemaValidator::next(std::string& message) {
    if (messages_.empty()) return kNoData;
    message = std::move(messages_.front());
    messages_.pop_front();
    return kOk;
}

}  // namespace kad::quorvane
