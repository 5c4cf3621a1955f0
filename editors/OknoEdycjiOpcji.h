// OknoEdycjiOpcji: the program's options editor, a modal window with the page
// tree (the side menu read from "Opcje") at the left and the page of option
// controls at the right. The open window lives in the class variable
// oInstance; Stworz never makes a second one.
#pragma once

#include <string>
#include <vector>

#include "windows/OknoModalne.h"

namespace kad {

class OknoEdycjiOpcji : public OknoModalne {
    KAD_CLASS(OknoEdycjiOpcji)
public:
    OknoEdycjiOpcji() = default;

    // The open window, or a new one on the named page (which may be absent).
    static Value Stworz(const Value& cStrona = {});
    static Value& oInstance();

    // (page name)
    Value init(Args& a);
    Value create(Args& a) override;
    using OknoModalne::create;
    Value destroy() override;
    Value ok();
    Value anuluj();
    bool saZmiany() const;
    bool needRestart() const;
    // Asks each "CUSTOM->" panel in turn whether the pending values it holds are right.
    bool validate();
    // Every pending value to its store; answers the fields whose record was locked elsewhere.
    std::vector<std::string> materialize();

    // The page of a page node of the side menu; with no window open, a window on that page.
    static Value otworz(const Value& oPage);
    Value otworzInstance(const Value& oPage);
    // The rows of one option and of its nested options from row position nY; answers the next row.
    double createItem(const Value& oItem, const Value& oParentControl, double nY);
    // {x, y} of an option's control right of `oPrevious`.
    Value calculatePosition(const Value& oItem, const Value& oPrevious);
    // Lays the page panel out for the scroll bar's position; answers the height laid out (0: nothing done).
    double scroll(bool lForce = false);
    // The value to show for a reference (register NIL means true).
    Value load(const Value& cReference, const Value& lRegister = {}, const Value& lRestart = {},
               const Value& oPanel = {});
    void store(const Value& cReference, const Value& xShown);
    void storeOne(const Value& oControl);
    void storeAll();
    void changed(const Value& oControl);
    // Re-evaluates the editing conditions of the page on show.
    void afterChange();
    // The current value of a reference or expression, not made a pending value.
    Value evaluateValue(const Value& cText);
    std::string parse(const std::string& cText);

    // Hidden.
    Value aMacro;
    Value aRestart;
    double nScroll = 1;
    Value nFirma;
    Value nUstawienia;
    // Exported.
    double nSzerokoscPanelu = 200;
    double nFrameSize = 0;
    Value oSplitBar;
    Value oPanel;
    Value oMenu;
    Value oContainer;
    Value oStatic;
    Value oScroll;

private:
    Value me() { return Value(self()); }
    Value czytajMagazyn(const std::string& reference, const Value& oPanel);
    Value notice(const Value& control);
    // The page panel's width in logical pixels.
    double szerokoscStrony_ = 0;
    void splitterMoved();
    Value panelOf(const std::string& reference);
    // Writes a field of the table in `area`; false when its record is locked elsewhere.
    bool zapiszPole(const Value& area, const std::string& field, const Value& value, bool edekpodk);
};

}  // namespace kad
