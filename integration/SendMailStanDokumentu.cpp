// SendMailStanDokumentu: a code is matched by exact equality with each state's
// number; anything else (another number, a text, NIL) has no text.
#include "integration/SendMailStanDokumentu.h"

#include <array>

#include "platform/runtime/ClassBuilder.h"
#include "platform/text/CodePage.h"

namespace kad {

namespace {

// Keeps the states of a document's mailing in one table, where a state's position is its code. The
// registration makes one class method per row that returns this position, and stateOf goes the
// other way, from a code to its row. OpisDoTabeli and OpisDokladny take the short or the full text
// from that row. Moving a row therefore changes the codes callers see.
struct State {
    const char* method;
    const char* shortText;
    const char* fullText;
};

// UTF-8 here, converted to 852 when asked.
constexpr std::array<State, 6> kStates{{
    {"Nieokreslony", "", "Nieokreślony"},
    {"DoWysylki", "Do wysłania", "Oczekuje na wysłanie"},
    {"Niepowodzenie", "Błąd", "Wystąpił błąd podczas wysyłki"},
    {"Wyslany", "Wysłany", "Wysłany"},
    {"BrakAdresuEMail", "Brak adresu", "Brak adresu e-mail"},
    {"NieDoWysylania", "Nie do wysyłania", "Nie przeznaczony do wysłania"},
}};

// A code of 2 finds the third row, "Niepowodzenie"; 2.5, -1 and 6 match no row and give null.
const State* stateOf(const Value& code) {
    if (!code.isNumber()) return nullptr;
    const double n = code.asNumber();
    for (std::size_t i = 0; i < kStates.size(); ++i)
        if (n == static_cast<double>(i)) return &kStates[i];
    return nullptr;
}

}  // namespace

std::string SendMailStanDokumentu::OpisDoTabeli(const Value& code) {
    const State* s = stateOf(code);
    // State 0 has an empty short text, so here it looks the same as an unknown code; OpisDokladny
    // tells the two apart.
    return s ? convert(s->shortText, CodePage::Utf8, CodePage::Cp852) : std::string();
}

std::string SendMailStanDokumentu::OpisDokladny(const Value& code) {
    const State* s = stateOf(code);
    return s ? convert(s->fullText, CodePage::Utf8, CodePage::Cp852) : std::string();
}

KAD_REGISTER(SendMailStanDokumentu, "SendMailStanDokumentu") {
    using S = SendMailStanDokumentu;
    c.method("init", [](S& s, Args&) { return s.self(); });
    for (std::size_t i = 0; i < kStates.size(); ++i)
        c.classMethod(kStates[i].method, [i](const ClassInfo&, Args&) { return static_cast<int>(i); });
    c.classMethod("PobierzOdDo",
                  [](const ClassInfo&, Args& a) {
                      // Returns the range through its two arguments, adding slots when fewer were
                      // passed: the six rows give 0 and 5.
                      if (a.size() < 2) a.resize(2);
                      a[0] = Value(0);
                      a[1] = Value(static_cast<int>(kStates.size()) - 1);
                  })
        .classMethod("OpisDoTabeli", [](const ClassInfo&, Args& a) { return OpisDoTabeli(arg(a, 0)); })
        .classMethod("OpisDokladny", [](const ClassInfo&, Args& a) { return OpisDokladny(arg(a, 0)); });
}

}  // namespace kad
