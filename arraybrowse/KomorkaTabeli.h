// KomorkaTabeli: the base cell editor, a single-line entry laid pale yellow
// over one cell of an array browse. It keeps the protocol every cell editor
// keeps with its browse: built with the browse and {row, column}, placed over
// the cursor's cell, ended by a navigation key, the loss of the focus or the
// browse, and on its end it writes its value into aArray, runs the browse's
// upDate and its own bZmiana after a change, and repaints the browse. The
// editors on other controls share the key table and the write-back below.
#pragma once

#include <functional>

#include "platform/gui/XbpSLE.h"

namespace kad {

namespace komorka {

// The pale yellow of an open cell editor.
Colour kolorTla();
// The data area of the browse column an editor of {row, column} lies in.
Value obszarDanych(const Value& oTabela, const Value& aRowCol);
// The cell rectangle of the cursor's visible row in that data area (or not an array).
Value prostokat(const Value& oTabela, const Value& aRowCol);
// The key table shared by the editors: the navigation keys move the browse's
// cursor and then `reselect`; answers whether the key was one of them.
// Without `upDown` the Up and Down arrows are not the table's.
bool nawigacja(const Value& oTabela, int64_t key, bool upDown, const std::function<void()>& reselect);
// The write-back: when xZwrot names a cell of aArray and `differs` says the
// cell and the value differ, the value (asked a second time) goes in. An
// xZwrot naming a row or element no longer there writes nothing.
bool zapisz(const Value& oTabela, const Value& xZwrot, const std::function<Value()>& value,
            const std::function<bool(const Value&, const Value&)>& differs);
// The browse's upDate callback with the browse, when it holds one.
void poZmianie(const Value& oTabela);
// The repaint after an edit; a browse on its way out is not repainted.
void odswiez(const Value& oTabela);
// Exact difference: another kind, or another value.
bool rozne(const Value& cell, const Value& value);

}  // namespace komorka

class KomorkaTabeli : public XbpSLE {
    KAD_CLASS(KomorkaTabeli)
public:
    KomorkaTabeli() = default;

    // (oTabela, aRowCol)
    Value init(Args& a);
    // (nHelpId)
    Value create(Args& a) override;
    using XbpSLE::create;
    Value destroy() override;
    // The key table; true for the seven navigation keys, moved or not.
    bool klawisz(const Value& nKey);
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value ustawZwrot(const Value& nRow, const Value& nIdx);
    virtual Value pobierzDana();
    Value reselect();

    Value bZmiana;

protected:
    // Whether the editor's value is to replace the cell; the text editor
    // asks whether the user changed its text.
    virtual bool zmieniona(const Value& cell, const Value& value);
    // The entry control's own key handling, skipped once the control is gone.
    void wlasnyKlawisz(const Value& key, const Value& mp2 = {});
    Value me() { return Value(self()); }

    Value aRowCol;
    Value oTabela;
    Value xZwrot;

private:
    bool ended_ = false;
};

}  // namespace kad
