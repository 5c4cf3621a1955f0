// PlikEpp: the writer keeps the pending header and the row being built and
// writes both in one piece at each flush; the reader splits the whole file with
// the delimited-text splitters (a quoted field may span lines, `""` is an empty
// text wherever it stands) and converts each field by type as it is asked for.
#include "formats/PlikEpp.h"

#include <algorithm>
#include <cstdlib>

#include "core/Plik.h"
#include "formats/DsvSplit.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/os/Files.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Drops each '\r', wherever it stands. Lines are split at "\n" alone, so the '\r' of a "\r\n" end
// would otherwise stay on the last field, and a quoted field that spans lines keeps only its '\n'.
std::string withoutCr(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (c != '\r') out += c;
    return out;
}

// The number at the start of a text: blanks skipped, a sign, digits and a point.
double leadingNumber(std::string_view s) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    const std::size_t start = i;
    if (s[i] == '-' || s[i] == '+') ++i;
    bool digits = false;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) {
        // A sign or a point alone is no number: "-." leaves digits false and gives 0.
        digits = digits || s[i] != '.';
        ++i;
    }
    if (!digits) return 0;
    // The copy gives strtod the closing null that a view may lack. The scan has already stopped at
    // any letter, so "1e5" gives 1; for "1.2.3" strtod itself stops at the second point.
    return std::strtod(std::string(s.substr(start, i - start)).c_str(), nullptr);
}

}  // namespace

// Puts the object in writing mode, where it stays until wczytaj. A pending row is dropped here,
// not written, and the encoding goes back to the default, so kodowanie has to be set after init.
void PlikEpp::init(const std::string& path) {
    cPlik = path;
    oPlik = nullptr;
    cSekcja = Value();
    aPole.clear();
    aSekcje.clear();
    nSekcja = 0;
    nWiersz = 0;
    lWczytywanie = false;
    cKodowanie = "Windows 1250";
}

void PlikEpp::setKodowanie(const Value& v) {
    if (v.isText()) cKodowanie = v.asText();
}

std::string PlikEpp::writtenForm(const Value& value, const Value& nLength) const {
    if (value.isText()) {
        std::string text = AllTrim(value.asText());
        // Cutting comes before the quotation marks are doubled, so nLength counts the characters
        // of the text itself: ab"cd with length 4 becomes ab"c and is written as "ab""c".
        if (nLength.isNumber()) text = Left(text, static_cast<long>(nLength.asNumber()));
        return "\"" + StrTran(text, "\"", "\"\"") + "\"";
    }
    if (value.isNumber()) return StrTrim(value);
    if (value.isLogical()) return value.asLogical() ? "1" : "0";
    // Only dates get this far, as pole lets no other type through. readField takes the first eight
    // characters back, so the zeros do not matter to it.
    return DToS(value.asDate()) + "000000";
}

Value PlikEpp::pole(const Value& nPole, const Value& value, const Value& nLength) {
    // While reading, the second argument is the type letter of the wanted field, not a value to
    // store.
    if (lWczytywanie) return readField(static_cast<std::size_t>(nPole.toNumber(0)), value.toText("C"), nLength);
    const std::size_t n = static_cast<std::size_t>(nPole.toNumber(0));
    if (n == 0) return {};
    // Field numbers start at 1 and may come in any order: setting field 3 first makes a row of
    // three, and zapisz still writes the commas for the two unset ones.
    if (aPole.size() < n) aPole.resize(n);
    if (value.isNil()) {
        aPole[n - 1] = Value();
    } else if (value.isText() || value.isNumber() || value.isLogical() || value.isDate()) {
        aPole[n - 1] = Value(writtenForm(value, nLength));
    }
    return {};
}

void PlikEpp::zapisz(bool lPustaLinia) {
    if (!oPlik) {
        oPlik = std::make_shared<Plik>();
        oPlik->init(cPlik);
    }
    std::string out;
    if (cSekcja.isText() && !cSekcja.asText().empty()) {
        out += "[" + cSekcja.asText() + "]\r\n";
        // Clearing the name makes the header go out once, before the first row flushed after
        // sekcja.
        cSekcja = Value();
    }
    if (!aPole.empty()) {
        for (std::size_t i = 0; i < aPole.size(); ++i) {
            if (i > 0) out += ',';
            const std::string field = aPole[i].toText();
            // Fields are converted at the flush, so the encoding that counts is the one set now,
            // not the one set when pole was called.
            if (!field.empty()) out += oem() ? field : ConvToAnsiCP(field);
        }
        out += lPustaLinia ? "\r\n\r\n" : "\r\n";
    }
    aPole.clear();
    if (!out.empty()) oPlik->zapisz(out);
}

Value PlikEpp::sekcja(const Value& name) {
    if (lWczytywanie) {
        if (nSekcja == 0 || nSekcja > aSekcje.size()) return Value(std::string());
        return Value(aSekcje[nSekcja - 1].name);
    }
    // The old section's last row must go out before the name changes, because zapisz puts the
    // pending header ahead of the row.
    zapisz(true);
    cSekcja = name;
    return Value(self());
}

bool PlikEpp::nastepnyWiersz() {
    if (!lWczytywanie) {
        zapisz(false);
        return false;
    }
    if (nSekcja == 0 || nSekcja > aSekcje.size()) return false;
    // The count starts at 0, so the first call lands on row 1 and a loop on this result meets each
    // row once.
    ++nWiersz;
    return nWiersz <= aSekcje[nSekcja - 1].rows.size();
}

void PlikEpp::zamknij() {
    if (lWczytywanie || !oPlik) return;
    zapisz(true);
    oPlik->zamknij();
    oPlik = nullptr;
}

// Before the first nastepnyWiersz the current row is already row 1, so a section of one row can be
// read without that call. The pointer holds only until aSekcje changes.
const PlikEpp::Row* PlikEpp::currentRow() const {
    if (nSekcja == 0 || nSekcja > aSekcje.size()) return nullptr;
    const auto& rows = aSekcje[nSekcja - 1].rows;
    const std::size_t n = nWiersz == 0 ? 1 : nWiersz;
    return n <= rows.size() ? &rows[n - 1] : nullptr;
}

Value PlikEpp::liczbaPol() const {
    if (!lWczytywanie) return {};
    const Row* row = currentRow();
    return Value(row ? row->size() : 0);
}

bool PlikEpp::nastepnaSekcja(const Value& name) {
    if (!lWczytywanie) return false;
    const bool named = name.isText() && !name.asText().empty();
    // nSekcja counts from 1, so as an index it points at the section after the current one. If
    // that has another name, the position stays put and the caller can try a different name.
    if (named && nSekcja < aSekcje.size() && aSekcje[nSekcja].name != name.asText()) return false;
    ++nSekcja;
    nWiersz = 0;
    return nSekcja <= aSekcje.size();
}

Value PlikEpp::readField(std::size_t n, const std::string& type, const Value& nLength) const {
    // These defaults answer for a missing row or field; a type letter not listed gives Nil then,
    // but the plain text when the field exists.
    Value result;
    if (type == "C") result = Value(std::string());
    if (type == "N") result = Value(0);
    if (type == "L") result = Value(false);
    if (type == "D") result = Value(Today());
    const Row* row = currentRow();
    if (!row || n == 0 || row->size() < n) return result;
    const std::string& text = (*row)[n - 1];
    if (type == "N") return Value(leadingNumber(text));
    if (type == "L") return Value(text == "1");
    if (type == "D") return Value(SToD(text.substr(0, 8)));
    std::string out = text;
    // A length of 0 means no limit here.
    if (type == "C" && nLength.isNumber() && nLength.asNumber() != 0) out = Left(out, static_cast<long>(nLength.asNumber()));
    return Value(oem() ? out : ConvToOemCP(out));
}

// Fields are kept in the file's own code page and converted in readField, so kodowanie may still
// be set after loading.
void PlikEpp::wczytaj() {
    aSekcje.clear();
    nSekcja = 0;
    nWiersz = 0;
    lWczytywanie = true;
    const std::string text = dsv::handleQuotesBytewise(MemoRead(cPlik), false);
    bool collecting = false;
    Section current;
    auto finish = [&] {
        // A section with a blank name is dropped along with its rows.
        if (collecting && !AllTrim(current.name).empty()) aSekcje.push_back(std::move(current));
        current = Section();
    };
    // Other programs leave blanks after a field's closing mark; a field that
    // never closes is named, never merged with the sections after it.
    bool unclosed = false;
    const std::vector<std::string_view> lines = dsv::splitLines(text, "\n", ",", {true, &unclosed});
    if (unclosed) {
        const std::string_view last = lines.back();
        const auto line = 1 + std::count(text.data(), last.data(), '\n');
        raiseError(EG_CORRUPTION, "Niezamknięty cudzysłów w pliku EPP "_cp + cPlik + " (wiersz " +
                                      std::to_string(line) + ")", "wczytaj");
    }
    std::vector<Value> cells;
    for (std::string_view raw : lines) {
        const std::string line = AllTrim(withoutCr(raw));
        if (dsv::isBlank(line)) continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            finish();
            collecting = true;
            current.name = line.substr(1, line.size() - 2);
            continue;
        }
        // Rows ahead of the first header belong to no section and are skipped.
        if (!collecting) continue;
        cells.clear();
        dsv::splitLine(line, ",", {false, false, true}, cells);
        Row row;
        row.reserve(cells.size());
        for (Value& c : cells) row.push_back(c.asText());
        current.rows.push_back(std::move(row));
    }
    // No header follows the last section, so it is stored here.
    finish();
}

// zapisz is not registered: callers using this table reach it through sekcja, nastepnyWiersz and
// zamknij.
KAD_REGISTER(PlikEpp, "PlikEpp") {
    using P = PlikEpp;
    c.member("cPlik", &P::cPlik, Vis::Hidden)
        .computed("oPlik", [](P& p) { return p.oPlik ? Value(p.oPlik) : Value(); }, Vis::Hidden)
        .member("cSekcja", &P::cSekcja, Vis::Hidden)
        .member("lWczytywanie", &P::lWczytywanie, Vis::Hidden)
        .member("cKodowanie", &P::cKodowanie, Vis::Hidden)
        .access("kodowanie", [](P& p, Args&) { return p.kodowanie(); })
        .assign("kodowanie", [](P& p, Args& a) { p.setKodowanie(arg(a, 0)); })
        .method("init",
                [](P& p, Args& a) {
                    p.init(fromValue<std::string>(arg(a, 0)));
                    return p.self();
                })
        .method("sekcja", [](P& p, Args& a) { return p.sekcja(arg(a, 0)); })
        .method("pole", [](P& p, Args& a) { return p.pole(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .method("nastepnyWiersz", &P::nastepnyWiersz)
        .method("zamknij", &P::zamknij)
        .method("liczbaPol", &P::liczbaPol)
        .method("nastepnaSekcja", [](P& p, Args& a) { return p.nastepnaSekcja(arg(a, 0)); })
        .method("wczytaj", &P::wczytaj);
}

}  // namespace kad
