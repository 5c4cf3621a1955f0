// The reader's passes. Taking comments and CDATA out works as the repeated
// "find the first marker, splice" loop would, splices included: after a removal
// the bytes before it and after it may spell a new marker, so the last bytes
// written are checked against the text that follows. Conversion and line-break
// folding apply to each piece separately, which gives the same bytes as applying
// them to the whole text: no conversion row spans a "<", ">" or double quotation
// mark, and none produces "<" or ">".
#include "xml/XmlParser.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "xml/UtfToOem.h"
#include "xml/XMLObject.h"
#include "xml/XmlEscape.h"

namespace kad {
namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

std::size_t findText(std::string_view text, std::string_view what, std::size_t from) {
    if (from > text.size()) return std::string_view::npos;
    const void* p = memmem(text.data() + from, text.size() - from, what.data(), what.size());
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - text.data()) : std::string_view::npos;
}

// How many bytes of a marker that begins among the last bytes of out (and goes
// on in next) out holds; 0 when no marker begins there. The earliest one wins.
std::size_t markerAcross(const std::string& out, std::string_view next, std::string_view marker) {
    for (std::size_t k = std::min(marker.size() - 1, out.size()); k >= 1; --k) {
        if (std::string_view(out).substr(out.size() - k) != marker.substr(0, k)) continue;
        if (next.substr(0, marker.size() - k) == marker.substr(k)) return k;
    }
    return 0;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string XmlParser::withoutComments(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    for (;;) {
        if (const std::size_t k = markerAcross(out, in.substr(i), kCommentOpen)) {
            out.resize(out.size() - k);
            i += kCommentOpen.size() - k;
        } else {
            const std::size_t s = findText(in, kCommentOpen, i);
            if (s == std::string_view::npos) {
                out.append(in.substr(i));
                return out;
            }
            out.append(in.substr(i, s - i));
            i = s + kCommentOpen.size();
        }
        // The "-->" may share the dashes of "<!--": "<!-->" is a whole comment.
        if (i < in.size() && in[i] == '>') {
            i += 1;
            continue;
        }
        if (in.substr(i, 2) == "->") {
            i += 2;
            continue;
        }
        const std::size_t e = findText(in, "-->", i);
        if (e == std::string_view::npos) return out;
        i = e + 3;
    }
}

std::string XmlParser::withCdataEscaped(std::string_view in, bool trim) {
    const auto escaped = [trim](std::string_view content) {
        return escapeXml(trim ? trimmed(content) : content, true);
    };
    std::string out;
    out.reserve(in.size());
    // A replacement holds no "<" and no ">", so the scan needs it only as the
    // continuation of a marker begun in out; it waits here until then.
    std::string pending;
    std::size_t i = 0;
    for (;;) {
        std::string next = pending.substr(0, kCdataOpen.size());
        next += in.substr(i, kCdataOpen.size() - next.size());
        if (const std::size_t k = markerAcross(out, next, kCdataOpen)) {
            out.resize(out.size() - k);
            std::size_t skip = kCdataOpen.size() - k;  // marker bytes in pending, then in the input
            const std::size_t fromPending = std::min(skip, pending.size());
            pending.erase(0, fromPending);
            i += skip - fromPending;
            // The closing "]]>" ends in the input (a replacement holds no ">"),
            // but may begin in the last two bytes of pending.
            std::size_t e = std::string_view::npos;
            std::size_t contentEnd = 0;
            for (std::size_t back = std::min<std::size_t>(2, pending.size()); back >= 1 && e == std::string_view::npos;
                 --back) {
                const std::string probe = pending.substr(pending.size() - back) + std::string(in.substr(i, 3 - back));
                if (probe == kCdataClose) {
                    e = i + 3 - back;
                    contentEnd = pending.size() - back;
                }
            }
            if (e == std::string_view::npos) {
                const std::size_t c = findText(in, kCdataClose, i);
                if (c == std::string_view::npos) return out;
                pending += std::string(in.substr(i, c - i));
                contentEnd = pending.size();
                e = c + kCdataClose.size();
            }
            pending = escaped(std::string_view(pending).substr(0, contentEnd));
            i = e;
            continue;
        }
        out += pending;
        pending.clear();
        const std::size_t s = findText(in, kCdataOpen, i);
        if (s == std::string_view::npos) {
            out.append(in.substr(i));
            return out;
        }
        out.append(in.substr(i, s - i));
        const std::size_t c = findText(in, kCdataClose, s + kCdataOpen.size());
        if (c == std::string_view::npos) return out;
        pending = escaped(in.substr(s + kCdataOpen.size(), c - s - kCdataOpen.size()));
        i = c + kCdataClose.size();
    }
}

XmlSource XmlParser::declaredSource(std::string_view text) {
    bool ansi = false, utf8 = false, iso = false;
    constexpr std::string_view key = "encoding=\"";
    for (std::size_t p = findText(text, key, 0); p != std::string_view::npos; p = findText(text, key, p + 1)) {
        const std::string_view rest = text.substr(p + key.size());
        if (rest.starts_with("Windows-1250\"") || rest.starts_with("windows-1250\"")) ansi = true;
        else if (rest.starts_with("UTF-8\"")) utf8 = true;
        else if (rest.starts_with("ISO-8859-2\"")) iso = true;
    }
    if (ansi) return XmlSource::Windows1250;
    if (utf8) return XmlSource::Utf8;
    return iso ? XmlSource::Oem852 : XmlSource::Utf8;
}

XmlParser::XmlParser(XmlSource source, std::vector<std::string> noEnd)
    : source_(source), noEnd_(std::move(noEnd)) {}

void XmlParser::appendConverted(std::string& out, std::string_view raw) const {
    const std::size_t start = out.size();
    if (source_ == XmlSource::Utf8 && utfToOemMayChange(raw)) out += utfToOem(raw);
    else if (source_ == XmlSource::Windows1250) out += ConvToOemCP(raw);
    else out.append(raw);
    // Line breaks and tabs become spaces, a CR LF pair one space.
    std::size_t w = start;
    for (std::size_t r = start; r < out.size(); ++r) {
        char c = out[r];
        if (c == '\r' && r + 1 < out.size() && out[r + 1] == '\n') ++r;
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        out[w++] = c;
    }
    out.resize(w);
}

void XmlParser::convertTag(std::string_view raw) {
    tag_.clear();
    quotes_.clear();
    for (std::size_t i = 0;;) {
        const std::size_t q = raw.find('"', i);
        appendConverted(tag_, raw.substr(i, q == std::string_view::npos ? std::string_view::npos : q - i));
        if (q == std::string_view::npos) return;
        quotes_.push_back(tag_.size());
        tag_ += '"';
        i = q + 1;
    }
}

std::string XmlParser::textValue(std::string_view raw) {
    scratch_.clear();
    appendConverted(scratch_, raw);
    const std::string_view v = trimmed(scratch_);
    if (v.find('&') == std::string_view::npos) return std::string(v);
    return unescapeXml(v);
}

// One tag; false when the parse is to stop.
bool XmlParser::tag(std::string_view raw, std::string_view following) {
    convertTag(raw);
    const std::string_view all(tag_);
    std::size_t b = all.find_first_not_of(' ');
    if (b == std::string_view::npos) return true;  // "<>" or "< >": nothing to build
    std::size_t end = all.find_last_not_of(' ') + 1;
    bool empty = false;
    if (all[end - 1] == '/') {
        empty = true;
        --end;
    }
    const std::string_view text = all.substr(b, end - b);
    const std::size_t space = text.find(' ');
    const std::string_view name = text.substr(0, space);
    if (name.empty() || name[0] == '?' || name[0] == '!') return true;
    if (name[0] == '/') {
        if (open_.size() == 1) return false;
        open_.pop_back();
        return true;
    }
    // The attribute text: from the first space on, trimmed; the whole tag text without one.
    std::size_t p = b, attrEnd = end;
    if (space != std::string_view::npos) {
        const std::size_t first = text.find_first_not_of(' ', space);
        p = first == std::string_view::npos ? end : b + first;
        attrEnd = b + text.find_last_not_of(' ') + 1;
    }
    atributes_.clear();
    auto quote = std::lower_bound(quotes_.begin(), quotes_.end(), p);
    for (;;) {
        const std::size_t q = all.find('=', p);
        if (q == std::string_view::npos || q >= attrEnd) break;
        quote = std::lower_bound(quote, quotes_.end(), q);
        if (quote == quotes_.end() || *quote >= attrEnd) break;
        const std::size_t a = *quote++;
        if (quote == quotes_.end() || *quote >= attrEnd) break;
        const std::size_t z = *quote++;
        std::string value(trimmed(all.substr(a + 1, z - a - 1)));
        if (value.find('&') != std::string::npos) value = unescapeXml(value);
        atributes_.emplace_back(makeArray({Value(std::string(trimmed(all.substr(p, q - p)))), Value(std::move(value))}));
        p = z + 1;
    }
    std::string elementName(name);
    if (!empty && !noEnd_.empty())
        empty = std::find(noEnd_.begin(), noEnd_.end(), Lower(elementName)) != noEnd_.end();
    auto e = XMLObject::make(open_.back(), std::move(elementName), Value(textValue(following)));
    if (!atributes_.empty()) {
        std::vector<Value> list;
        list.reserve(atributes_.size());
        std::move(atributes_.begin(), atributes_.end(), std::back_inserter(list));
        e->adoptAtributes(makeArray(std::move(list)));
    }
    open_.back()->appendChild(e);
    if (!empty) open_.push_back(std::move(e));
    return true;
}

void XmlParser::parse(std::string_view text, const std::shared_ptr<XMLObject>& root) {
    open_.assign(1, root);
    std::size_t s = text.find('<');
    while (s != std::string_view::npos) {
        const std::size_t e = text.find('>', s);
        if (e == std::string_view::npos) break;  // an unterminated tag ends the document
        const std::size_t next = text.find('<', e);
        const std::string_view following =
            next == std::string_view::npos ? std::string_view() : text.substr(e + 1, next - e - 1);
        if (!tag(text.substr(s + 1, e - s - 1), following)) break;
        s = next;
    }
    open_.clear();
}

}  // namespace kad
