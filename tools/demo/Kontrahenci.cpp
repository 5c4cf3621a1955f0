// The generated register: names from lists of surnames, first names, regional
// adjectives and kinds of business, drawn with the standard Mersenne twister
// (its raw output is the same everywhere, unlike the library distributions).
#include "tools/demo/Kontrahenci.h"

#include <random>

#include "platform/runtime/Array.h"
#include "platform/runtime/Date.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Draws a register of contractors from a seed and writes it to a table with two orders. losuj
// passes one generator through the name and tax number helpers, so each record depends on the
// draws made before it, and reordering the draws or changing the length of a list changes the
// records that follow. zapisz then stores the finished records by field position, in the order
// struktura gives. cyfraKontrolna serves both sides: the generator appends its digit and
// poprawnyNip compares with it.
const std::vector<std::string>& nazwiska() {
    static const std::vector<std::string> v = {
        "Nowak"_cp,      "Kowalski"_cp,    "Wiśniewski"_cp,  "Wójcik"_cp,      "Kowalczyk"_cp,  "Kamiński"_cp,
        "Lewandowski"_cp, "Zieliński"_cp,  "Szymański"_cp,   "Woźniak"_cp,     "Dąbrowski"_cp,  "Kozłowski"_cp,
        "Jankowski"_cp,  "Mazur"_cp,       "Kwiatkowski"_cp, "Krawczyk"_cp,    "Piotrowski"_cp, "Grabowski"_cp,
        "Pawłowski"_cp,  "Michalski"_cp,   "Adamczyk"_cp,    "Dudek"_cp,       "Zając"_cp,      "Wieczorek"_cp,
        "Jabłoński"_cp,  "Król"_cp,        "Majewski"_cp,    "Olszewski"_cp,   "Jaworski"_cp,   "Wróbel"_cp,
        "Malinowski"_cp, "Pawlak"_cp,      "Witkowski"_cp,   "Walczak"_cp,     "Stępień"_cp,    "Górski"_cp,
        "Rutkowski"_cp,  "Michalak"_cp,    "Sikora"_cp,      "Ostrowski"_cp,   "Baran"_cp,      "Duda"_cp,
        "Szewczyk"_cp,   "Tomaszewski"_cp, "Pietrzak"_cp,    "Marciniak"_cp,   "Zalewski"_cp,   "Jakubowski"_cp,
        "Jasiński"_cp,   "Zawadzki"_cp,    "Sadowski"_cp,    "Bąk"_cp,         "Chmielewski"_cp, "Borkowski"_cp,
        "Czarnecki"_cp,  "Sawicki"_cp,     "Sokołowski"_cp,  "Urbański"_cp,    "Kubiak"_cp,     "Kucharski"_cp,
        "Wilk"_cp,       "Kalinowski"_cp,  "Lis"_cp,         "Wysocki"_cp,     "Kaźmierczak"_cp, "Sobczak"_cp,
        "Cieślak"_cp,    "Głowacki"_cp,    "Kołodziej"_cp,   "Krajewski"_cp,   "Szulc"_cp,      "Laskowski"_cp,
        "Ziółkowski"_cp, "Żak"_cp,         "Łuczak"_cp,      "Śliwiński"_cp,   "Żurawski"_cp,   "Ćwikliński"_cp,
    };
    return v;
}

// An entry is picked by a draw modulo the list's size, so adding or removing one here shifts which
// name a given draw selects.
const std::vector<std::string>& imiona() {
    static const std::vector<std::string> v = {
        "Jan"_cp,      "Anna"_cp,     "Piotr"_cp,   "Katarzyna"_cp, "Krzysztof"_cp, "Małgorzata"_cp, "Andrzej"_cp,
        "Agnieszka"_cp, "Tomasz"_cp,  "Barbara"_cp, "Paweł"_cp,     "Ewa"_cp,       "Michał"_cp,     "Elżbieta"_cp,
        "Marcin"_cp,   "Zofia"_cp,    "Grzegorz"_cp, "Joanna"_cp,   "Józef"_cp,     "Magdalena"_cp,  "Łukasz"_cp,
        "Dorota"_cp,   "Jerzy"_cp,    "Teresa"_cp,  "Adam"_cp,      "Jadwiga"_cp,   "Zbigniew"_cp,   "Halina"_cp,
        "Ryszard"_cp,  "Irena"_cp,    "Stanisław"_cp, "Danuta"_cp,  "Marek"_cp,     "Krystyna"_cp,   "Wojciech"_cp,
        "Urszula"_cp,  "Mariusz"_cp,  "Beata"_cp,   "Dariusz"_cp,   "Jolanta"_cp,   "Żaneta"_cp,     "Łucja"_cp,
    };
    return v;
}

// Kinds of a one-person business, put before the owner's name.
const std::vector<std::string>& uslugi() {
    static const std::vector<std::string> v = {
        "F.H.U."_cp,           "P.H.U."_cp,           "Usługi Transportowe"_cp, "Zakład Stolarski"_cp,
        "Sklep Spożywczy"_cp,  "Warsztat Samochodowy"_cp, "Biuro Rachunkowe"_cp, "Usługi Remontowe"_cp,
        "Gabinet Stomatologiczny"_cp, "Pracownia Krawiecka"_cp, "Studio Fotografii"_cp, "Kwiaciarnia"_cp,
    };
    return v;
}

// Regional adjectives without their ending: "a", "i" or "ie" follows.
const std::vector<std::string>& regiony() {
    static const std::vector<std::string> v = {
        "Łódzk"_cp,   "Krakowsk"_cp, "Warszawsk"_cp, "Gdańsk"_cp,  "Poznańsk"_cp, "Wrocławsk"_cp,
        "Lubelsk"_cp, "Śląsk"_cp,    "Mazowieck"_cp, "Pomorsk"_cp, "Podlask"_cp,  "Kujawsk"_cp,
        "Małopolsk"_cp, "Wielkopolsk"_cp, "Opolsk"_cp, "Świętokrzysk"_cp,
    };
    return v;
}

struct Rodzaj {
    // Plain ASCII, so it joins the converted stem as it is: "Łódzk" with "a" and "Hurtownia" reads
    // "Łódzka Hurtownia".
    const char* koncowka;  // the adjective's ending for this noun
    std::string nazwa;
};

const std::vector<Rodzaj>& rodzaje() {
    static const std::vector<Rodzaj> v = {
        {"a", "Hurtownia"_cp},   {"a", "Spółdzielnia"_cp}, {"a", "Agencja"_cp},  {"a", "Piekarnia"_cp},
        {"a", "Drukarnia"_cp},   {"a", "Fabryka Mebli"_cp}, {"a", "Grupa Budowlana"_cp}, {"i", "Zakład Energetyki"_cp},
        {"i", "Dom Handlowy"_cp}, {"i", "Serwis Komputerowy"_cp}, {"i", "Ośrodek Szkolenia"_cp}, {"i", "Skład Opału"_cp},
        {"ie", "Zakłady Mięsne"_cp}, {"ie", "Przedsiębiorstwo Handlowe"_cp}, {"ie", "Biuro Podróży"_cp},
    };
    return v;
}

const std::vector<std::string>& slowa() {
    static const std::vector<std::string> v = {
        "Zorza"_cp, "Jutrzenka"_cp, "Orzeł"_cp,  "Sokół"_cp,   "Wisła"_cp, "Odra"_cp,   "Bałtyk"_cp, "Tatry"_cp,
        "Polonia"_cp, "Gwiazda"_cp, "Promień"_cp, "Świt"_cp,   "Żuraw"_cp, "Łoś"_cp,    "Dąb"_cp,    "Kłos"_cp,
    };
    return v;
}

// The longest city, "Piotrków Trybunalski", has 20 characters, so every entry fits the 30 of the
// MIASTO field.
const std::vector<std::string>& miasta() {
    static const std::vector<std::string> v = {
        "Warszawa"_cp,   "Kraków"_cp,    "Łódź"_cp,       "Wrocław"_cp,   "Poznań"_cp,      "Gdańsk"_cp,
        "Szczecin"_cp,   "Bydgoszcz"_cp, "Lublin"_cp,     "Białystok"_cp, "Katowice"_cp,    "Gdynia"_cp,
        "Częstochowa"_cp, "Radom"_cp,    "Toruń"_cp,      "Sosnowiec"_cp, "Rzeszów"_cp,     "Kielce"_cp,
        "Gliwice"_cp,    "Olsztyn"_cp,   "Bielsko-Biała"_cp, "Zielona Góra"_cp, "Rybnik"_cp, "Ruda Śląska"_cp,
        "Opole"_cp,      "Tychy"_cp,     "Gorzów Wielkopolski"_cp, "Elbląg"_cp, "Płock"_cp, "Wałbrzych"_cp,
        "Włocławek"_cp,  "Tarnów"_cp,    "Chorzów"_cp,    "Koszalin"_cp,  "Kalisz"_cp,      "Legnica"_cp,
        "Grudziądz"_cp,  "Słupsk"_cp,    "Nowy Sącz"_cp,  "Jelenia Góra"_cp, "Siedlce"_cp,  "Konin"_cp,
        "Piotrków Trybunalski"_cp, "Suwałki"_cp, "Gniezno"_cp, "Zamość"_cp, "Łomża"_cp,     "Ełk"_cp,
        "Chełm"_cp,      "Przemyśl"_cp,  "Zgierz"_cp,     "Pabianice"_cp, "Skierniewice"_cp, "Kutno"_cp,
    };
    return v;
}

// Holds the generator's state, so the helpers take it by reference: a copy would give the same
// draws again to the next caller.
class Los {
public:
    explicit Los(uint32_t ziarno) : gen_(ziarno) {}
    // A number from 0 to n - 1; n must not be zero. A raw output of 27 with n = 10 gives 7.
    uint32_t operator()(uint32_t n) { return static_cast<uint32_t>(gen_() % n); }
    // The list must not be empty, as its size is the divisor. The answer refers into the list
    // itself, which has to outlive it.
    template <class T>
    const T& z(const std::vector<T>& v) {
        return v[(*this)(static_cast<uint32_t>(v.size()))];
    }

private:
    std::mt19937 gen_;
};

// One draw of ten picks the pattern: 0 to 3 a one-person business, 4 and 5 a surname with a
// company ending, 6 to 9 a regional firm. The patterns use different numbers of further draws.
std::string nazwa(Los& los) {
    const uint32_t wzor = los(10);
    std::string n;
    if (wzor < 4) {
        // Separate statements fix the order of the three draws; the operands of a single +
        // expression could be evaluated in another order.
        const std::string& rodzaj = los.z(uslugi());
        const std::string& imie = los.z(imiona());
        const std::string& nazwisko = los.z(nazwiska());
        n = rodzaj + " " + imie + " " + nazwisko;
        // The first name goes when the text is too long: "Gabinet Stomatologiczny Małgorzata
        // Kaźmierczak" has 46 characters, and without "Małgorzata" 35. The size counts characters
        // because code page 852 uses one byte for each.
        if (n.size() > Kontrahenci::kDlugoscNazwy) n = rodzaj + " " + nazwisko;
    } else if (wzor < 6) {
        // No length check is needed here: the longest surname has 11 characters and the longest
        // ending 18, which makes 30 with the space.
        static const char* const wspolnicy[] = {"i Syn Sp. j.", "i Wspólnicy Sp. j.", "i Córka s.c.", "Sp. z o.o."};
        n = los.z(nazwiska()) + " " + convert(wspolnicy[los(4)], CodePage::Utf8, CodePage::Cp852);
    } else {
        const Rodzaj& r = los.z(rodzaje());
        const std::string poczatek = los.z(regiony()) + r.koncowka + " " + r.nazwa;
        static const char* const formy[] = {"Sp. z o.o.", "S.A.", "", ""};
        // 0 and 1 take a legal form, 2 a quoted word and 3 a surname. The last two are handled
        // before formy is indexed, so its empty entries are not read. Only the chosen branch draws
        // again.
        const uint32_t dopisek = los(4);
        std::string koniec = dopisek == 2 ? "\"" + los.z(slowa()) + "\"" : dopisek == 3 ? los.z(nazwiska()) : formy[dopisek];
        n = poczatek + " " + koniec;
        // The beginning alone always fits: the longest, "Świętokrzyskie Przedsiębiorstwo
        // Handlowe", has exactly 40 characters, so even " S.A." after it is dropped.
        if (n.size() > Kontrahenci::kDlugoscNazwy) n = poczatek;
    }
    return n;
}

std::string nip(Los& los) {
    for (;;) {
        // 101 to 999, so there are three digits and the first is never zero; six more make the
        // nine that the check digit is computed from.
        std::string d = std::to_string(101 + los(899));
        for (int i = 0; i < 6; ++i) d += static_cast<char>('0' + los(10));
        const int k = Kontrahenci::cyfraKontrolna(d);
        // A remainder of 10 has no single digit, so all nine digits are drawn anew. 101400000 is
        // such a case: 6 + 7 + 8 = 21, and 21 modulo 11 is 10.
        if (k == 10) continue;
        d += static_cast<char>('0' + k);
        return d.substr(0, 3) + "-" + d.substr(3, 3) + "-" + d.substr(6, 2) + "-" + d.substr(8, 2);
    }
}

}  // namespace

// Each row is name, type, length and decimals. The order is a contract: zapisz fills the fields by
// number and the register's columns read them by number, so a field inserted in the middle shifts
// both.
std::vector<std::vector<std::string>> Kontrahenci::struktura() {
    return {{"NAZWA", "C", "40", "0"}, {"NIP", "C", "13", "0"}, {"MIASTO", "C", "30", "0"},
            {"SALDO", "N", "12", "2"}, {"VAT", "L", "1", "0"},   {"KRAJ", "C", "2", "0"},
            {"DODANO", "D", "8", "0"}};
}

// Needs at least nine digit characters and ignores what follows them, so poprawnyNip can pass all
// ten. For 123456321 the weighted sum is 118, and 118 modulo 11 gives 8, as in "123-456-32-18".
int Kontrahenci::cyfraKontrolna(const std::string& d) {
    static const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int suma = 0;
    for (int i = 0; i < 9; ++i) suma += (d[static_cast<std::size_t>(i)] - '0') * wagi[i];
    return suma % 11;
}

bool Kontrahenci::poprawnyNip(const std::string& nip) {
    if (nip.size() != 13 || nip[3] != '-' || nip[7] != '-' || nip[10] != '-') return false;
    std::string d;
    for (char c : nip)
        if (c != '-') {
            if (c < '0' || c > '9') return false;
            d += c;
        }
    // The count catches a hyphen standing in a digit's place: "123-4-6-32-18" passes the first
    // test but leaves nine digits, and the comparison stops before d[9] is read. A remainder of 10
    // equals no digit, so such numbers fail too.
    return d.size() == 10 && cyfraKontrolna(d) == d[9] - '0';
}

// All records come from one generator, so a shorter list equals the beginning of a longer one with
// the same seed. Zero gives an empty list.
std::vector<Kontrahent> Kontrahenci::losuj(uint32_t n, uint32_t ziarno) {
    Los los(ziarno);
    std::vector<Kontrahent> out;
    out.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        Kontrahent k;
        k.nazwa = nazwa(los);
        k.nip = nip(los);
        k.miasto = los.z(miasta());
        // Drawn in hundredths: 0 gives -5000.00, 500 000 gives 0.00 and 2 000 000 gives 15000.00.
        k.saldo = (static_cast<double>(los(2'000'001)) - 500'000.0) / 100.0;
        k.vat = los(10) < 8;
        out.push_back(std::move(k));
    }
    return out;
}

void Kontrahenci::zapisz(const std::string& path, const std::vector<Kontrahent>& rekordy) {
    ArrayRef rows = makeArray();
    for (const auto& f : struktura())
        rows->add(Value(makeArray({Value(f[0]), Value(f[1]), Value(std::stod(f[2])), Value(std::stod(f[3]))})));
    DbfWorkArea::create(path, rows);
    WorkAreaSet& areas = WorkAreaSet::current();
    // Remembered before the new table takes the selection, so the caller's work area can be
    // selected again at the end.
    const int before = areas.selectedNumber();
    const int n = useTable(true, path, "", false, false);
    auto& area = dynamic_cast<DbfWorkArea&>(areas.selectedInUse());
    // The date each contractor was entered: a day of the five years before
    // the register's seed date, the same on every run.
    const Date poczatek = Date::fromYmd(2019, 5, 1);
    uint32_t i = 0;
    try {
        for (const Kontrahent& k : rekordy) {
            area.append(false);
            area.fieldPut(1, Value(k.nazwa));
            area.fieldPut(2, Value(k.nip));
            area.fieldPut(3, Value(k.miasto));
            area.fieldPut(4, Value(k.saldo));
            area.fieldPut(5, Value(k.vat));
            area.fieldPut(6, Value("PL"));
            // The step spreads the dates without using the generator: records 0, 1, 2 and 3 get
            // days 0, 615, 1230 and 19. 7919 and 1826 share no factor, so the days repeat only
            // after 1826 records; the latest is 2024-04-29.
            area.fieldPut(7, Value(poczatek.plusDays(static_cast<double>((i++ * 7919u) % 1826u))));
        }
        area.commit();
        // The orders are built after the last record is in, so each is made once from the full
        // table.
        area.createOrder(path + "1", "NAZWA");
        area.createOrder(path + "2", "NIP");
    } catch (...) {
        // A failed write must not leave the table open or the caller on another work area; the
        // error then goes on to the caller.
        areas.close(n);
        areas.select(before);
        throw;
    }
    areas.close(n);
    areas.select(before);
}

}  // namespace kad
