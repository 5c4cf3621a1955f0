// OknoModalne: the modal dialog of the system. Made centred on the desktop and
// owned by the window active at the time (or the main window), it is
// application-modal from `create` to `destroy`. It closes through its visible
// "Anuluj" button on the close box, Esc and F10, chooses the first focused
// control, lays its help button and small buttons out from the lower right
// corner, and remembers its placement when the option says so.
#pragma once

#include "windows/OknoBazowe.h"

namespace kad {

class OknoModalne : public OknoBazowe {
    KAD_CLASS(OknoModalne)
public:
    OknoModalne() = default;

    // (aSize, cTitle)
    Value init(Args& a);
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value create(Args& a) override;
    using OknoBazowe::create;
    Value destroy() override;
    Value show() override;
    Value centruj(const Value& size = {});
    Value organizujMalePrzyciski();
    Value zapiszUstawienia(const Value& group = {}, const Value& browse = {}, const Value& extras = {});
    Value odczytajUstawienia(const Value& group = {}, const Value& browse = {});
    void setDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value drawingAreaResize(const Value& oldSize, const Value& newSize);
    Value setSize(const Value& size, const Value& lPaint = {});
    Value dodajMalyPrzycisk(const Value& button);
    void nieprawidlowePole(const Value& message, const Value& field);

    Value bClose;
    Value oPomoc;
    Value aMalePrzyciski;
    bool lFirstDisplay = true;
    bool lPokazPomoc = true;
    Value cUstawienia;
    Value destroyBlock;  // the member `destroy`
    double nCount = 0;
    Value drawingAreaResizeBlock;  // the member `drawingAreaResize`

private:
    void takeCloseFromAnuluj();
    void chooseFirstFocus();
    void makeHelpButton();
    Value deviceSize();
};

}  // namespace kad
