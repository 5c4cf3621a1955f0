// Przegladarka: the row count and the column summary, over the rows aArray
// holds now (the loaded page, the rows a filter left). The summary reads each
// cell through the column's data callback, so it sums what the grid shows,
// and leaves out the rows painted in the footer colour.
#include "arraybrowse/Przegladarka.h"

#include "browse/NarzedziaPrzegladarki.h"
#include "core/Diagnostyka.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"

namespace kad {

Value Przegladarka::przeliczIloscPozycji() {
    Powiadomienie("W tabeli znajduje się "_cp + StrTrim(Value(static_cast<double>(length()))) + " pozycji.");
    return {};
}

Value Przegladarka::sumuj(const Value& nKolumna) {
    const Value me(self());
    const Value before = nPos;
    tablebrowse::ColumnSummary summary;
    const auto failure = guarded([&] {
        const Value col = send(me, "getColumn", nKolumna);
        const Value data = get(col, "dataLink");
        // Looked up once: the walk evaluates, it does not search.
        Value colours = get(col, "ColorBlock");
        if (colours.isEmpty()) colours = send(me, "ColorBlock");
        const Value list = aArray;
        const std::size_t n = list.isArray() ? list.asArray()->size() : 0;
        for (std::size_t i = 1; i <= n; ++i) {
            nPos = Value(static_cast<double>(i));
            const Value value = Eval(data);
            if (colours.isBlock() && tablebrowse::isSummaryRow(Eval(colours))) continue;
            summary.add(tablebrowse::summedValue(value));
        }
    });
    nPos = before;
    if (failure) {
        Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(*failure))));
        Niepowodzenie(tablebrowse::summaryFailure());
    } else {
        InfoBox(summary.text(aNaglowek->get(static_cast<std::size_t>(nKolumna.toNumber(0))).toText()));
    }
    return {};
}

}  // namespace kad
