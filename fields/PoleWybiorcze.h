// PoleWybiorcze: the single-line field that takes only the characters of its
// allowed set, up to its length. Typed letters may be upper-cased; a full
// field can hand the focus on; a paste is checked as a whole and a long one
// spreads over the following fields across the labels between them; the right
// mouse button shows the edit context menu shared by the class family.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "fields/PoleNieedytowane.h"

namespace kad {

// The key and paste rules of a field over an allowed set of characters, for
// the fields of that kind that are not PoleWybiorcze by descent (the country
// code field is a lookup field).
namespace wybor {

// Whether the key is the edit control's own: the navigation and editing keys,
// and Ctrl+C, Ctrl+Z (and Ctrl+A when `zCtrlA`) with Ctrl held.
bool klawiszEdycji(int64_t k, bool zCtrlA);
// Whether Ctrl+V or Shift+Ins asks for a paste.
bool klawiszWklejenia(int64_t k);
// Whether the one character `ch` is in `set`, or is when upper-cased and `upperCase` holds.
bool dozwolony(const std::string& ch, const std::string& set, bool upperCase);
// The marked range {s, e} of a queryMarked answer, the lower end first.
std::pair<long, long> zaznaczenie(const Value& marks);
// The text after `pasted` (trimmed) replaces the marked range {s, e} of
// `buffer`, split at `length`: {what the field keeps, what spills on}; none
// when the kept part has a character outside `set`.
std::optional<std::pair<std::string, std::string>> wklejenie(const std::string& buffer, long s, long e,
                                                              const std::string& pasted, long length,
                                                              const std::string& set);
// Hands the focus to the next child of the field's parent that takes it by Tab.
void nastepnePole(XbpWindow& field);

}  // namespace wybor

class PoleWybiorcze : public PoleNieedytowane {
    KAD_CLASS(PoleWybiorcze)
public:
    PoleWybiorcze() = default;

    // Builds the shared edit menu anew.
    static void initClass(const ClassInfo& c);
    static Value UaktywnijMenu(const Value& field);

    // (parent, position, size, length, allowed characters)
    Value init(Args& a);
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value pasteMarked(const Value& text = {});
    Value ItemSelected(const Value& nItem);
    void rbDown(const Value& pos, const Value& mp2 = {}) override;
    Value ustawDana(Args& a) override;
    Value pobierzDana() override;
    bool brakWartosci();

    Value upperCase{false};
    Value CiagDopuszczalny{""};

private:
    // The whole text of the edit control, untrimmed.
    std::string text() const { return editBuffer().toText(); }
    Value me() { return Value(self()); }
};

}  // namespace kad
