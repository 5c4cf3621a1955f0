// PolePrzegladarki's source and pop-up: the source opens in a work area of
// its own on first need (an SQL table with one row only; its pages come from
// the SQL manager's re-run), and the pop-up is built once, hidden. The SQL
// text is made from the owner's configuration and the host's year alone,
// never from typed text. A source that cannot be opened leaves the field
// without a work area, so the next need tries again.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiWspolne.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/table/SelectedArea.h"
#include "platform/text/Literal.h"
#include "scaling/XbpSleScalable.h"

namespace kad {

using namespace przegladarki;

namespace {

// The pop-up's search line: after it has applied a key to its text it tells
// the field, so that the list is filtered by the text as it now stands (the
// key callback runs before the line's own edit).
class WierszSzukania : public XbpSleScalable {
public:
    std::function<void()> poEdycji;

protected:
    bool handleKey(int64_t key) override {
        const bool used = XbpSleScalable::handleKey(key);
        if (poEdycji && alive()) poEdycji();
        return used;
    }
};

constexpr double kSearchLine = 20;
constexpr double kPanelWider = 270;
constexpr double kBrowseHigh = 180;
constexpr double kBrowseWithButtons = 155;
constexpr double kFirstHeight = 200;
constexpr double kButtonRow = 25;
constexpr double kPagerWidth = 175;
constexpr double kScrollBar = 17;
constexpr double kMinWidth = 75;
constexpr double kPagedMinWidth = 200;
constexpr double kMaxWidth = 400;
constexpr double kOnlyBitmap = 75;
constexpr double kCharWidth = 7;
constexpr double kMinColumn = 30;
constexpr double kHeadingSpare = 10;
constexpr int kLogicalDpi = 96;
constexpr double kCellPadding = 2 * 4;  // a heading cell's text padding, both sides
constexpr int kClosePicture = 26;
constexpr int64_t kTransparent = -255;
constexpr int64_t kPagerColour = -34;
constexpr int64_t kHighlight = 16777216 + 250 + 256 * 250 + 65536 * 150;

Value manager() { return Publics::get("oSqlManager"); }

std::vector<std::string> texts(const Value& v) {
    std::vector<std::string> out;
    if (v.isArray())
        for (const Value& e : v.asArray()->items()) out.push_back(e.toText());
    return out;
}

Value tip(const std::string& text) { return send(ClassObject("Pomoc"), "new", Value(text)); }

// The record-action buttons: caption, bitmap, method, action member, help text, key.
struct Akcja {
    std::string caption;
    int bitmap;
    const char* method;
    Value PolePrzegladarki::*block;
    std::string help;
    int64_t key;
};

std::vector<Akcja> wszystkieAkcje() {
    return {
        {"Nowy", 6, "dodaj", &PolePrzegladarki::bNowy, "Naciśnij jeśli chcesz dodać nową pozycję."_cp, 65649},
        {"Klonuj", 119, "klonuj", &PolePrzegladarki::bKlonuj, "Naciśnij jeśli sklonować zaznaczoną pozycję."_cp,
         65650},
        {"Edytuj", 8, "popraw", &PolePrzegladarki::bEdytuj,
         "Naciśnij jeśli chcesz poprawić zaznaczoną pozycję."_cp, 65651},
        {"Usuń"_cp, 12, "usun", &PolePrzegladarki::bUsun, "Naciśnij jeśli chcesz usunąć zaznaczoną pozycję."_cp,
         65655},
    };
}

// The actions the field has a block for, in their order.
std::vector<Akcja> akcje(const PolePrzegladarki& f) {
    std::vector<Akcja> kept;
    for (const Akcja& d : wszystkieAkcje())
        if (!Empty(f.*d.block)) kept.push_back(d);
    return kept;
}

// A block that sends `message` to the field while it lives, with the block's arguments.
Value forward(const std::shared_ptr<Object>& field, const char* message, bool withArgs = true) {
    std::weak_ptr<Object> weak = field;
    const std::string name = message;
    return Value(makeBlock([weak, name, withArgs](Args& a) {
        const auto f = weak.lock();
        if (!f || !IsMethod(Value(f), name)) return Value();
        if (!withArgs) return send(Value(f), name);
        Args args(a.begin(), a.end());
        return send(Value(f), name, args);
    }));
}

}  // namespace

std::string PolePrzegladarki::tekstSql(const std::string& plik, const std::vector<std::string>& pola,
                                       const std::string& beginTag, const std::string& endTag,
                                       const std::string& rok, const std::string& porzadek) {
    std::string list = "ID";
    for (const std::string& p : pola) {
        if (p.find('+') != std::string::npos) continue;
        list += ", " + (p == "INDEX" ? std::string("[INDEX]") : p);
    }
    std::string sql = "SELECT " + beginTag + "TOP 1" + endTag + " " + list + " FROM " + plik;
    if (plik == "KONTA") sql += " WHERE ROK=" + rok;
    return sql + " ORDER BY " + porzadek;
}

Value PolePrzegladarki::Workspace() const {
    if (Przegladarka.isObject()) return get(Przegladarka, "WorkSpace");
    return nWorkSpace;
}

Value PolePrzegladarki::setWorkspace(const Value& n) {
    if (!n.isNumber()) return Workspace();
    nWorkSpace = n;
    if (Przegladarka.isObject()) set(Przegladarka, "WorkSpace", n);
    return n;
}

bool PolePrzegladarki::IsSql() const { return callFunction("XdlIsSqlTable", Plik).toLogical(false); }

void PolePrzegladarki::zrodloNieOtwarte() {
    Niepowodzenie("Nie można otworzyć tabeli \""_cp + Plik.toText() + "\"."_cp);
}

Value PolePrzegladarki::ensureWorkspace() {
    if (!Empty(Workspace())) return Workspace();
    int area = -1;
    if (IsSql()) {
        const Value m = manager();
        std::string rok = StrTrim(Publics::get("RokKsiegowy"));
        const std::string sql =
            tekstSql(Plik.toText(), texts(Pola), send(m, "BeginTag", Value("TOP")).toText(),
                     send(m, "EndTag", Value("TOP")).toText(), rok,
                     callFunction("XdlIndex", Plik, Value(1)).toText());
        lPaging = send(m, "isPaging", Plik);
        area = OtworzZbior(Value(sql), Value(), Value(), Value());
    } else {
        lPaging = Value(false);
        area = OtworzZbior(Plik, Value(), Value(), Value());
    }
    if (area <= 0) {
        zrodloNieOtwarte();
        return Value(0);
    }
    setWorkspace(Value(area));
    aDataLink = Value(makeArray());
    aAlign = Value(makeArray());
    for (const std::string& expr : texts(Pola)) {
        areas::select(Value(area));
        Value v;
        guarded([&] { v = evaluate(expr); });
        const std::string type = v.isLogical() ? std::string("N") : ValType(v);
        aDataLink.asArray()->add(callFunction("BlokPola", Value(expr), Value(type)));
        aAlign.asArray()->add(Value(v.isNumber() ? 2 : v.isDate() ? 1 : 0));
    }
    return Value(area);
}

Value PolePrzegladarki::EnsureOpen() {
    // No pop-up over a source that cannot be opened: its failure is reported, and the next need tries again.
    if (Okno.isNil() && !Empty(ensureWorkspace())) sendFrom(staticClass(), me(), "Open");
    return me();
}

// The pop-up: a frameless window below the field, the search line at its
// bottom with the close button, the browse in a panel above it with the
// action buttons (and the pager of a paged source) under the browse.
Value PolePrzegladarki::Open() {
    const WorkAreaSet::Selection keep;
    const double w = first(currentSize());
    utworzOkno(w);
    const Value area = get(Okno, "drawingArea");
    utworzPoleSzukania(area, w);
    const Value source = utworzPrzegladarke(area, w);
    areas::select(source);
    dodajKolumny();
    dodajPrzyciski(dopasujSzerokosc(w));
    PrzeskalujProporcjonalnie();
    return me();
}

void PolePrzegladarki::utworzOkno(double w) {
    Okno = send(ClassObject("XbpDialogCommon"), "new", Value(Desktop::instance()), me(), Value(),
                pairOf(w, kFirstHeight), Value(), Value(false));
    const Value holder = XbpClosest(me(), Value("XbpDialog"));
    const std::string lead = holder.isObject() ? get(holder, "title").toText() + "\\" : std::string();
    set(Okno, "title", Value(lead + "Okno wyboru " + Plik.toText()));
    set(Okno, "titlebar", Value(false));
    set(Okno, "border", Value(1));
    set(Okno, "clipChildren", Value(true));
    set(Okno, "killDisplayFocus", forward(self(), "OknoKillDisplayFocus"));
    set(Okno, "setDisplayFocus", forward(self(), "OknoSetDisplayFocus"));
    set(Okno, "setInputFocus", forward(self(), "OknoSetInputFocus", false));
    // A key the browse or the search line did not take passes on to this
    // window after their own callbacks have handled it: handling it here again
    // typed each letter twice and ran F2/F4/F8 twice.
    std::weak_ptr<Object> held = self();
    set(Okno, "keyboard", Value(makeBlock([held](Args& a) {
            const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(held.lock());
            if (!f || f->fokusWLiscieLubWierszu()) return Value();
            return f->KlawiaturaPrzegladarki(arg(a, 0));
        })));
    send(Okno, "create");
    send(get(Okno, "drawingArea"), "setColorBG", Value(kTransparent));
    aSize = send(Okno, "currentSize");
}

void PolePrzegladarki::utworzPoleSzukania(const Value& area, double w) {
    std::weak_ptr<Object> weak = self();
    {
        auto line = std::make_shared<WierszSzukania>();
        line->poEdycji = [weak] {
            if (const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock())) f->PoEdycjiPola();
        };
        Args in;
        in.push_back(area);
        in.push_back(Value());
        in.push_back(pairOf(0, second(aSize) - kSearchLine));
        in.push_back(pairOf(w + kPasek, kSearchLine));
        line->init(in);
        Pole = Value(std::static_pointer_cast<Object>(line));
    }
    set(Pole, "keyboard", Value(makeBlock([weak](Args& a) {
            if (const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock())) f->KlawiszPola(arg(a, 0));
            return Value();
        })));
    set(Pole, "setInputFocus", Value(makeBlock([weak](Args&) {
            const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock());
            if (f && PoleNieedytowane::podswietlanie())
                f->oBgColorPola = send(f->Pole, "setColorBG", Value(kHighlight));
            return Value();
        })));
    set(Pole, "killInputFocus", Value(makeBlock([weak](Args&) {
            const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock());
            if (f && f->oBgColorPola.isNumber()) send(f->Pole, "setColorBG", f->oBgColorPola);
            return Value();
        })));
    set(Pole, "bufferLength", Value(100));
    set(Pole, "clipChildren", Value(true));
    send(Pole, "create");

    PrzyciskDezAktywuj = send(ClassObject("PrzyciskGraficzny"), "new", Pole,
                              pairOf(first(send(Pole, "currentSize")) - kPasek, 0), pairOf(kPasek, kPasek),
                              Value(kClosePicture));
    set(PrzyciskDezAktywuj, "TabStop", Value(false));
    set(PrzyciskDezAktywuj, "helpLink", tip("Naciśnij jeśli chcesz zamknąć okno wyboru"_cp));
    set(PrzyciskDezAktywuj, "activate", Value(makeBlock([weak](Args&) {
            const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock());
            if (f && IsMethod(Value(f), "Wyjdz")) send(Value(f), "Wyjdz", Value(!f->Slownik()));
            return Value();
        })));
}

// The browse's panel and the browse over the source's work area, which it answers.
Value PolePrzegladarki::utworzPrzegladarke(const Value& area, double w) {
    std::weak_ptr<Object> weak = self();
    const bool withButtons = !akcje(*this).empty();
    Panel = send(ClassObject("XbpStaticScalable"), "new", area, Value(), pairOf(0, 0),
                 pairOf(w + kPanelWider, second(send(Okno, "currentSize")) - kSearchLine));
    send(Panel, "create");

    const Value source = ensureWorkspace();
    Przegladarka = send(ClassObject("PolePrzegladarkiBrowse"), "new", Panel, Value(), Value(),
                        pairOf(w + kPanelWider, withButtons ? kBrowseWithButtons : kBrowseHigh),
                        get(ClassObject("Przegladarka"), "aPresParam"));
    set(Przegladarka, "WorkSpace", source);
    set(Przegladarka, "lPaging", Value(lPaging.toLogical(false)));
    set(Przegladarka, "UseColors", Value(false));
    set(Przegladarka, "keyboard", forward(self(), "KlawiaturaPrzegladarki"));
    set(Przegladarka, "setInputFocus", forward(self(), "PrzegladarkaSetInputFocus", false));
    set(Przegladarka, "TabStop", Value(true));
    set(Przegladarka, "hScroll", Value(false));
    set(Przegladarka, "sizeCols", Value(false));
    set(Przegladarka, "CursorMode", Value(3));
    std::weak_ptr<Object> weakBrowse = Przegladarka.asObject();
    set(Przegladarka, "itemMarked", Value(makeBlock([weakBrowse](Args&) {
            if (const auto b = weakBrowse.lock()) send(Value(b), "refreshCurrent");
            return Value();
        })));
    send(Przegladarka, "create");
    set(Przegladarka, "itemSelected", Value(makeBlock([weak](Args&) {
            const auto f = weak.lock();
            if (f && IsMethod(Value(f), "Wyjdz")) send(Value(f), "Wyjdz", Value(true));
            return Value();
        })));
    return source;
}

// A column for each field with a heading, as wide as its length in
// characters, never narrower than its heading's text.
void PolePrzegladarki::dodajKolumny() {
    const std::vector<std::string> pola = texts(Pola);
    for (std::size_t i = 1; i <= pola.size(); ++i) {
        const std::string heading = Opis.isArray() ? Opis.asArray()->get(i).toText() : std::string();
        if (heading.empty()) continue;
        const double align = aAlign.isArray() ? aAlign.asArray()->get(i).toNumber(0) : 0;
        const Value pp(makeArray({Value(makeArray({Value(123), Value(heading)})),
                                  Value(makeArray({Value(116), Value(7)})),
                                  Value(makeArray({Value(110), Value(align + 4)}))}));
        const Value column = send(ClassObject("XbpCustomColumn"), "new", Value(), Value(), Value(), Value(), pp);
        set(column, "dataLink", aDataLink.isArray() ? aDataLink.asArray()->get(i) : Value());
        // The column is made here, so it goes in at the grid's level.
        const Value next(send(Przegladarka, "colCount").toNumber(0) + 1);
        send(Przegladarka, "InsColumn", next, column);
        // Logical pixels: the scalable column scales its size once itself.
        const double length = Dlugosc.isArray() ? Dlugosc.asArray()->get(i).toNumber(0) : 0;
        double width = std::max(length * kCharWidth, kMinColumn);
        const Value group = get(column, "heading");
        const Value children = group.isObject() ? send(group, "childList") : Value();
        if (children.isArray())
            for (const Value& c : children.asArray()->items()) {
                if (!isDerivedFrom(c, Value("XbpStatic")) || get(c, "type").toNumber(0) != 1) continue;
                const double cw = first(send(c, "currentSize"));
                if (width < cw) width = cw + kHeadingSpare;
            }
        // A program column paints its heading itself, with no text static in
        // it: the heading is as wide as its text in its font with the cell's
        // padding, measured at the logical 96 dpi so that the scalable column
        // scales it once.
        if (const auto g = group.isObject() ? std::dynamic_pointer_cast<XbpWindow>(group.asObject()) : nullptr) {
            const double tw = Screen::textMetrics()->measure(heading, g->font(), kLogicalDpi).width + kCellPadding;
            if (width < tw) width = tw + kHeadingSpare;
        }
        send(column, "setSize", pairOf(width, second(send(column, "currentSize"))));
    }
}

// The window and browse as wide as their columns within the limits (with
// room for the pager of a paged source); the last visible column takes what
// is left over. Answers the width the buttons share.
double PolePrzegladarki::dopasujSzerokosc(double w) {
    const int count = static_cast<int>(send(Przegladarka, "colCount").toNumber(0));
    auto column = [&](int i) { return send(Przegladarka, "getColumn", Value(i)); };
    double total = 0;
    for (int i = 1; i <= count; ++i) total += first(send(column(i), "currentSize"));
    const bool paged = lPaging.toLogical(false);
    double W = std::max(total + kScrollBar, kMinWidth);
    if (paged) W = std::max(W, kPagedMinWidth);
    W = std::max(w + kPasek, std::min(W, kMaxWidth));
    send(Okno, "setSize", pairOf(W, second(send(Okno, "currentSize"))));
    send(Przegladarka, "setSize", pairOf(W, second(send(Przegladarka, "currentSize"))));
    const double spare = W - kScrollBar - total;
    if (spare > 0) {
        for (int i = count; i >= 1; --i) {
            const Value c = column(i);
            const Value size = send(c, "currentSize");
            if (first(size) <= 0) continue;
            send(c, "setSize", pairOf(first(size) + spare, second(size) / 2));
            break;
        }
        send(Przegladarka, "setSize", send(Przegladarka, "currentSize"));
    }
    return W;
}

void PolePrzegladarki::dodajPrzyciski(double W) {
    const std::vector<Akcja> kept = akcje(*this);
    const auto n = kept.size();
    const bool paged = lPaging.toLogical(false);
    double x0 = 0;
    if (paged) {
        W -= kPagerWidth;
        x0 = kPagerWidth;
    }
    Przycisk = Value(makeArray());
    if (n > 0) {
        const double b = W / static_cast<double>(n);
        for (std::size_t j = 0; j < n; ++j) {
            const Akcja& d = kept[j];
            const Value pos = pairOf(x0 + std::floor(b * static_cast<double>(j)), 0);
            const Value size = pairOf(std::floor(b), kButtonRow);
            const Value button =
                b < kOnlyBitmap
                    ? send(ClassObject("ProstyPrzycisk"), "new", Panel, pos, size, Value(), Value(d.bitmap))
                    : send(ClassObject("PrzyciskZIkona"), "new", Panel, pos, size, Value(d.caption),
                           Value(d.bitmap));
            set(button, "activate", forward(self(), d.method, false));
            set(button, "helpLink", tip(d.help));
            send(button, "ustawSkrotKlawiszowy", Value(static_cast<double>(d.key)));
            send(button, "create");
            Przycisk.asArray()->add(button);
        }
    }
    if (paged) {
        oPager = send(ClassObject("Pager"), "new", Panel, Panel, pairOf(0, 0), pairOf(kPagerWidth, kButtonRow));
        send(oPager, "setColorBG", Value(kPagerColour));
        set(oPager, "oPrzegladarka", Przegladarka);
        send(oPager, "create");
        set(Przegladarka, "oPager", oPager);
    }
}

Value PolePrzegladarki::destroy() {
    const WorkAreaSet::Selection keep;
    if (oInner.isObject() && send(oInner, "status").toNumber(0) == 1) send(oInner, "destroy");
    PoleNieedytowane::destroy();
    if (!Empty(Workspace())) {
        areas::select(Workspace());
        ZamknijZbior(false);
        setWorkspace(Value(0));
    }
    if (Okno.isObject()) {
        send(Okno, "destroy");
        if (PrzyciskAktywuj.isObject() && send(PrzyciskAktywuj, "status").toNumber(0) == 1)
            send(PrzyciskAktywuj, "destroy");
    }
    return me();
}

Value PolePrzegladarki::PozwalajZawszeSzukacPoWszystkichZnakach(const Value& lAllow) {
    lPozwalajZawszeSzukacPoWszystkichZnakach = lAllow.toLogical(true);
    return me();
}

Value PolePrzegladarki::OknoSetInputFocus() {
    areas::select(Workspace());
    if (Przegladarka.isObject()) send(Przegladarka, "RefreshAll");
    const auto w = windowOf(Okno);
    if (w && w->isVisible() && windowOf(Pole)) FocusManager::setFocus(windowOf(Pole));
    return {};
}

Value PolePrzegladarki::PrzegladarkaSetInputFocus() {
    areas::select(Workspace());
    return {};
}

Value PolePrzegladarki::getData() {
    if (oInner.isObject()) return send(oInner, "getData");
    return wlasnyTekst();
}

Value PolePrzegladarki::setData(const Value& data) {
    if (oInner.isObject()) return send(oInner, "setData", data);
    return PoleNieedytowane::setData(data);
}

Value PolePrzegladarki::editBuffer() {
    if (oInner.isObject()) return send(oInner, "editBuffer");
    return XbpSleScalable::editBuffer();
}

Value PolePrzegladarki::queryMarked() {
    if (oInner.isObject()) return send(oInner, "queryMarked");
    return XbpSleScalable::queryMarked();
}

Value PolePrzegladarki::setMarked(const Value& marks) {
    if (oInner.isObject()) return send(oInner, "setMarked", marks);
    return XbpSleScalable::setMarked(marks);
}

}  // namespace kad
