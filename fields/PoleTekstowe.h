// PoleTekstowe: the single-line text field. Its value is the typed text
// trimmed and padded to the field's length; a grey watermark hint shows while
// it is empty and unfocused and never counts as a value; focus-in selects the
// whole text, Enter moves on as Tab, and text can be inserted at the caret.
#pragma once

#include "fields/PoleNieedytowane.h"

namespace kad {

class PoleTekstowe : public PoleNieedytowane {
    KAD_CLASS(PoleTekstowe)
public:
    PoleTekstowe() = default;

    static constexpr int64_t kSzary = 16777216 + 180 + 256 * 180 + 65536 * 180;

    // (parent, position, size, length = 15, presentation parameters)
    Value init(Args& a);
    // The GUI library's creation arguments; the first is the help text id.
    Value create(Args& a) override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value ustawDana(Args& a) override;
    Value pobierzDana() override;
    bool BrakWartosci();
    Value wstawDana(const Value& text);

    Value WaterMark;

private:
    Value SetWatermark();
    Value RemoveWatermark();
    bool hasWatermark() const;
    // A real value replaces the hint: the colour the grey replaced comes back.
    void dropWatermark();

    Value nColorFG;
    bool watermarkShown_ = false;
};

}  // namespace kad
