// XML schema validation with libxml2, never over the network: documents are
// read with XML_PARSE_NONET and the schema's includes and imports load only
// from local files in the schema's own folder tree. Messages of the last
// validation queue up for GetNextXmlValidationError, in Windows-1250.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace kad::quorvane {

class SchemaValidator {
public:
    // xmlPath and xsdPath are the system's paths. Code 0 with valid 1 only when
    // the document was read and validated without any error; 5 when a file is
    // missing, 3 when the schema cannot be used (with the reason kept).
    std::int32_t validate(const std::string& xmlPath, const std::string& xsdPath, std::int32_t* valid);
    // Code 0 with the next message, or 2 when there is none.
    std::int32_t next(std::string& message1250);

private:
    std::deque<std::string> messages_;
};

}  // namespace kad::quorvane
