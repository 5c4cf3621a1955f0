// The tolerant, position-driven XML reader behind XMLDocument:load. Comments and
// CDATA sections are taken out of the raw text first; then the text is split at
// "<" and ">" into tags and text, and only then converted to code page 852, piece
// by piece, so that a character the conversion turns into a double quotation mark
// can never end an attribute value. Tags are found by "<" and ">", an end tag
// closes whatever element is open, and unterminated constructs end the parse.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class XMLObject;

// What the text is converted from before it is parsed.
enum class XmlSource { Oem852, Utf8, Windows1250 };

class XmlParser {
public:
    // The text without its comments; an unterminated comment drops the rest.
    static std::string withoutComments(std::string_view text);
    // Each CDATA section replaced by its content, escaped (and trimmed when
    // trim is set) so that it reads back as that content; an unterminated
    // section drops the rest.
    static std::string withCdataEscaped(std::string_view text, bool trim);
    // The encoding an encoding="..." anywhere in the text names, in the order
    // Windows-1250, windows-1250, UTF-8, ISO-8859-2; UTF-8 when none of them.
    static XmlSource declaredSource(std::string_view text);

    // noEnd holds lower-case names of elements that never have an end tag.
    XmlParser(XmlSource source, std::vector<std::string> noEnd);
    // Hangs the document's elements under root. Stops at an end tag with no
    // open element and at a "<" that no ">" follows, keeping what was built.
    void parse(std::string_view text, const std::shared_ptr<XMLObject>& root);

private:
    void appendConverted(std::string& out, std::string_view raw) const;
    bool tag(std::string_view raw, std::string_view following);
    void convertTag(std::string_view raw);
    std::string textValue(std::string_view raw);

    XmlSource source_;
    std::vector<std::string> noEnd_;
    std::vector<std::shared_ptr<XMLObject>> open_;
    std::string tag_;                  // the converted tag text
    std::vector<std::size_t> quotes_;  // where tag_ holds a double quotation mark of the source
    std::string scratch_;
    std::vector<Value> atributes_;  // the pairs of the tag being read
};

}  // namespace kad
