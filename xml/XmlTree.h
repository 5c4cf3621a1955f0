// XmlTree, a loaded document in compact form: the document text converted to
// code page 852 once, and flat arrays of elements and attribute pairs whose
// names and values are ranges of that text. The parser fills it; XMLObject
// elements are made from it only when code asks for them, and the writer and
// the path queries read it directly. Freed at once, whatever its size.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kad {

class XmlParser;

class XmlTree {
public:
    using Index = std::uint32_t;
    static constexpr Index kNone = UINT32_MAX;
    // The pseudo-root "XMLDocument": its children are the document's top elements.
    static constexpr Index kRoot = 0;

    struct Range {
        std::uint32_t offset = 0, length = 0;
    };
    struct Node {
        Range name, value;
        Index firstChild = kNone, nextSibling = kNone;
        Index firstAttribute = 0, attributeCount = 0;
    };
    struct Attribute {
        Range name, value;
    };

    std::string_view text(Range r) const { return {text_.get() + r.offset, r.length}; }
    std::string_view name(Index n) const { return text(nodes_[n].name); }
    std::string_view value(Index n) const { return text(nodes_[n].value); }
    const Node& node(Index n) const { return nodes_[n]; }
    const Attribute* attributes(Index n) const { return attributes_.data() + nodes_[n].firstAttribute; }
    std::size_t size() const { return nodes_.size(); }
    std::size_t textSize() const { return textSize_; }
    // The length of the text the tree was read from, before its conversion.
    std::size_t sourceSize() const { return sourceSize_; }

private:
    friend class XmlParser;

    std::unique_ptr<char[]> text_;  // the converted document, not zero-terminated
    std::size_t textSize_ = 0, sourceSize_ = 0;
    std::vector<Node> nodes_;
    std::vector<Attribute> attributes_;
};

}  // namespace kad
