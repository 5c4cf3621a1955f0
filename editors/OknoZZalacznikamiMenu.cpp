// OknoZZalacznikami: the attachments menu, opening a file in Word, Excel or
// the system's opener, the PDF preview panel beside the window and printing
// through the host.
//
// Every menu keeps in its cargo one action per item, {method, file}, and one
// handler sends the method to the window; separators and submenus hold none.
// The preview widens the window by the panel's width and narrows it back by
// the control's own width, so the window returns to its size at any scale.
#include <memory>

#include "editors/OknoZZalacznikami.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/XbpMenu.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

// The class's own sends to the window: its protected callbacks answer them,
// and a subclass's replacement of any of them is the one that runs.
Value wlasne(const Value& self, const std::string& name, const Value& a = {}, const Value& b = {}) {
    // The scope object lives until the send has returned, so the called method sees this class as
    // its sender; a bare send would reach the protected callbacks as an outsider.
    SenderScope as(OknoZZalacznikami::staticClass());
    return send(self, name, a, b);
}

// Widths and heights here are unscaled; pokazPDF scales them only to compare with the desktop. 800
// is the width wanted, and it shrinks when the desktop has less room.
constexpr double kPanel = 800;
constexpr double kMinPanel = 200;
// Strip left free under the panel: the control starts at y 45 and is 45 shorter than the drawing
// area, so an area 600 high gives a panel 555 high.
constexpr double kPanelBottom = 45;
// Excel numbers its window states differently from Word, which takes 2 for minimized and 1 for
// maximized, so the two openers can't share the values.
constexpr int kXlMinimized = -4140;
constexpr int kXlMaximized = -4137;

// Counts from 1. Anything but an array gives 0, so a missing size or offset adds nothing to the
// sums.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

bool istnieje(const std::string& plik) { return callFunction("File", Value(plik)).toLogical(false); }

// The last five characters in lower case: "Umowa.DOCX" gives ".docx", while "Umowa.doc" gives
// "a.doc" and so matches neither Office format. A shorter name comes back whole.
std::string koncowka(const std::string& plik) {
    const std::string lower = Lower(plik);
    return lower.size() >= 5 ? lower.substr(lower.size() - 5) : lower;
}

Value akcja(const char* metoda, const std::string& plik) { return Value(makeArray({Value(metoda), Value(plik)})); }

// A pop-up menu whose choices reach the window's handler with (menu, item).
std::shared_ptr<XbpMenu> menu(const std::weak_ptr<Object>& okno, const Value& rodzic, const std::string& tytul = {}) {
    auto m = std::make_shared<XbpMenu>();
    Args a{rodzic};
    m->init(a);
    if (!tytul.empty()) m->title = Value(tytul);
    m->create();
    m->cargo = Value(makeArray());
    // The menu owns this block, so a strong pointer to the menu inside it would form a cycle and
    // keep the menu alive for good. The window is held weakly too, and a choice made after either
    // is gone does nothing.
    const std::weak_ptr<XbpMenu> slabe = m;
    m->itemSelectedSlot = Value(makeBlock([okno, slabe](Args& b) {
        auto w = okno.lock();
        auto self = slabe.lock();
        if (w && self) send(Value(w), "menuZalacznikItemSelected", Value(std::static_pointer_cast<Object>(self)), arg(b, 0));
        return Value();
    }));
    return m;
}

// Item and action are added together, so item n of the menu is entry n of the cargo;
// menuZalacznikItemSelected depends on that. Adding an item in any other way would shift the
// actions after it.
void pozycja(XbpMenu& m, const std::string& podpis, const Value& dzialanie) {
    m.addItem(Value(makeArray({Value(podpis), Value()})));
    m.cargo.asArray()->add(dzialanie);
}

// The empty entry keeps the numbering in step: after two files and a separator, the next item is
// number 4 and so is its action.
void separator(XbpMenu& m) {
    m.addItem(Value(makeArray({Value(), Value(), Value(XbpMenuBar::kStyleSeparator), Value(0)})));
    m.cargo.asArray()->add(Value());
}

// The empty entry only holds the place. A choice inside the submenu goes through the submenu's own
// slot and is looked up in its own cargo.
void podmenu(XbpMenu& m, const Value& pod) {
    m.addItem(pod);
    m.cargo.asArray()->add(Value());
}

}  // namespace

// Builds the menu anew from the disk at each call. Configured kinds whose file exists come first,
// then other files named with the prefix and a dash; kinds with no file yet go to the submenu for
// new attachments, and the files found are listed again under the delete submenu.
Value OknoZZalacznikami::menuZalacznik() {
    const std::string id = wlasne(me(), "identyfikator").toText();
    if (id.empty()) {
        Niepowodzenie("Nie określono klucza dla tej pozycji"_cp);
        return me();
    }
    // The prefix is used as a full path that begins with the folder: it goes to Directory as it
    // is, and its length is cut from folder plus name below.
    const std::string prefiks = nazwaPliku();
    const std::string folder = nazwaKatalogu();
    const Value rodzaje = pobierzUstawienia();
    const std::weak_ptr<Object> weak = self();
    auto glowne = menu(weak, Value());

    // Paths already in the menu, so that the directory scan doesn't list them a second time.
    std::vector<std::string> dokumenty;
    std::vector<std::pair<std::string, std::string>> brakujace;
    for (const Value& wiersz : rodzaje.asArray()->items()) {
        const std::string podpis = wiersz.asArray()->get(1).toText();
        const std::string plik = nazwaPliku(wiersz);
        if (istnieje(plik)) {
            pozycja(*glowne, podpis, akcja("otworzZalacznik", plik));
            dokumenty.push_back(plik);
        } else {
            brakujace.emplace_back(podpis, plik);
        }
    }
    std::vector<std::pair<std::string, std::string>> zalaczniki;
    // Directory gives bare names, so the folder is put in front before a path is compared or
    // stored.
    const Value lista = callFunction("Directory", Value(prefiks + "-*.*"));
    if (lista.isArray())
        for (const Value& e : lista.asArray()->items()) {
            const std::string nazwa = e.asArray()->get(1).toText();
            const std::string plik = folder + nazwa;
            bool wymieniony = false;
            // Compared without regard to case, as Windows treats file names; otherwise
            // "12-Umowa.docx" in the settings and "12-UMOWA.DOCX" on disk would show as two items.
            for (const std::string& d : dokumenty) wymieniony = wymieniony || Lower(d) == Lower(plik);
            if (wymieniony) continue;
            // The caption is what follows the prefix and its dash: with prefix "C:\Z\12",
            // "C:\Z\12-skan.pdf" shows as "skan.pdf". The min keeps substr from throwing when the
            // path is shorter than that.
            const std::string podpis = plik.substr(std::min(plik.size(), prefiks.size() + 1));
            pozycja(*glowne, podpis, akcja("otworzZalacznik", plik));
            zalaczniki.emplace_back(podpis, plik);
        }

    auto nowy = menu(weak, Value(std::static_pointer_cast<Object>(glowne)), "Utwórz ~nowy załącznik"_cp);
    // The action is the same as for an existing file, because otworzWord and otworzExcel create
    // the document when they don't find it.
    for (const auto& [podpis, plik] : brakujace) pozycja(*nowy, podpis, akcja("otworzZalacznik", plik));
    if (nowy->numItems() > 0) {
        // The separator is added only when something stands above it, so the menu never opens with
        // a line.
        if (glowne->numItems() > 0) separator(*glowne);
        podmenu(*glowne, Value(std::static_pointer_cast<Object>(nowy)));
    }
    // This action carries the prefix, not a file. It also means the main menu has at least one
    // item from here on, so the separator before the delete submenu needs no test.
    pozycja(*glowne, "~Dodaj istniejący załącznik"_cp, akcja("importujZalacznik", prefiks));

    auto usun = menu(weak, Value(std::static_pointer_cast<Object>(glowne)), "~Usuń"_cp);
    // The list of found documents holds paths alone, so the settings are walked again for the
    // captions.
    for (const Value& wiersz : rodzaje.asArray()->items()) {
        const std::string plik = nazwaPliku(wiersz);
        if (istnieje(plik)) pozycja(*usun, wiersz.asArray()->get(1).toText(), akcja("usunZalacznik", plik));
    }
    for (const auto& [podpis, plik] : zalaczniki) pozycja(*usun, podpis, akcja("usunZalacznik", plik));
    if (usun->numItems() > 0) {
        separator(*glowne);
        podmenu(*glowne, Value(std::static_pointer_cast<Object>(usun)));
    }
    glowne->popUp(oZalacznik, pairOf(0, 0));
    return me();
}

// Turns item n of menu m into a send to the window: the entry {"usunZalacznik", file} becomes
// usunZalacznik(file). Separators and submenus have an empty entry and stop at the array test; a
// third element, when present, goes along as a second argument.
void OknoZZalacznikami::menuZalacznikItemSelected(const Value& m, const Value& n) {
    const Value cargo = get(m, "cargo");
    if (!cargo.isArray()) return;
    const Value wpis = cargo.asArray()->get(static_cast<std::size_t>(n.toNumber(0)));
    if (!wpis.isArray() || wpis.asArray()->size() < 2) return;
    const ArrayRef& w = wpis.asArray();
    wlasne(me(), w->get(1).toText(), w->get(2), w->size() >= 3 ? w->get(3) : Value());
}

// Picks the opener by the ending alone. Other files go to the shell's "open" verb, which starts
// the program registered for them.
void OknoZZalacznikami::otworzZalacznik(const std::string& plik) {
    const std::string k = koncowka(plik);
    if (k == ".docx") return otworzWord(plik);
    if (k == ".xlsx") return otworzExcel(plik);
    (void)callFunction("ShellExecuteA", Value(0), Value("open"), Value(plik), Value(""), callFunction("CurDir"),
                       Value(1));
}

void OknoZZalacznikami::otworzWord(const std::string& plik) {
    const Value word = callFunction("CreateObject", Value("Word.Application"));
    if (!word.isObject()) {
        Niepowodzenie("Nie można uruchomić aplikacji Microsoft Word"_cp);
        return;
    }
    set(word, "visible", Value(true));
    const Value dokumenty = get(word, "documents");
    Value dokument;
    // A missing file is created: the new document is saved under the path first, and only then is
    // zalacznikDodany told, so the callback is given a path that has already been saved to.
    if (!istnieje(plik)) {
        send(dokumenty, "add");
        // The document just added or opened is the active one, so it is fetched from the
        // application instead of from the call's answer.
        dokument = get(word, "ActiveDocument");
        send(dokument, "saveAs", Value(plik));
        wlasne(me(), "zalacznikDodany", Value(plik));
    } else {
        send(dokumenty, "open", Value(plik));
        dokument = get(word, "ActiveDocument");
    }
    send(dokument, "Activate");
    // Word's application object is activated after the document; the two window states that follow
    // take the window through minimized and leave it maximized.
    send(word, "Activate");
    set(word, "WindowState", Value(2));
    set(word, "WindowState", Value(1));
}

void OknoZZalacznikami::otworzExcel(const std::string& plik) {
    const Value excel = callFunction("CreateObject", Value("Excel.Application"));
    if (!excel.isObject()) {
        Niepowodzenie("Nie można uruchomić aplikacji Microsoft Excel"_cp);
        return;
    }
    set(excel, "visible", Value(true));
    const Value skoroszyty = get(excel, "Workbooks");
    Value skoroszyt;
    // Follows the same order as otworzWord: add, save under the path, then report.
    if (!istnieje(plik)) {
        send(skoroszyty, "add");
        skoroszyt = get(excel, "ActiveWorkbook");
        send(skoroszyt, "saveAs", Value(plik));
        wlasne(me(), "zalacznikDodany", Value(plik));
    } else {
        send(skoroszyty, "open", Value(plik));
        skoroszyt = get(excel, "ActiveWorkbook");
    }
    // Excel's application object has no Activate of its own, so only the workbook is activated
    // here.
    send(skoroszyt, "Activate");
    set(excel, "WindowState", Value(kXlMinimized));
    set(excel, "WindowState", Value(kXlMaximized));
}

// Adds o to the first number of the offset of each tab group lying directly in the drawing area.
// pokazPDF passes the panel's width and ukryjPDF the same width negated: {5, 5} becomes {805, 5}
// and then {5, 5} again.
void OknoZZalacznikami::szerokoscZakladek(double o) {
    const Value obszar = get(okno(), "drawingArea");
    const Value dzieci = send(obszar, "childList");
    if (!dzieci.isArray()) return;
    for (const Value& d : dzieci.asArray()->items()) {
        if (!isDerivedFrom(d, Value("GrupaZakladek"))) continue;
        const Value odstep = send(d, "pobierzOdstep");
        send(d, "ustawOdstep", pairOf(nth(odstep, 1) + o, nth(odstep, 2)));
    }
}

// True only when a file was handed to the control. The panel is built once and kept in oPDF; later
// calls just load another file into it, and a call with no PDF closes it.
bool OknoZZalacznikami::pokazPDF() {
    diag::trace("OknoZZalacznikami:pokazPDF");
    const Value pdf = zalacznikPDF();
    if (!pdf.isText()) return ukryjPDF();
    if (!oPDF.isObject()) {
        double w = kPanel;
        const double pulpit = Desktop::instance()->size().w;
        const double szerokosc = nth(send(okno(), "currentSize"), 1);
        // The comparison is made in screen pixels. On a 1920 desktop at scale 1.5, a window 1000
        // wide with the panel needs 2700, so the panel gets the 420 pixels left over, descaled to
        // 280.
        if (DpiScale::Scale(Value(szerokosc + w)).toNumber(0) > pulpit) {
            Value reszta = DpiScale::Descale(Value(pulpit - DpiScale::Scale(Value(szerokosc)).toNumber(0)));
            w = reszta.isArray() ? nth(reszta, 1) : reszta.toNumber(0);
        }
        // Also catches a negative remainder, when the window is already wider than the desktop.
        // Nothing has been changed yet, so there is nothing to undo.
        if (w < kMinPanel) return false;
        if (!isAcrobatReaderInstalled()) {
            PowiadomienieZMozliwosciaUkrycia(
                "Nie można załadować kontrolki ActiveX Acrobat Reader. W celu korzystania z podglądu załączników PDF proszę upewnić się, że Acrobat Reader jest zainstalowany na komputerze."_cp);
            return false;
        }
        // Read before the window grows: the old width of the drawing area is the x at which the
        // panel starts.
        const Value obszar = send(okno(), "drawingAreaCurrentSize");
        const Value rodzic = get(okno(), "drawingArea");
        oPDF = send(ClassObject("XbpActiveXControlScalable"), "new", rodzic);
        set(oPDF, "CLSID", Value("AcroPDF.PDF.1"));
        const auto blad = guarded([&] {
            send(oPDF, "create", rodzic, Value(), pairOf(nth(obszar, 1), kPanelBottom),
                 pairOf(w, nth(obszar, 2) - kPanelBottom));
        });
        // The control can fail to start even when the reader was found. Clearing oPDF lets the
        // next call try again, and the window has not been resized yet, so it keeps its size.
        if (blad) {
            Niepowodzenie(
                "Nie można załadować kontrolki ActiveX Acrobat Reader. Proszę upewnić się, że Acrobat Reader jest zainstalowany na komputerze."_cp);
            (void)guarded([&] { send(oPDF, "destroy"); });
            oPDF = Value();
            return false;
        }
        const Value rozmiar = send(okno(), "currentSize");
        send(okno(), "setSize", pairOf(nth(rozmiar, 1) + w, nth(rozmiar, 2)));
        szerokoscZakladek(w);
        send(okno(), "centruj");
        send(oPDF, "SetShowToolBar", Value(false));
        send(oPDF, "SetShowScrollbars", Value(true));
        send(oPDF, "setPageMode", Value("none"));
        send(oPDF, "setView", Value("fitH"));
        send(oPDF, "setLayoutMode", Value("SinglePage"));
    }
    // The flag belongs to the class, so the pause comes once for all its windows, before the first
    // load. An unset flag counts as true.
    Value& pierwszy = classInfo().classVar("lPDFFirstTime");
    if (pierwszy.toLogical(true)) {
        callFunction("Sleep", Value(100));
        pierwszy = Value(false);
    }
    std::string plik = pdf.asText();
    // A path that changes when converted to UTF holds characters beyond ASCII, such as "ł"; the
    // control is then given the short path name instead.
    const std::string utf = send(ClassObject("XMLDocument"), "OEMtoUTF", callFunction("ConvToOemCP", Value(plik))).toText();
    if (utf != plik) plik = ShortPathName(plik);
    diag::trace(plik);
    send(oPDF, "loadFile", Value(plik));
    return true;
}

// Answers false on each path, so that pokazPDF can return its result directly. With no panel open
// it leaves the window alone.
bool OknoZZalacznikami::ukryjPDF() {
    if (!oPDF.isObject()) return false;
    // Taken before the control is destroyed. The constant would not do here, since the panel may
    // have been made narrower than 800.
    const double w = nth(send(oPDF, "currentSize"), 1);
    if (send(oPDF, "status").toNumber(0) == 1) send(oPDF, "destroy");
    oPDF = Value();
    const Value rozmiar = send(okno(), "currentSize");
    send(okno(), "setSize", pairOf(nth(rozmiar, 1) - w, nth(rozmiar, 2)));
    szerokoscZakladek(-w);
    send(okno(), "centruj");
    return false;
}

void OknoZZalacznikami::drukujZalacznik() {
    const Value plik = zalacznikPDF();
    // Macro text can't see C++ locals, so the file is passed through a private variable that lasts
    // until this method returns; the evaluation has to stay inside that scope.
    PrivateScope prywatne{{"cOknoZZalacznikamiPDF", plik}};
    if (plik.isEmpty()) {
        Niepowodzenie("Brak załącznika, który można wydrukować."_cp);
        return;
    }
    (void)evaluate("PrintPdf(cOknoZZalacznikamiPDF)");
}

}  // namespace kad
