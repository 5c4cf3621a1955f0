#include "menu/MenuStructureItem.h"

#include <set>
#include <utility>

#include "menu/Menu.h"
#include "menu/MenuStructureOption.h"
#include "menu/MenuStructureOptionSelect.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"
#include "xml/XMLDocument.h"
#include "xml/XMLObject.h"

namespace kad {

namespace {

// One reading: its switches, and the files open in the chain of sub-menu
// files being read, so that a file naming itself gives its item no children
// instead of reading on without end.
struct Reading {
    std::string folder;
    bool all = false;
    bool conditions = false;
    std::set<std::string> open;
    // The file being read (empty for an element source) and how deep its
    // nodes lie, sub-menu files counted in: the reader recurses once a level.
    std::string file;
    int depth = 0;
};

// Deeper than any real menu, and shallow enough that the recursion of the
// reader, of Count, ToString and Search stays far from a thread's stack.
constexpr int kMaxDepth = 256;

std::string attr(XMLObject& e, std::string_view name) { return e.getAtribute(name).toText(); }

bool flagT(const std::string& text) { return text == ".T."; }

Value number(const std::string& text) { return Value(Val(text)); }

bool holds(const Value& condition) {
    const Value v = evaluate(condition.toText());
    if (!v.isLogical()) raiseError(EG_DATATYPE, "Oczekiwano wartości logicznej"_cp, condition.toText());
    return v.asLogical();
}

bool granted(const std::string& right) {
    return send(ClassObject("KontrolaUzytkownikow"), "dostep", Value(right)).toLogical(false);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::vector<Value> readChildren(XMLObject& top, Reading& r);

// A document's top element: the first element under its root, none for an
// empty or missing file.
// A file written in UTF-16 (with its byte order mark) is not a text the XML
// layer reads: it would give no items and no word why.
bool utf16(const std::string& path) {
    FileHandle f(FOpen(path, FO_READ | FO_SHARED));
    if (!f.valid()) return false;
    const std::string bom = FRead(f.get(), 2);
    return bom == "\xFF\xFE" || bom == "\xFE\xFF";
}

std::vector<Value> readFile(const std::string& path, Reading& r, Value* marking, bool named) {
    if (marking) *marking = Value(false);
    if (!File(path)) BladKrytyczny(named ? "Nie odnaleziono pliku menu" : "Nie odnaleziono pliku sub menu: " + path);
    else if (utf16(path)) {
        BladKrytyczny("Plik menu zapisany w UTF-16 nie jest obsługiwany (zapisz go w UTF-8): "_cp + path);
        return {};
    }
    const std::string key = Lower852(path);
    if (r.open.count(key)) return {};
    auto doc = std::make_shared<XMLDocument>();
    struct Release {
        XMLDocument& doc;
        ~Release() { doc.destroy(); }
    } release{*doc};
    doc->load(Value(path));
    std::vector<Value> nodes;
    const auto& root = doc->getRootElement();
    XMLObject* top = nullptr;
    if (root && !root->childItems().empty()) top = XMLObject::cast(root->childItems().front());
    if (top) {
        if (marking) *marking = Value(attr(*top, "markingSelects") == "true");
        r.open.insert(key);
        const std::string outer = std::exchange(r.file, path);
        nodes = readChildren(*top, r);
        r.file = outer;
        r.open.erase(key);
    }
    return nodes;
}

void adopt(const std::vector<Value>& nodes, const Value& parent) {
    for (const Value& n : nodes) {
        if (auto* item = dynamic_cast<MenuStructureItem*>(n.asObject().get())) item->setParent(parent);
        else if (auto* option = dynamic_cast<MenuStructureOption*>(n.asObject().get())) option->setParent(parent);
    }
}

// A sub-menu file is named without its folder, which is always the Menu
// folder: a name that climbs out of it (..\..\obce), or starts from a
// root or a drive, is refused by name.
bool insideMenuFolder(const std::string& file) {
    if (file.empty() || file[0] == '\\' || file[0] == '/' || file.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = file.find_first_of("\\/", start);
        const std::string part = file.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (part.find_first_not_of(". ") == std::string::npos) return false;  // "..", ".", "" and the like
        if (cut == std::string::npos) return true;
        start = cut + 1;
    }
}

Value readItem(XMLObject& e, Reading& r) {
    if (!r.all && !Menu::HasPermission(e.getAtribute("role"))) return {};
    const Value condition = e.getAtribute("condition");
    if (!r.all && r.conditions && !condition.toText().empty() && !holds(condition)) return {};
    auto item = std::make_shared<MenuStructureItem>();
    item->cName = e.getAtribute("name");
    const std::string cls = attr(e, "class");
    const std::string function = attr(e, "function");
    if (!cls.empty()) item->xBlock = Value(cls + "():new(GOkno)");
    else if (!function.empty()) item->xBlock = Value(function);
    item->cCondition = condition;
    item->nIcon = number(attr(e, "icon"));
    const std::string name = item->cName.toText();
    const std::string file = attr(e, "file");
    std::vector<Value> children;
    if (!file.empty()) {
        if (!granted("Otworzenie okna " + quoted("Menu " + name))) return {};
        if (insideMenuFolder(file)) children = readFile(r.folder + "\\Menu\\" + file + ".xml", r, nullptr, false);
        else BladKrytyczny("Plik sub menu spoza katalogu Menu: "_cp + file);
    } else {
        children = readChildren(e, r);
    }
    const Value me(item);
    adopt(children, me);
    item->aChild = Value(makeArray(std::move(children)));
    if (!item->xBlock.isEmpty() && !granted("Otworzenie okna " + quoted(name))) return {};
    return me;
}

Value readOption(XMLObject& e, Reading& r) {
    const Value condition = e.getAtribute("condition");
    if (!condition.toText().empty() && !holds(condition)) return {};
    auto o = std::make_shared<MenuStructureOption>();
    o->cName = e.getAtribute("name");
    o->cValue = e.getAtribute("value");
    o->cDefault = e.getAtribute("default");
    o->cType = e.getAtribute("type");
    o->cSubType = e.getAtribute("subtype");
    o->nOffset = number(attr(e, "offset"));
    o->nWidth = number(attr(e, "width"));
    o->nLength = number(attr(e, "length"));
    o->nDecimal = number(attr(e, "decimal"));
    o->cUnit = e.getAtribute("unit");
    o->cEnabled = e.getAtribute("enabled");
    o->cTooltip = e.getAtribute("tooltip");
    o->lRestart = Value(flagT(attr(e, "restart")));
    o->lReadonly = Value(flagT(attr(e, "readonly")));
    std::vector<Value> children = readChildren(e, r);
    if (const std::string max = attr(e, "max"); !max.empty()) o->nMax = number(max);
    if (const std::string min = attr(e, "min"); !min.empty()) o->nMin = number(min);
    const Value me(o);
    adopt(children, me);
    o->aChild = Value(makeArray(std::move(children)));
    std::vector<std::string> names, values;
    for (const Value& v : e.childItems()) {
        XMLObject* s = XMLObject::cast(v);
        if (!s || s->getName() != "Select") continue;
        names.push_back(attr(*s, "name"));
        values.push_back(attr(*s, "value"));
    }
    const std::vector<Value> typed = MenuStructureOptionSelect::typed(values);
    auto choices = makeArray();
    for (std::size_t i = 0; i < typed.size(); ++i) {
        auto choice = std::make_shared<MenuStructureOptionSelect>();
        choice->cName = Value(names[i]);
        choice->xValue = typed[i];
        choices->add(Value(choice));
    }
    o->aSelect = Value(choices);
    return me;
}

std::vector<Value> readChildren(XMLObject& top, Reading& r) {
    struct Level {
        int& depth;
        ~Level() { --depth; }
    } level{++r.depth};
    std::vector<Value> nodes;
    for (const Value& v : top.childItems()) {
        XMLObject* e = XMLObject::cast(v);
        if (!e) continue;
        if (r.depth > kMaxDepth && (e->getName() == "Item" || e->getName() == "Option"))
            raiseError(EG_CORRUPTION,
                       "Zbyt głębokie zagnieżdżenie menu (ponad 256 poziomów)"_cp +
                           (r.file.empty() ? std::string() : " w pliku: " + r.file),
                       r.file);
        Value node;
        if (e->getName() == "Item") node = readItem(*e, r);
        else if (e->getName() == "Option") node = readOption(*e, r);
        if (node.isObject()) nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace

double menuNodeCount(const Value& node) {
    if (!node.isObject()) return 0;
    if (auto* item = dynamic_cast<MenuStructureItem*>(node.asObject().get())) return item->Count();
    if (auto* option = dynamic_cast<MenuStructureOption*>(node.asObject().get())) return option->count();
    return send(node, "Count").toNumber(0);
}

MenuStructureItem::MenuStructureItem() : aChild(makeArray()) {}

Value MenuStructureItem::Init(Args&) {
    aChild = Value(makeArray());
    return Value(self());
}

Value MenuStructureItem::getParent() const {
    ObjectRef p = oParent_.lock();
    return p ? Value(std::move(p)) : Value();
}

void MenuStructureItem::setParent(const Value& parent) {
    oParent_ = parent.isObject() ? parent.asObject() : ObjectRef();
}

double MenuStructureItem::Count() {
    double n = 1;
    if (aChild.isArray())
        for (const Value& child : aChild.asArray()->items()) n += menuNodeCount(child);
    return n;
}

std::string MenuStructureItem::ToString() {
    std::string out;
    appendText(out);
    return out;
}

// Options have no text form and are passed over; an options page whose
// action is the page itself is written by its class name.
void MenuStructureItem::appendText(std::string& out) {
    out += '{';
    if (!cName.isEmpty()) {
        out += "cName=\"";
        out += cName.isText() ? cName.asText() : Var2Char(cName);
        out += "\", ";
    }
    if (!xBlock.isEmpty()) {
        out += "xBlock=\"";
        out += xBlock.isText() ? xBlock.asText() : Var2Char(xBlock);
        out += "\", ";
    }
    if (!nIcon.isEmpty()) {
        out += "nIcon=";
        out += StrTrim(nIcon);
        out += ", ";
    }
    if (aChild.isArray())
        for (const Value& child : aChild.asArray()->items()) {
            if (!child.isObject()) continue;
            if (auto* item = dynamic_cast<MenuStructureItem*>(child.asObject().get())) item->appendText(out);
        }
    out += "}, ";
}

Value MenuStructureItem::Search(const Value& text, const Value& all) {
    std::vector<Value> out;
    searchLowered(Lower852(text.toText()), all.toLogical(false), out);
    return Value(makeArray(std::move(out)));
}

void MenuStructureItem::searchLowered(const std::string& lowered, bool all, std::vector<Value>& out) {
    if ((all || !xBlock.isEmpty()) && Lower852(cName.toText()).find(lowered) != std::string::npos) {
        auto copy = std::make_shared<MenuStructureItem>();
        copy->cName = cName;
        copy->xBlock = xBlock;
        copy->nIcon = nIcon;
        out.emplace_back(copy);
    }
    if (!aChild.isArray()) return;
    for (const Value& child : aChild.asArray()->items()) {
        if (!child.isObject()) continue;
        if (auto* item = dynamic_cast<MenuStructureItem*>(child.asObject().get())) {
            item->searchLowered(lowered, all, out);
        } else if (auto* option = dynamic_cast<MenuStructureOption*>(child.asObject().get())) {
            option->searchLowered(lowered, all, out);
        } else {
            const Value found = send(child, "Search", Value(lowered), Value(all));
            if (found.isArray())
                for (const Value& v : found.asArray()->items()) out.push_back(v);
        }
    }
}

Value MenuStructureItem::Structure(Args& a) {
    if (a.size() < 5) a.resize(5);
    const Value& source = a[0];
    const Value kadmoria = Publics::get("KatalogKadmoria");
    Reading r;
    r.folder = a[1].isEmpty() ? kadmoria.toText() : a[1].toText();
    r.all = a[2].toLogical(false);
    const std::string name = a[3].isEmpty() ? std::string("Menu") : a[3].toText();
    r.conditions = kadmoria.isText() && r.folder == kadmoria.asText();
    if (source.isEmpty()) {
        std::vector<Value> nodes = readFile(r.folder + "\\Menu\\" + name + ".xml", r, &a[4], true);
        auto root = std::make_shared<MenuStructureItem>();
        root->cName = Value("Menu");
        const Value me(root);
        adopt(nodes, me);
        root->aChild = Value(makeArray(std::move(nodes)));
        return me;
    }
    if (source.isText()) return Value(makeArray(readFile(source.asText(), r, &a[4], false)));
    if (XMLObject* e = XMLObject::cast(source)) {
        a[4] = Value(e->getAtribute("markingSelects").toText() == "true");
        return Value(makeArray(readChildren(*e, r)));
    }
    RaiseError("Nie prawidłowe wywołanie"_cp);
}

KAD_REGISTER(MenuStructureItem, "MenuStructureItem") {
    using M = MenuStructureItem;
    c.member("cName", &M::cName)
        .member("xBlock", &M::xBlock)
        .member("cCondition", &M::cCondition)
        .member("nIcon", &M::nIcon)
        .member("aChild", &M::aChild)
        .access("oParent", [](M& m, Args&) { return m.getParent(); })
        .assign("oParent", [](M& m, Args& a) {
            m.setParent(arg(a, 0));
            return arg(a, 0);
        })
        .method("Init", &M::Init)
        .method("Count", &M::Count)
        .classMethod("Structure", [](const ClassInfo&, Args& a) { return M::Structure(a); })
        .method("ToString", &M::ToString)
        .method("Search", &M::Search);
}

}  // namespace kad
