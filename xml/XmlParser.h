// The tolerant, position-driven XML reader behind XMLDocument:load. Comments and
// CDATA sections are taken out of the raw text first; then the whole text is
// converted to code page 852 in one pass into the tree's own buffer, and split
// at "<" and ">" into tags and text there; a double quotation mark that the
// conversion wrote never delimits an attribute value. An end tag closes
// whatever element is open, and unterminated constructs end the parse.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlTree.h"

namespace kad {

// What the text is converted from before it is parsed.
enum class XmlSource { Oem852, Utf8, Windows1250 };

class XmlParser {
public:
    // The text without its comments; an unterminated comment drops the rest.
    static std::string withoutComments(std::string_view text);
    // The same written into out, which has room for size bytes and may be
    // data itself; the length written.
    static std::size_t withoutComments(const char* data, std::size_t size, char* out);
    // Each CDATA section replaced by its content, escaped (and trimmed when
    // trim is set) so that it reads back as that content; an unterminated
    // section drops the rest.
    static std::string withCdataEscaped(std::string_view text, bool trim);
    // Whether the text holds "<!--" or "<![CDATA[" (a marker beginning "<!").
    static bool holdsMarker(std::string_view text, std::string_view marker);
    // The encoding an encoding="..." anywhere in the text names, in the order
    // Windows-1250, windows-1250, UTF-8, ISO-8859-2; UTF-8 when none of them.
    // What the parse would count in the text first: its "<" and whether an "&" stands there.
    struct Survey {
        std::size_t tags = 0;
        bool amp = false;
    };
    // When bang is given, it says whether the text holds a "!"; when it
    // does, the search stops there and the result means nothing. Otherwise,
    // when survey is given, it is filled in the same pass.
    static XmlSource declaredSource(std::string_view text, bool* bang = nullptr, Survey* survey = nullptr);

    // noEnd holds lower-case names of elements that never have an end tag.
    XmlParser(XmlSource source, std::vector<std::string> noEnd);
    // The document's elements under the tree's pseudo-root. Stops at an end
    // tag with no open element and at a "<" that no ">" follows, keeping what
    // was built. Text beyond the first 4 GB is not read.
    // known: the text's survey, when declaredSource has made it.
    std::shared_ptr<XmlTree> parse(std::string_view text, const Survey* known = nullptr);

private:
    struct Open {
        XmlTree::Index node, lastChild;
    };

    std::size_t convert(std::string_view text, char* out, std::size_t at);
    bool tag(std::size_t begin, std::size_t end, std::size_t next);
    void sourceQuotes(std::size_t begin, std::size_t end);
    XmlTree::Range trimmedRange(std::size_t begin, std::size_t end) const;
    // Most values hold no "&" and return at once, without a call.
    XmlTree::Range unescaped(XmlTree::Range r) {
        if (ampAt_ == std::string_view::npos && r.offset >= ampFrom_) return r;
        return unescapedAmp(r);
    }
    XmlTree::Range unescapedAmp(XmlTree::Range r);
    // The attributes of a short attribute text in one pass; false when the
    // text is too long for it (or the vector unit is missing), nothing read.
    bool attributesByBits(std::size_t p, std::size_t attrEnd);
    bool noEnd(std::string_view name) const;

    XmlSource source_;
    std::vector<std::string> noEnd_;
    std::shared_ptr<XmlTree> tree_;
    std::string_view text_;  // the tree's converted text while it is parsed
    std::vector<Open> open_;
    std::vector<std::uint32_t> producedQuotes_;  // where the conversion wrote a double quotation mark
    std::size_t nextProduced_ = 0;
    std::size_t ampFrom_ = 0, ampAt_ = 0;  // the first "&" at or after ampFrom_ (npos: none)
    std::vector<std::size_t> quotes_;  // the source's double quotation marks in the tag being read
};

}  // namespace kad
