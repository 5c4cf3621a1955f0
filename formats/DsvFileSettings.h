// DsvFileSettings, the modal dialog "Wybierz ustawienia": encoding, separator
// (";", ",", TAB or any other character), header row and forced qualifier, shown
// from the options and stored back into them on OK. The dialog is the system's
// modal window and the inputs are its fields, made by class name (they stand
// above this folder); the object stays readable as the settings record once
// its window is gone.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Array.h"
#include "windows/OknoModalne.h"

namespace kad {

class XbpCheckBox;
class XbpComboBox;
class XbpSLE;

class DsvFileSettings : public OknoModalne {
    KAD_CLASS(DsvFileSettings)
public:
    DsvFileSettings() = default;

    void init();
    void ok();
    bool select();
    void zmianaTypuSeparatora();
    void anuluj();

    ArrayRef aPole = makeArray();
    bool result{};
    std::string encoding;
    std::string separator;
    bool hasHeader = true;
    bool forceQualifier = false;

    // The dialog while its window lives, else none (the tests' view of it).
    std::shared_ptr<XbpDialog> window();
    // The fields, by their places in aPole.
    std::shared_ptr<XbpComboBox> encodingList() const;
    std::shared_ptr<XbpComboBox> separatorList() const;
    std::shared_ptr<XbpCheckBox> headerBox() const;
    std::shared_ptr<XbpSLE> separatorEntry() const;
    std::shared_ptr<XbpCheckBox> qualifierBox() const;

private:
    void buildControls();
    void chooseSeparator();
    std::string chosenSeparator() const;
    Value field(std::size_t n) const { return aPole->get(n); }
};

}  // namespace kad
