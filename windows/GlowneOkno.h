// GlowneOkno: the program's main window, the base of the host's own main
// window class. It opens in its remembered placement or maximised once the
// host has built its menus, holds the normal windows in its client area with
// the window menu that lists them, may show a side panel with the side menu
// beside a splitter, shows a warning bar about the accounting period under
// the title, and ends the program only through the exit question. It is not
// a dialog of the window stack.
#pragma once

#include <vector>

#include "scaling/XbpDialogScalable.h"

namespace kad {

class GlowneOkno : public XbpDialogScalable {
    KAD_CLASS(GlowneOkno)
public:
    GlowneOkno() = default;

    static constexpr int64_t kExitEvent = 134217732;
    static constexpr int64_t kBarcodeEvent = 134217734;
    static constexpr int kNonClientLeftDown = 161;

    static double PobierzSzerokoscPaneluZIni();
    void setPointerRecursive(const Value& xbp, const Value& resource, const Value& type);
    void ukryjInformacje();
    void pokazInformacje(const Value& text, const Value& colour = {}, const Value& zmien = {});
    Value UsunStareMenuOkien();
    Value initSplitBar(const Value& lCreate = {});
    Value createSplitBar();
    Value init(Args& a);
    Value show() override;
    // (lShow)
    Value create(Args& a) override;
    using XbpDialogScalable::create;
    void agument();
    Value destroy() override;
    Value setPointer(const Value& library, const Value& resource, const Value& type);
    void resize(const Value& oldSize, const Value& newSize) override;
    Value setFrameState(const Value& state);
    Value setTitle(const Value& text);
    void refreshTitle();
    Value getTitle();
    void MinimalizujOkna();
    void Kaskaduj();
    Value UlozObokSiebie();
    Value ZamknijOkna();
    bool ZnormalizowaneOkna();
    void aktywujOkno(const Value& window);
    int IloscOkien();
    Value OstatnieOkno();
    void OdswiezMenu();
    Value OdswiezZaznaczenia(const Value& window);
    // The host's subclass builds its menus here; the base has none.
    virtual void StworzMenu() {}
    void drawingAreaResize(const Value& oldSize = {}, const Value& newSize = {}, const Value& size = {});
    void WndProc(const Value& hWnd, const Value& message, const Value& wParam, const Value& lParam);
    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override;
    virtual void barCode(const Value& mp1, const Value& mp2);
    Value znajdz(const Value& window);
    int OstatniaPozycjaMenuOkien();
    double PobierzSzerokoscPanelu();
    Value UstawSzerokoscPanelu(const Value& width);
    Value zakoncz();

    // The child windows: the client area's children derived from XbpDialog.
    std::vector<Value> childWindows();
    // Where the frame's client region starts, device pixels: the client
    // area's place when nothing stands beside it.
    Point clientOrigin() const;
    // How wide the client region is: the panel and the client area together.
    double clientWidth() const;

    double nSzerokoscPanelu = 200;
    Value oInformacja;
    Value cInformacja;
    Value nInformacjaKolor;
    Value cTitle;
    Value nPendingFrameState;  // the hidden member `nFrameState`
    Value oSplitBar;
    Value oPanel;
    Value oMenu;
    double nFrameSize = 0;
    Value MenuOkno;

protected:
    // The frame fills its client region with the client area again on every
    // resize; the panel, the splitter and the warning bar get their room back.
    void sizeChanged(Size old) override;

private:
    void placeClientArea();
    void fillPanel();
    void growClientArea(int by);
    // The windows the window list was last built from, in item order.
    std::vector<Value> listed_;
};

}  // namespace kad
