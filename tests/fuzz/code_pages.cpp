// libFuzzer target: the code-page converters on any bytes: every pair of the
// runtime's code pages, the Windows and OEM conversions, and the XML
// library's UTF-8 converters. Code page 852 through UTF-8 and back must give
// the same bytes, since every 852 byte has a character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/text/CodePage.h"
#include "tests/fuzz/FuzzSupport.h"
#include "xml/XMLDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    const std::string_view bytes = fuzz::text(data, size);
    const CodePage pages[] = {CodePage::Cp852, CodePage::Cp1250, CodePage::Iso8859_2, CodePage::Utf8};
    for (CodePage from : pages)
        for (CodePage to : pages) convert(bytes, from, to);
    ConvToOemCP(bytes);
    ConvToAnsiCP(bytes);
    XMLDocument::UTFtoOEM(bytes);
    XMLDocument::OEMtoUTF(bytes, true);
    XMLDocument::OEMtoUTF(bytes, false);
    if (convert(convert(bytes, CodePage::Cp852, CodePage::Utf8), CodePage::Utf8, CodePage::Cp852) != bytes) std::abort();
    return 0;
}
