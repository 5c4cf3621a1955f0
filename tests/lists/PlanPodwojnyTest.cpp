// The record list with a detail browse: the layout of both browses and the
// tab with the detail shown and hidden, the tab's clicks and bitmaps, the
// start hidden in the network version, the detail not refreshed while hidden,
// a paged SQL list keeping its row across the tab, and a refused window.
#include <gtest/gtest.h>

#include "controls/ProstyPrzycisk.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/lists/ListsFixture.h"
#include "tests/menu/UserRights.h"

namespace kad {
namespace {

// A button frame 35 high.
class Ramka35 : public virtual Object {
public:
    // Stands in for the window's frame with just the calls the layout makes. The fixed height of
    // 35 is what the expected positions in these tests build on; moving and binding do nothing.
    static const ClassInfo& later() {
        return later::standIn<Ramka35>("Ramka35", [](ClassBuilder<Ramka35>& c) {
            c.method("currentSize", [](Ramka35&, Args&) { return pair(300, 35); })
                .method("setPos", [](Ramka35&, Args&) { return Value(); })
                .method("bind", [](Ramka35&, Args&) { return Value(); });
        });
    }
    KAD_LATER_VIEW(Ramka35)
};

// The SQL manager of a paged list: the current row's identifier.
class MenedzerSql : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<MenedzerSql>("MenedzerSql", [](ClassBuilder<MenedzerSql>& c) {
            // This identifier, 125, is the value the browse is later expected to be told to keep.
            c.method("getCurrentID", [](MenedzerSql&, Args&) { return Value(125); });
        });
    }
    KAD_LATER_VIEW(MenedzerSql)
};

// A paged SQL main browse: where it is put and which rows it is told to keep.
class PrzegladarkaSql : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PrzegladarkaSql>("PrzegladarkaSql", [](ClassBuilder<PrzegladarkaSql>& c) {
            using P = PrzegladarkaSql;
            // Answering true here makes the list treat this object as a paged SQL browse, which
            // takes the path through the manager's identifier.
            c.access("IsSql", [](P&, Args&) { return Value(true); })
                .method("currentPos", [](P& p, Args&) { return pair(p.pos.first, p.pos.second); })
                .method("currentSize", [](P&, Args&) { return pair(790, 100); })
                .method("setPos",
                        [](P& p, Args& a) {
                            // The position is really stored, unlike the size, because the test
                            // reads it back to see that the layout ran.
                            p.pos = pairOf(arg(a, 0));
                            return Value();
                        })
                .method("setSize", [](P&, Args&) { return Value(); })
                .method("RefreshAll",
                        [](P& p, Args&) {
                            ++p.refreshed;
                            return Value();
                        })
                .method("MaintainPosition", [](P& p, Args& a) {
                    p.kept.push_back(arg(a, 0));
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PrzegladarkaSql)
    Pair pos{5, 315};
    // Counted apart from the kept rows, since a call with the flag false must still keep the row
    // but leave this unchanged.
    int refreshed = 0;
    std::vector<Value> kept;
};

class PlanPodwojnyTest : public ListsTest {
protected:
    // The two pictures must exist before a window is opened: the tab shows 51 or 52, and bitmap()
    // tells them apart by their pixels.
    PlanPodwojnyTest() {
        test::addIconPictures({51, 52});
        main();
        ListaDokumentow::tabela = table({"FV 1", "FV 2"});
    }
    // The frame is swapped after construction, so the layout is run again by hand; without that
    // the positions would still come from the frame the window was built with.
    std::shared_ptr<ListaDokumentow> open() {
        const Value w = send(ClassObject("ListaDokumentow"), "new", Value(), pair(800, 600), Value("Dokumenty"));
        auto d = std::dynamic_pointer_cast<ListaDokumentow>(w.asObject());
        d->Ramka = Value(std::make_shared<Ramka35>());
        d->drawingAreaResize();
        return d;
    }
    static Pair posOf(const Value& part) { return pairOf(send(part, "currentPos")); }
    static Pair sizeOf(const Value& part) { return pairOf(send(part, "currentSize")); }
    // The number of the icon-library picture the tab shows (the test pictures differ by number).
    static Value bitmap(const std::shared_ptr<ListaDokumentow>& d) {
        // The button keeps the number, a picture made of it, or (themed) a picture part holding one.
        const Value icon = std::dynamic_pointer_cast<ProstyPrzycisk>(d->Zakladka.asObject())->oIkona;
        // Looks at the button's own caption first and then at the caption of its icon part, if it
        // has one. A number is the answer as it stands; a picture is compared pixel by pixel with
        // freshly made pictures 51 and 52. NIL comes back when nothing matches.
        for (const Value& c : {get(d->Zakladka, "caption"), icon.isObject() ? get(icon, "caption") : Value()}) {
            if (c.isNumber()) return c;
            const auto shown = bitmapOf(c);
            if (!shown) continue;
            for (int id : {51, 52})
                if (bitmapOf(send(ClassObject("Bitmapa"), "new", Value(id)))->pixels() == shown->pixels())
                    return Value(id);
        }
        return {};
    }
    void clickTab(const std::shared_ptr<ListaDokumentow>& d) { gui.click(windowOf(d->Zakladka)); }
};

// With the detail shown, the parts stack from the bottom: the detail is 245 high and ends at the
// tab, 50 + 245 = 295, the tab takes 20 up to 315, and the main browse takes 280 up to 595,
// leaving 5 of the 600. With it hidden, the tab drops to 50 and the browse fills 70 to 595, which
// is 525.
TEST_F(PlanPodwojnyTest, TheTabHidesAndShowsTheDetailAndTheBrowsesShareTheRoom) {
    auto d = open();
    d->show();
    // Kept as one check because it runs twice: hiding and showing again must restore exactly the
    // first layout, with no drift in sizes.
    const auto shownLayout = [&] {
        EXPECT_EQ(posOf(d->Przegladarka), Pair(5, 315));
        EXPECT_EQ(sizeOf(d->Przegladarka), Pair(790, 280));
        EXPECT_EQ(sizeOf(d->PrzegladarkaDodatkowa), Pair(790, 245));
        EXPECT_EQ(posOf(d->Zakladka), Pair(5, 295));
        EXPECT_EQ(sizeOf(d->Zakladka), Pair(790, 20));
        EXPECT_EQ(bitmap(d), Value(51));
        EXPECT_TRUE(send(d->PrzegladarkaDodatkowa, "isVisible").toLogical(false));
    };
    shownLayout();

    // The click goes through the window system, so the tab's own handler is tested, not just the
    // method behind it.
    clickTab(d);
    EXPECT_EQ(d->PrzegladarkaDodatkowaAktywna, Value(false));
    EXPECT_EQ(posOf(d->Przegladarka), Pair(5, 70));
    EXPECT_EQ(sizeOf(d->Przegladarka), Pair(790, 525));
    EXPECT_EQ(posOf(d->Zakladka), Pair(5, 50));
    EXPECT_EQ(bitmap(d), Value(52));
    EXPECT_FALSE(send(d->PrzegladarkaDodatkowa, "isVisible").toLogical(true));

    clickTab(d);
    shownLayout();
}

TEST_F(PlanPodwojnyTest, TheNetworkVersionOpensWithTheDetailHiddenUnlessTheOptionSaysShow) {
    // Puts the program into the network version for the whole test; both windows are opened under
    // it and differ only in the option set between them.
    test::UserRights rights;
    auto hidden = open();
    EXPECT_EQ(hidden->PrzegladarkaDodatkowaAktywna, Value(false));
    EXPECT_EQ(bitmap(hidden), Value(52));
    // The first window is closed before the option changes, so the second one starts from the
    // option alone.
    hidden->destroy();

    set(opcje, "pokazSzczegolyDokumentowWTrybieSieciowym", Value(true));
    auto shown = open();
    EXPECT_EQ(shown->PrzegladarkaDodatkowaAktywna, Value(true));
    EXPECT_EQ(bitmap(shown), Value(51));
}

TEST_F(PlanPodwojnyTest, AHiddenDetailIsNotUpdated) {
    auto d = open();
    int updated = 0;
    // Replaces the window's update block with a counter, so a skipped update shows as an unchanged
    // count.
    d->AktualizujPrzegladarkeDodatkowa = block([&](Args&) { ++updated; });
    send(Value(d), "aktualizujPrzegladarkeDodatkowa");
    EXPECT_EQ(updated, 1);
    // Called without an argument, it flips the state, here from shown to hidden; the next update
    // request must then leave the count at 1.
    d->zmienAktywacjePrzegladarkiDodatkowej();
    send(Value(d), "aktualizujPrzegladarkeDodatkowa");
    EXPECT_EQ(updated, 1);
}

TEST_F(PlanPodwojnyTest, APagedSqlListKeepsItsRowByIdentifierAcrossTheTab) {
    ScopedClass manager(MenedzerSql::later());
    ScopedClass browse(PrzegladarkaSql::later());
    Publics::set("oSqlManager", send(ClassObject("MenedzerSql"), "new"));
    auto d = open();
    auto sql = std::make_shared<PrzegladarkaSql>();
    // The browse is swapped in after opening, so the window is built with its ordinary browse and
    // only the toggling meets the SQL one.
    d->Przegladarka = Value(sql);
    d->zmienAktywacjePrzegladarkiDodatkowej();
    EXPECT_EQ(sql->kept, std::vector<Value>{Value(125)}) << "the row found again by its identifier";
    EXPECT_EQ(sql->refreshed, 1);
    EXPECT_EQ(sql->pos, Pair(5, 70)) << "laid out before the row was sought";
    // The false flag leaves out the refresh, but the row is still sought: two kept identifiers
    // against one refresh.
    d->zmienAktywacjePrzegladarkiDodatkowej(Value(false));
    EXPECT_EQ(sql->kept.size(), 2u);
    EXPECT_EQ(sql->refreshed, 1) << "no refresh with the flag false";
    // The public variable would outlive the test otherwise. The checks above do not stop the test
    // when they fail, so this line is still reached.
    Publics::release("oSqlManager");
}

TEST_F(PlanPodwojnyTest, ARefusedPlanMakesTheConstructorAnswerFalse) {
    GlowneOknoListy::przelacz = false;
    auto d = std::make_shared<ListaDokumentow>();
    // init is called directly on an empty object so that its answer can be compared; a refused
    // window must answer false and stay marked as not created.
    Args a{Value(), pair(800, 600), Value("Dokumenty")};
    EXPECT_EQ(d->PlanPodwojny::init(a), Value(false));
    EXPECT_FALSE(d->lStworzony);
}

}  // namespace
}  // namespace kad
