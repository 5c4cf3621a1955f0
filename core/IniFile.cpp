// IniFile: loading (one pass over the lines, group test before the pair test,
// no comment syntax), lookups by exact name, and saving. The file is replaced
// through a temporary file in its folder, so a failed save leaves the old file
// whole and is reported as the text-file writer reports a failed open.
#include "core/IniFile.h"

#include <algorithm>

#include "core/Plik.h"
#include "core/SiblingBridge.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// A group or key argument: NIL takes the default, a text is used as it is.
std::string nameArg(const Value& v, const std::string& fallback) {
    if (v.isNil()) return fallback;
    return fromValue<std::string>(v);
}

// Serves two callers: parse drops the CR left before each LF with it, and upDate keeps its error
// message on one line.
std::string withoutLineBreaks(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw)
        if (ch != '\r' && ch != '\n') out += ch;
    return out;
}

// Cuts blanks alone, so a tab at either end stays. A text of nothing but blanks gives "".
std::string trimSpaces(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Creates every missing folder above the file; failures show up when the file
// itself cannot be written.
void makeFoldersFor(const std::string& path) {
    const auto last = path.find_last_of("\\/");
    // A bare file name, or one directly under a leading separator, has no folder to create.
    if (last == std::string::npos || last == 0) return;
    // Starting at 1 keeps a leading separator from counting as a folder. For "C:\A\B\x.ini" the
    // loop sees "C:", which is skipped as a drive, then "C:\A" and "C:\A\B", so each parent exists
    // before its child is made.
    for (std::size_t pos = path.find_first_of("\\/", 1); pos != std::string::npos && pos <= last;
         pos = path.find_first_of("\\/", pos + 1)) {
        const std::string folder = path.substr(0, pos);
        if (folder.empty() || folder.back() == ':' || DirExists(folder)) continue;
        MakeDir(folder);
    }
}

std::string fileText(const std::string& path) {
    const std::string bytes = MemoRead(path);
    // The three mark bytes are cut off before the conversion, or they would become part of the
    // first line. Both branches end in the OEM code page, the one in which names are compared
    // later.
    if (bytes.starts_with("\xEF\xBB\xBF")) return utf8ToOem(std::string_view(bytes).substr(3));
    return ConvToOemCP(bytes);
}

}  // namespace

void IniFile::init() {
    aData.clear();
    cName = Value();
    trim = true;
}

// The comparison is exact, so "settings" and "Settings" are two groups. The pointer leads into
// `aData` and holds just until a group is added or the list is cleared.
IniFile::Group* IniFile::findGroup(const std::string& name) {
    auto it = std::find_if(aData.begin(), aData.end(), [&](const Group& g) { return g.name == name; });
    return it == aData.end() ? nullptr : &*it;
}

const IniFile::Group* IniFile::findGroup(const std::string& name) const {
    // The cast shares one search between both forms; the search changes nothing and the result is
    // const again.
    return const_cast<IniFile*>(this)->findGroup(name);
}

// A missing group, a missing key and an empty value all give "", so a caller cannot tell them
// apart here.
std::string IniFile::get(const std::string& group, const std::string& key) const {
    const Group* g = findGroup(group);
    if (!g) return {};
    for (const auto& [k, v] : g->pairs)
        if (k == key) return v;
    return {};
}

// The pairs are copied into new arrays, so changing the result does not change the settings. An
// unknown group gives an empty array.
ArrayRef IniFile::getGroup(const std::string& group) const {
    auto out = makeArray();
    if (const Group* g = findGroup(group))
        for (const auto& [k, v] : g->pairs) out->add(Value(makeArray({Value(k), Value(v)})));
    return out;
}

// What save writes must load back as the same group, key and value: a line
// break would start a line of its own (a planted group), "=" would move the
// split, a leading blank is trimmed away and "[" could make a group line.
// Such a name or value is refused, never altered.
void IniFile::upDate(const std::string& group, const std::string& key, const std::string& value) {
    const auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    // The ban on "=" is for keys alone, because a line is split at its first one: "a=b=c" loads as
    // key "a" with value "b=c".
    const bool badKey = key.find('=') != std::string::npos || key.starts_with('[') || key.starts_with(' ');
    if (breaks(group) || breaks(key) || breaks(value) || badKey)
        raiseError(EG_ARG, "Nieprawidłowy klucz lub wartość pliku ustawień: ["_cp + withoutLineBreaks(group) + "] " +
                               withoutLineBreaks(key), "IniFile:upDate");
    store(group, key, value);
}

// Takes names and values unchecked, since parse must keep what a file holds: the line "[x=1" is
// stored under the key "[x", which upDate would refuse.
void IniFile::store(const std::string& group, const std::string& key, const std::string& value) {
    Group* g = findGroup(group);
    // Adding a group can move the others in memory, so the pointer is taken from the new element
    // itself.
    if (!g) g = &aData.emplace_back(Group{group, {}});
    for (auto& [k, v] : g->pairs) {
        if (k != key) continue;
        // A repeated key keeps its first place and takes the last value: "a=1", "b=2", "a=3"
        // becomes a=3, b=2.
        v = value;
        return;
    }
    g->pairs.emplace_back(key, value);
}

void IniFile::remove(const std::string& group, const std::string& key) {
    Group* g = findGroup(group);
    if (!g) return;
    auto it = std::find_if(g->pairs.begin(), g->pairs.end(), [&](const auto& p) { return p.first == key; });
    // Erasing one pair is enough, as store keeps a key once per group. The group stays even when
    // its last pair goes.
    if (it != g->pairs.end()) g->pairs.erase(it);
}

void IniFile::clear(const std::string& group) {
    // The group keeps its place in the file order; an unknown name creates nothing.
    if (Group* g = findGroup(group)) g->pairs.clear();
}

ArrayRef IniFile::browse(const Value& group) const {
    auto out = makeArray();
    // Without a text argument the answer is the list of group names; with one it is that group's
    // keys, or an empty array if there is no such group.
    if (!group.isText()) {
        for (const Group& g : aData) out->add(Value(g.name));
        return out;
    }
    if (const Group* g = findGroup(group.asText()))
        for (const auto& [k, v] : g->pairs) out->add(Value(k));
    return out;
}

void IniFile::parse(const std::string& text) {
    // Pairs that stand before the first group line land in the group "".
    std::string current;
    std::size_t start = 0;
    // With `<=` the loop also handles the end of the text: a last line without LF is read, and a
    // final LF just yields one empty line that is skipped. Then `start` is past the size and the
    // loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = withoutLineBreaks(text.substr(start, end - start));
        start = end + 1;
        // The line is trimmed as a whole, not its parts: " key = value " gives the key "key " and
        // the value " value".
        if (trim) line = trimSpaces(line);
        if (line.empty()) continue;
        // Tested before "=" so that "[a=b]" is a group. The line creates nothing by itself; the
        // group appears with its first pair, so an empty group is gone after a load.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            continue;
        }
        const auto eq = line.find('=');
        // A line without "=" is dropped here, so a later save does not write it back.
        if (eq != std::string::npos) store(current, line.substr(0, eq), line.substr(eq + 1));
    }
}

void IniFile::load(const Value& fileName, const Value& text) {
    // A blank text counts as not given, and the file is read instead.
    const bool given = text.isText() && !AllTrim(text.asText()).empty();
    const std::string body = given ? text.asText() : fileName.isText() ? fileText(fileName.asText()) : std::string();
    // The body is complete before the old groups go, so an error raised while reading leaves them
    // in place.
    aData.clear();
    cName = fileName;
    parse(body);
}

std::string IniFile::text() const {
    std::string out;
    for (const Group& g : aData) {
        // Pairs of the group "" come out under "[]", which parse reads back as the same group.
        out += "[" + g.name + "]\r\n";
        for (const auto& [k, v] : g.pairs) out += k + "=" + v + "\r\n";
        out += "\r\n";
    }
    return out;
}

void IniFile::save(const Value& fileName) {
    // NIL means the file named at load. Saving under another name does not change `cName`.
    const Value target = fileName.isNil() ? cName : fileName;
    if (!target.isText()) raiseError(EG_ARG, "Brak nazwy pliku ustawień do zapisu"_cp, "IniFile:save");
    const std::string& path = target.asText();
    makeFoldersFor(path);
    // The read-only mark is taken off an existing file first, so that it can be replaced.
    if (FExists(path)) clearReadOnly(path);
    if (!atomicWrite(path, ConvToAnsiCP(text()))) Niepowodzenie(Plik::openFailureText(path, FError()));
}

Value IniFile::dataView() const {
    auto out = makeArray();
    for (const Group& g : aData) {
        auto group = makeArray({Value(g.name)});
        for (const auto& [k, v] : g.pairs) group->add(Value(makeArray({Value(k), Value(v)})));
        out->add(Value(group));
    }
    return Value(out);
}

KAD_REGISTER(IniFile, "IniFile") {
    using I = IniFile;
    c.member("cName", &I::cName, Vis::Hidden)
        .computed("aData", [](I& i) { return i.dataView(); }, Vis::Hidden)
        .member("trim", &I::trim)
        .method("init",
                [](I& i, Args&) {
                    i.init();
                    return i.self();
                })
        .method("get", [](I& i, Args& a) { return i.get(nameArg(arg(a, 0), kDefaultGroup), nameArg(arg(a, 1), {})); })
        .method("getGroup", [](I& i, Args& a) { return i.getGroup(nameArg(arg(a, 0), kDefaultGroup)); })
        .method("upDate",
                [](I& i, Args& a) {
                    i.upDate(nameArg(arg(a, 0), kDefaultGroup), nameArg(arg(a, 1), {}), nameArg(arg(a, 2), {}));
                })
        .method("save", [](I& i, Args& a) { i.save(arg(a, 0)); })
        .method("load", [](I& i, Args& a) { i.load(arg(a, 0), arg(a, 1)); })
        .method("clear",
                [](I& i, Args& a) {
                    i.clear(nameArg(arg(a, 0), kDefaultGroup));
                    return i.self();
                })
        .method("delete", [](I& i, Args& a) { i.remove(nameArg(arg(a, 0), kDefaultGroup), nameArg(arg(a, 1), {})); })
        .method("browse", [](I& i, Args& a) { return i.browse(arg(a, 0)); });
}

}  // namespace kad
