// HyperLacze: an address from data or settings must never start a local
// program, so a web address is parsed and only http and https reach the
// sibling library's opener, which hands the URL to the desktop as one argument
// (no shell, no environment read). A refused address or a failed start ends
// the click silently, as a failed browser start always did.
#include "composite/HyperLacze.h"

#include "outside/sibling/SystemFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr int kText = 1;
constexpr int kCentred = 1;
constexpr int kPointer = 1;
constexpr int kResourcePointer = 1;

bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::string HyperLacze::webAddress(const std::string& address) {
    if (address.empty() || address[0] == '\\' || address[0] == '/') return {};
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
    std::size_t colon = std::string::npos;
    if (letter(address[0])) {
        std::size_t i = 1;
        while (i < address.size() && (letter(address[i]) || digit(address[i]) || address[i] == '+' ||
                                      address[i] == '-' || address[i] == '.'))
            ++i;
        if (i < address.size() && address[i] == ':') colon = i;
    }
    if (colon == std::string::npos) return "http://" + address;
    const std::string scheme = lower(address.substr(0, colon));
    if (scheme == "http" || scheme == "https") return address;
    // "host:8080/..." names a port: digits up to the path, the query or the end.
    std::size_t j = colon + 1;
    while (j < address.size() && digit(address[j])) ++j;
    const bool port = j > colon + 1 && (j == address.size() || address[j] == '/' || address[j] == '?' || address[j] == '#');
    if (port && colon > 1) return "http://" + address;
    return {};
}

Value HyperLacze::init(Args& a) {
    const Value text = arg(a, 2);
    Value shown = text, action = text;
    if (text.isArray()) {
        shown = text.asArray()->get(1);
        action = text.asArray()->get(2);
    }
    xAction = action;
    Value kind = arg(a, 3);
    if (kind.isNil()) kind = Value(shown.isText() && shown.asText().find('@') != std::string::npos ? 1 : 0);
    Args base{arg(a, 0), Value(), arg(a, 1)};
    XbpStaticScalable::init(base);
    autoSize = true;
    type = kText;
    caption = shown;
    nType = kind;
    setColorFG(Colour{clr::Blue});
    const Value folder = Publics::get("KatalogProgramu");
    setPointer(Value(folder.toText() + "\\Biblioteki\\Grafika\\Pointavo.dll"), Value(kPointer), Value(kResourcePointer));
    create();
    return Value(self());
}

void HyperLacze::lbClick(const Value&, const Value&) {
    if (lbClickSlot.isBlock()) {
        (*lbClickSlot.asBlock())();
        return;
    }
    if (xAction.isBlock()) {
        (*xAction.asBlock())();
        return;
    }
    if (!xAction.isText()) return;
    const double kind = nType.toNumber();
    if (kind == 0) {
        const std::string url = webAddress(xAction.asText());
        if (!url.empty()) OpenWeb(url);
    } else if (kind == 1) {
        StartEmail(xAction.asText());
    }
}

Value HyperLacze::centruj(const Value& width) {
    options = kCentred;
    const Value height = currentSize().asArray()->get(2);
    setSize(pairOf(width.toNumber(), height.toNumber()), Value());
    Args none;
    return configure(none);
}

KAD_REGISTER(HyperLacze, "HyperLacze") {
    using H = HyperLacze;
    c.parents<XbpStaticScalable>()
        .member("nType", &H::nType, Vis::Hidden)
        .member("xAction", &H::xAction, Vis::Hidden)
        .method("init", &H::init)
        .method("lbClick",
                [](H& h, Args& a) {
                    h.lbClick(arg(a, 0), arg(a, 1));
                    return Value(h.self());
                })
        .method("centruj", &H::centruj);
}

}  // namespace kad
