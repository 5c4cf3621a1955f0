// The host classes of the record list tests, registered by name as a host's are.
#include "tests/lists/ListsFixture.h"

#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"

namespace kad {

// Builds the test windows and registers them, with the main window classes, under the names the
// tests create them by. Each list's init runs its parent's init first and stops with false if that
// fails. It then puts the browses and the button frame into the drawing area. Column blocks take
// no table of their own: FieldGet reads the work area selected when the block runs. The public
// members Przegladarka, WorkSpace and Ramka hand the parts to the inherited code and to the tests.
Value ListaKontrahentow::init(Args& a) {
    if (!Plan::init(a).toLogical(false)) return Value(false);
    // With tabela empty this init sets neither Przegladarka nor WorkSpace, so a test can put its
    // own browse there.
    if (!tabela.empty()) {
        Przegladarka = send(ClassObject("ProstaPrzegladarka"), "new", drawingArea(), Value(), pair(5, 40),
                            pair(400, 300), Value(tabela));
        send(Przegladarka, "create");
        send(Przegladarka, "AddColumn", Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(1)); })),
             Value(20), Value("Nazwa"));
        send(Przegladarka, "AddColumn", Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(2)); })),
             Value(8), Value("Id"));
        WorkSpace = get(Przegladarka, "WorkSpace");
    }
    if (zRamka) {
        Ramka = send(ClassObject("RamkaPrzyciskow"), "new", drawingArea());
        send(Ramka, "dodaj", Value("Nowy"));
        send(Ramka, "dodajDlaZaznaczonych", Value("Usuń"_cp), Value(), Value(),
             Value(makeArray({Value(), Value(),
                                         Value(makeBlock([](Args&) {
                                             // The block captures nothing, so the record number
                                             // goes into a static list that the test reads
                                             // afterwards.
                                             usuniete.push_back(static_cast<int>(callFunction("RecNo").toNumber()));
                                             return Value();
                                         })),
                                         Value()})),
             Value(true));
        send(Ramka, "rozmiesc");
    }
    return Value(true);
}

Value ListaDokumentow::init(Args& a) {
    if (!PlanPodwojny::init(a).toLogical(false)) return Value(false);
    const Value area = drawingArea();
    Przegladarka = send(ClassObject("ProstaPrzegladarka"), "new", area, Value(), pair(5, 315), pair(790, 280),
                        Value(tabela));
    send(Przegladarka, "create");
    send(Przegladarka, "AddColumn", Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(1)); })),
         Value(20), Value("Dokument"));
    WorkSpace = get(Przegladarka, "WorkSpace");
    // The detail reaches from 50 to 50 + 245 = 295 and the main browse starts at 315, which leaves
    // 20 units between them for the tab.
    const Value detail = send(ClassObject("ProstaPrzegladarka"), "new", area, Value(), pair(5, 50), pair(790, 245),
                              Value(tabela));
    send(detail, "create");
    send(detail, "AddColumn", Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(2)); })), Value(8),
         Value("Pozycja"));
    Ramka = send(ClassObject("RamkaPrzyciskow"), "new", area);
    send(Ramka, "dodaj", Value("Nowy"));
    send(Ramka, "rozmiesc");
    utworzZakladke(area, detail);
    return Value(true);
}

KAD_REGISTER(GlowneOknoHosta, "GlowneOknoHosta") { c.parents<GlowneOkno>(); }

KAD_REGISTER(GlowneOknoListy, "GlowneOknoListy") {
    c.parents<GlowneOknoHosta>().method("Przelacz", [](GlowneOknoListy&, Args&) {
        // Counter and answer are static, so the handler needs neither the window nor the
        // arguments; each call counts, whatever the answer.
        ++GlowneOknoListy::asked;
        return Value(GlowneOknoListy::przelacz);
    });
}

KAD_REGISTER(ListaKontrahentow, "ListaKontrahentow") {
    c.parents<Plan, PlanZaznaczanie, PlanNumeracja>().method("init", &ListaKontrahentow::init);
}

KAD_REGISTER(ListaDokumentow, "ListaDokumentow") {
    c.parents<PlanPodwojny>().method("init", &ListaDokumentow::init);
}

}  // namespace kad
