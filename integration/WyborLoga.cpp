// WyborLoga: file operations use paths in the Windows code page; the field
// shows them in the program's own. A new logo is copied beside the stored
// one and renamed over it, so a copy that fails leaves the previous logo in
// place. A missing logo prints nothing without a word; a logo file that is
// there but is not a picture is a damaged logo: the printout's drawing shows
// the failure, the size question answers 0 silently. The picture view, the
// picker and the drop are reached by name.
#include "integration/WyborLoga.h"

#include <algorithm>

#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Keeps two logo pictures as files in the data folder, fits them into printout boxes and runs the
// dialog for changing them. Printing goes from the path through loading to the fitted rectangle,
// then to the print object or straight to the presentation space; the size question takes the same
// path but stops after the fitting. In the dialog the path in the field Pole is the shared state:
// the preview, saving, editing and deleting all start from it through plik. The kind passed to
// init decides which stored file is meant.
constexpr int kFileList = 15;

// Only the number 1 means the invoice foot; any other value, an omitted one included, means the
// company logo.
bool stopka(const Value& nTyp) { return nTyp.isNumber() && nTyp.asNumber() == 1; }

// Counts from 1 like the runtime's arrays; a missing element or a value that is not an array gives
// 0.
double num(const Value& pair, std::size_t i) {
    return pair.isArray() && pair.asArray()->size() >= i ? pair.asArray()->get(i).toNumber(0) : 0;
}

Value rect(double x1, double y1, double x2, double y2) {
    return Value(makeArray({Value(x1), Value(y1), Value(x2), Value(y2)}));
}

// A block that runs `f` on the window while it lives.
Value onWindow(const std::shared_ptr<Object>& window, std::function<void(WyborLoga&)> f) {
    // The window holds controls that hold this block, so a strong pointer here would keep the
    // window alive for good. Once the window is gone the block does nothing; while `f` runs, the
    // locked pointer keeps it alive, even through destroy.
    std::weak_ptr<Object> weak = window;
    return Value(makeBlock([weak, f = std::move(f)](Args&) -> Value {
        if (auto w = std::dynamic_pointer_cast<WyborLoga>(weak.lock())) f(*w);
        return {};
    }));
}

// The fitted target {x1, y1, x2, y2} of steps 2 to 5, before the move by the box position.
struct Dopasowanie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A 200 x 100 picture in a 100 x 100 box has r = 2 and becomes 100 x 50. With vertical centring it
// moves up by (98 - 50) / 2 = 24 and ends at y 24 to 74.
Dopasowanie dopasuj(double pw, double ph, double bw, double bh, bool stopkaFaktury, bool centrujPionowo) {
    // Guards the divisions below; both callers run this inside guarded, so the error ends there.
    if (pw <= 0 || ph <= 0) throw Error("Nieprawidłowy rozmiar obrazu"_cp);
    Dopasowanie t{0, 0, bw, bh};
    const double r = pw / ph;
    if (r > 1)
        t.y2 = t.x2 / r;
    else
        t.x2 = t.y2 * r;
    // Needed for upright and square pictures, which start at the full box height: a square one in
    // a 30 x 100 box starts 100 wide and is scaled by 0.3 to 30 x 30.
    if (t.x2 - t.x1 > bw) {
        const double f = bw / (t.x2 - t.x1);
        t.x2 *= f;
        t.y2 *= f;
    }
    // The counterpart for wide pictures, which start at the full box width: 200 x 100 in a 100 x
    // 30 box starts 50 high and is scaled by 0.6 to 60 x 30.
    if (t.y2 - t.y1 > bh) {
        const double f = bh / (t.y2 - t.y1);
        t.x2 *= f;
        t.y2 *= f;
    }
    // The invoice foot logo stays at the left edge. Others are centred in a width reduced by 2: a
    // picture 60 wide in a box of 100 moves by 19.
    if (!stopkaFaktury && t.x2 - t.x1 < bw - 2) {
        const double off = (bw - 2 - (t.x2 - t.x1)) / 2;
        t.x1 += off;
        t.x2 += off;
    }
    if (centrujPionowo && t.y2 - t.y1 < bh - 2) {
        const double off = (bh - 2 - (t.y2 - t.y1)) / 2;
        t.y1 += off;
        t.y2 += off;
    }
    return t;
}

// The stored logo, loaded for the presentation space; null when there is no
// file. A file that does not decode raises the error of a damaged picture.
std::shared_ptr<XbpBitmap> wczytaj(const Value& ps, const Value& nTyp) {
    const std::string path = WyborLoga::SciezkaDoPliku(nTyp);
    if (!FExists(path)) return nullptr;
    auto bitmap = std::make_shared<XbpBitmap>();
    Args a{ps};
    bitmap->create(a);
    if (!bitmap->loadFile(Value(path))) {
        // The caller's pointer is not set yet when this throws, so Zwolnij would not see the
        // bitmap; it has to be released here.
        bitmap->destroy();
        throw Error("Uszkodzony plik obrazu"_cp);
    }
    return bitmap;
}

// Releases the bitmap however the drawing ends.
struct Zwolnij {
    // A reference, because the guard is set up while the pointer is still null and must see the
    // bitmap assigned later. It has to be declared after the pointer, so that it is destroyed
    // first.
    std::shared_ptr<XbpBitmap>& bitmap;
    ~Zwolnij() {
        if (bitmap) bitmap->destroy();
    }
};

}  // namespace

std::string WyborLoga::SciezkaDoPliku(const Value& nTyp) {
    // The folder and the file name are joined as they stand, so KatalogDanych has to end with its
    // separator.
    return AllTrim(Publics::get("KatalogDanych").toText() + (stopka(nTyp) ? "FakturaStopkaLogo.dat" : "Logo.dat"));
}

// A cPrzypadek beginning with capital 'D' selects the genitive, for sentences that need it.
// lDokumenty matters for the company logo only, and without it that name is the same in both
// forms.
std::string WyborLoga::NazwaLoga(const Value& nTyp, const Value& cPrzypadek, const Value& lDokumenty) {
    const bool dopelniacz = cPrzypadek.isText() && !cPrzypadek.asText().empty() && cPrzypadek.asText()[0] == 'D';
    if (stopka(nTyp)) return dopelniacz ? "logo drukowanego na dole faktury" : "logo drukowane na dole faktury";
    if (!lDokumenty.toLogical(false)) return "logo firmy";
    return dopelniacz ? "logo firmy drukowanego na dokumentach" : "logo firmy drukowane na dokumentach";
}

double WyborLoga::drukuj(const Value& ps, const Value& pos, const Value& size, const Value& nTyp) {
    double wynik = 0;
    std::shared_ptr<XbpBitmap> bitmap;
    Zwolnij zwolnij{bitmap};
    const auto blad = guarded([&] {
        bitmap = wczytaj(ps, nTyp);
        if (!bitmap) return;
        const double bw = num(size, 1), bh = num(size, 2);
        Dopasowanie t = dopasuj(bitmap->xSize, bitmap->ySize, bw, bh, stopka(nTyp), true);
        // Taken before the box position is added, so the result is measured from the box's own
        // lower edge: 74 in a box of 100 x 100 for a 200 x 100 picture.
        wynik = t.y2;
        t.x1 += num(pos, 1);
        t.x2 += num(pos, 1);
        t.y1 += num(pos, 2);
        t.y2 += num(pos, 2);
        const Value target = rect(t.x1, t.y1, t.x2, t.y2);
        const Value druk = Publics::get("oDruk");
        if (druk.isObject()) {
            // Zwolnij destroys the bitmap when drukuj returns, so the print object must finish
            // with the picture during this call. The return leaves only the lambda and skips the
            // direct drawing.
            send(druk, "Image", target, Value(std::static_pointer_cast<Object>(bitmap)));
            return;
        }
        Args draw{ps, target, rect(0, 0, bitmap->xSize, bitmap->ySize), Value(), Value(3)};
        bitmap->draw(draw);
    });
    if (blad)
        Niepowodzenie(
            "Wystąpił problem podczas drukowania logo. Proszę sprawdzić czy plik graficzny nie jest uszkodzony."_cp);
    return wynik;
}

double WyborLoga::drukujRozmiar(const Value& ps, const Value&, const Value& size, const Value& nTyp, double& width) {
    double wynik = 0;
    // Cleared first, so that a missing logo answers 0 for both width and height.
    width = 0;
    std::shared_ptr<XbpBitmap> bitmap;
    Zwolnij zwolnij{bitmap};
    const auto blad = guarded([&] {
        bitmap = wczytaj(ps, nTyp);
        if (!bitmap) return;
        // The box position is ignored and vertical centring is off, as only differences of edges
        // are returned; horizontal centring moves both edges alike and leaves the width unchanged.
        // A 200 x 100 picture in a 100 x 100 box gives height 50 and width 100.
        const Dopasowanie t = dopasuj(bitmap->xSize, bitmap->ySize, num(size, 1), num(size, 2), stopka(nTyp), false);
        wynik = t.y2 - t.y1;
        width = t.x2 - t.x1;
    });
    if (blad) {
        width = 0;
        return 0;
    }
    return wynik;
}

// The order matters: the window is created before its drawing area is asked for, and the preview
// exists before the field is given it as "preView".
Value WyborLoga::init(Args& a) {
    const Value nTyp = arg(a, 0);
    Args base{pairOf(455, 520), Value("Wybierz plik " + NazwaLoga(nTyp))};
    OknoModalne::init(base);
    create();
    const Value area = drawingArea();

    View = send(ClassObject("ImageView"), "new", area, Value(), pairOf(10, 75), pairOf(435, 435));
    send(View, "create");
    Pole = send(ClassObject("PoleWyboruPlikuGrafiki"), "new", area, pairOf(10, 45), pairOf(410, 20));
    send(Pole, "create", Value("Plik obrazu " + NazwaLoga(nTyp, Value("D"), Value(true))));
    set(Pole, "bZmiana", onWindow(self(), [](WyborLoga& w) { w.Odswiez(); }));
    set(Pole, "preView", View);
    std::weak_ptr<Object> weak = self();
    send(ClassObject("DragAndDrop"), "allowDrop", View, Value(kFileList),
         Value(makeArray({Value("BMP"), Value("JPG"), Value("GIF")})), Value(makeBlock([weak](Args& b) -> Value {
             const auto w = std::dynamic_pointer_cast<WyborLoga>(weak.lock());
             const Value names = arg(b, 0);
             // Only the first of several dropped files is taken; a drop without names changes
             // nothing.
             if (!w || !names.isArray() || names.asArray()->empty()) return {};
             const std::string name = names.asArray()->get(1).toText();
             // The dropped name is in the Windows code page: the field gets it converted, while
             // the preview loads it unconverted.
             send(w->Pole, "ustawDana", Value(ConvToOemCP(name)));
             send(w->View, "load", Value(name));
             send(w->View, "display");
             return {};
         })));

    struct Przycisk {
        double x;
        std::string caption;
        int icon;
        std::string help;
        std::function<void(WyborLoga&)> action;
    };
    // The actions capture the kind by value, since they run long after init has returned. The
    // buttons are 90 wide and start 100 apart, which leaves gaps of 10.
    const Przycisk przyciski[] = {
        {15, "Zapisz", 9, "Naciśnij jeśli chcesz wybrać ten obraz jako "_cp + NazwaLoga(nTyp),
         [nTyp](WyborLoga& w) { w.Zapisz(nTyp); }},
        {115, "Edytuj", 71, "Naciśnij jeśli chcesz edytować wybrany obraz"_cp, [nTyp](WyborLoga& w) { w.Rysuj(nTyp); }},
        {215, "Usuń"_cp, 12, "Naciśnij jeśli chcesz usunąć wybrany obraz"_cp, [nTyp](WyborLoga& w) { w.Usun(nTyp); }},
        {315, "Zakończ"_cp, 24, "Naciśnij jeśli chcesz zakończyć wybieranie "_cp + NazwaLoga(nTyp, Value("D")),
         [](WyborLoga& w) { w.destroy(); }},
    };
    for (const Przycisk& p : przyciski) {
        const Value b = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(p.x, 10), pairOf(90, 25),
                             Value(p.caption), Value(p.icon));
        set(b, "helpLink", send(ClassObject("Pomoc"), "New", Value(p.help)));
        set(b, "activate", onWindow(self(), p.action));
    }
    closeSlot = onWindow(self(), [](WyborLoga& w) { w.destroy(); });

    // Without a stored logo the field is left as created instead of naming a file that is not
    // there.
    if (const std::string stored = SciezkaDoPliku(nTyp); FExists(stored))
        send(Pole, "ustawDana", Value(ConvToOemCP(stored)));
    show();
    // Loads the preview for the initial path; the block set next repeats this whenever the window
    // gets the focus, so a picture changed in the editor shows on return.
    Odswiez();
    set(Value(self()), "setInputFocus", onWindow(self(), [](WyborLoga& w) { w.Odswiez(); }));
    return Value(self());
}

// The reverse of the conversion done when the field is filled, so the result can go straight to
// file functions.
std::string WyborLoga::plik() const { return ConvToAnsiCP(AllTrim(send(Pole, "pobierzDana").toText())); }

void WyborLoga::Odswiez() {
    send(View, "load", Value(plik()));
    send(View, "display");
}

void WyborLoga::Zapisz(const Value& nTyp) {
    const std::string zrodlo = plik(), cel = SciezkaDoPliku(nTyp);
    if (!FExists(zrodlo)) {
        Niepowodzenie("Nie mogę zapisać "_cp + NazwaLoga(nTyp, Value("D")) +
                      " gdyż nie odnaleziono obrazu o podanej nazwie."_cp);
        return;
    }
    if (!Pytanie("Czy jesteś pewien, że chcesz zapisać wybrany plik jako "_cp + NazwaLoga(nTyp) + "?")) return;
    // Once a logo is stored the field names the stored file itself, and there is nothing to copy.
    // Case is ignored, as Windows does in file names; the call ends without a message.
    if (Lower(zrodlo) == Lower(cel)) return;
    // The sibling library's copy goes through a file beside the target and a
    // rename, so the old logo stays until the new one is whole.
    if (!callFunction("CopyFile", Value(zrodlo), Value(cel)).toLogical(false)) {
        Niepowodzenie("Nie udało się zapisać nowego obrazu logo."_cp);
        return;
    }
    Powiadomienie("Zapisano nowy obraz logo");
    // From here on the field names the stored copy, so editing or deleting now acts on the logo
    // and no longer on the file it came from.
    send(Pole, "ustawDana", Value(ConvToOemCP(cel)));
}

// Deletes whatever file the field names, which may be the user's own picture and not the stored
// logo; the kind plays no part.
void WyborLoga::Usun(const Value&) {
    const std::string path = plik();
    if (!FExists(path)) {
        Niepowodzenie("Brak pliku do usunięcia."_cp);
        return;
    }
    if (!Pytanie("Czy jesteś pewien, że chcesz usunąć wybrany plik z dysku?"_cp)) return;
    callFunction("FErase", Value(path));
    Sleep(10);
    // Success is judged by whether the file is still there, not by the result of FErase.
    if (FExists(path)) {
        Niepowodzenie("Plik nie mógł zostać usunięty. Prawdopodobnie jest wykorzystywany przez inną aplikację."_cp);
        return;
    }
    // The file is already gone at this point, so an error while clearing the preview is swallowed
    // instead of being reported as a failed deletion.
    Powiadomienie("Usunięto plik z dysku"_cp);
    (void)guarded([&] { send(View, "erase"); });
}

void WyborLoga::Rysuj(const Value&) {
    const std::string standard = "C:\\Progra~1\\Access~1\\mspaint.exe";
    // When the editor is not at the fixed path, its bare name is passed and finding it is left to
    // the system.
    const std::string editor = FExists(standard) ? standard : "mspaint.exe";
    const std::string path = plik();
    // With no existing file chosen the editor is started with an empty argument.
    Uruchom(editor, FExists(path) ? path : std::string());
}

namespace {

double drukujRozmiarByName(Args& a) {
    double width = 0;
    const double h = WyborLoga::drukujRozmiar(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), width);
    // The width goes back through the fifth argument, so the list is extended when the caller
    // passed fewer.
    if (a.size() < 5) a.resize(5);
    a[4] = Value(width);
    return h;
}

}  // namespace

KAD_REGISTER(WyborLoga, "WyborLoga") {
    using W = WyborLoga;
    // Registers the names under which other code reaches the dialog; printing and the path and
    // name questions are class methods and need no window.
    c.parents<OknoModalne>()
        .member("Pole", &W::Pole)
        .member("View", &W::View)
        .method("plik", [](W& w, Args&) { return w.plik(); }, Vis::Protected)
        .method("init", &W::init)
        .method("Zapisz", [](W& w, Args& a) { w.Zapisz(arg(a, 0)); })
        .method("Rysuj", [](W& w, Args& a) { w.Rysuj(arg(a, 0)); })
        .method("Usun", [](W& w, Args& a) { w.Usun(arg(a, 0)); })
        .method("Odswiez", [](W& w, Args&) { w.Odswiez(); })
        .classMethod("SciezkaDoPliku", [](const ClassInfo&, Args& a) { return W::SciezkaDoPliku(arg(a, 0)); })
        .classMethod("NazwaLoga",
                     [](const ClassInfo&, Args& a) { return W::NazwaLoga(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("drukuj",
                     [](const ClassInfo&, Args& a) { return W::drukuj(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .classMethod("drukujRozmiar", [](const ClassInfo&, Args& a) { return drukujRozmiarByName(a); });
}

}  // namespace kad
