// PoleOsobyUpowaznionejDoWystawianiaFaktur: the list is built once. A stored
// name that only begins the chosen item's text (a first name alone) counts as
// that item, so it adds nothing. The choice made last wins: the signed-in user
// over the company's person over the first person of OSOBYF.
#include "fields/identifiers/PoleOsobyUpowaznionejDoWystawianiaFaktur.h"

#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {

namespace {

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

std::string field(WorkArea& area, const char* name) {
    const int pos = area.fieldPos(name);
    return pos > 0 && !area.eof() ? AllTrim(area.fieldGet(pos).toText()) : std::string();
}

}  // namespace

Value PoleOsobyUpowaznionejDoWystawianiaFaktur::init(Args& a) {
    const Value& pos = arg(a, 1);
    const Value& size = arg(a, 2);
    Args base{arg(a, 0), pairOf(at(pos, 1), at(pos, 2) - 180), pairOf(at(size, 1), at(size, 2) + 180)};
    return PoleZwijane::init(base);
}

void PoleOsobyUpowaznionejDoWystawianiaFaktur::wybierz(const std::string& name) {
    ustawZawartosc(Value(name));
    if (StartsWith(AllTrim(pobierzZawartosc().toText()), name)) return;
    addItem(Value(name));
    ustawZawartosc(Value(name));
}

Value PoleOsobyUpowaznionejDoWystawianiaFaktur::create(Args& a) {
    Args help{arg(a, 0)};
    PoleZwijane::create(help);
    WorkAreaSet& areas = WorkAreaSet::current();
    {  // the two tables are opened and closed with the caller's area kept
        const WorkAreaSet::Selection keep;
        if (OtworzZbior(Value("OSOBYF"), Value(), Value(), Value()) > 0) {
            WorkArea& area = areas.selectedInUse();
            for (bool first = true; !area.eof(); area.skip(1), first = false) {
                const Value item(field(area, "IMIE") + " " + field(area, "NAZWISKO"));
                addItem(item);
                if (first) ustawZawartosc(item);
            }
            ZamknijZbior(true);
        }
        if (OtworzZbior(Value("FIRMA"), Value(), Value(), Value()) > 0) {
            const std::string stored = field(areas.selectedInUse(), "OSOBA_FAKT");
            ustawZawartosc(Value(stored));
            if (!stored.empty()) wybierz(stored);
            ZamknijZbior(true);
        }
    }
    if (get(ClassObject("Siec"), "wersjaSieciowa").toLogical(false)) {
        const std::string user = AllTrim(send(ClassObject("Logowanie"), "UzytkownikNazwa").toText());
        if (!user.empty()) wybierz(user);
    }
    return Value(self());
}

KAD_REGISTER(PoleOsobyUpowaznionejDoWystawianiaFaktur, "PoleOsobyUpowaznionejDoWystawianiaFaktur") {
    using P = PoleOsobyUpowaznionejDoWystawianiaFaktur;
    c.parents<PoleZwijane>().method("init", &P::init).method("create", &P::create);
}

}  // namespace kad
