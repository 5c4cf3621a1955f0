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
    Value create() {
        Args none;
        return create(none);
    }
    Value destroy() override;
    Value ok();
    Value anuluj();
    bool saZmiany() const;
    bool needRestart() const;
    // Asks each "CUSTOM->" panel in turn whether the pending values it holds are right.
    bool validate();
    // Every pending value to its store; answers the fields whose record was locked elsewhere.
    std::vector<std::string> materialize();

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
    void splitterMoved();
    Value panelOf(const std::string& reference);
    // Writes a field of the table in `area`; false when its record is locked elsewhere.
    bool zapiszPole(const Value& area, const std::string& field, const Value& value, bool edekpodk);
};

}  // namespace kad
