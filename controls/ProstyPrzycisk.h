// ProstyPrzycisk: the push button of the whole system, in logical pixels. Its
// caption is a text, an icon-library picture given by number, or a block that
// gives either and can be evaluated again (bind). Enter presses it, Left and
// Right move along a button bar, F2..F11 show a badge, and a coloured 4-pixel
// frame and its own focus outline are drawn over the platform's face. Every
// press goes through the platform's activation event, so a disabled or hidden
// button is never pressed.
#pragma once

#include "scaling/XbpPushButtonScalable.h"

namespace kad {

class ProstyPrzycisk : public XbpPushButtonScalable {
    KAD_CLASS(ProstyPrzycisk)
public:
    ProstyPrzycisk() = default;

    Value dodajIkoneSkrotu(const Value& key);
    void UaktualnijPolozenieSkrotu(const Value& lRepaint = {});
    // (parent, position, size, caption)
    Value init(Args& a);
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    void enable(const Value& on = {});
    Value destroy() override;
    void bind();
    Value setCaption(const Value& caption);
    Value setSize(const Value& size, const Value& lPaint = {});
    Value setPosAndSize(const Value& pos, const Value& size, const Value& lPaint = {});
    Value ustawSkrotKlawiszowy(const Value& key);
    Value ustawKolorRamki(const Value& colour);

    Value bBind;
    Value oIkona;
    Value oIkonaSkrotu;
    bool lCenterImage = false;
    Value nKolorRamki;
    Value SkrotKlawiszowy;
    Value cNazwaWyszukiwania = Value("");

    // A logical option of the options object in `Opcje`; false without one.
    static bool option(const char* name);

protected:
    void drawLook(XbpPresSpace& ps) override;
    // Posts the platform's activation event to this button.
    void postActivate();
    // A picture child whose press posts the activation event.
    Value makePicture(const Value& pos, const Value& resource);
    // A right refused to the signed-in user: the button stays disabled.
    void refuse();

private:
    void centrePicture(const Value& lPaint);
    bool moveAlongBar(int64_t key);

    bool refused_ = false;
};

}  // namespace kad
