// DsvFileSettings, the modal dialog "Wybierz ustawienia": encoding, separator
// (";", ",", TAB or any other character), header row and forced qualifier, shown
// from the options and stored back into them on OK. Built on the GUI parts
// layer's dialog; the keys and the close box do what its two buttons do.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Array.h"

namespace kad {

class XbpCheckBox;
class XbpComboBox;
class XbpSLE;

class DsvFileSettings : public XbpDialog {
    KAD_CLASS(DsvFileSettings)
public:
    DsvFileSettings() = default;

    void init();
    void ok();
    bool select();
    void zmianaTypuSeparatora();
    void anuluj();

    void close(const Value& mp1 = {}, const Value& mp2 = {}) override;

    ArrayRef aPole = makeArray();
    bool result = false;
    std::string encoding;
    std::string separator;
    bool hasHeader = true;
    bool forceQualifier = false;

    // The controls, in the order of aPole.
    std::shared_ptr<XbpComboBox> encodingList() const { return encodingList_; }
    std::shared_ptr<XbpComboBox> separatorList() const { return separatorList_; }
    std::shared_ptr<XbpCheckBox> headerBox() const { return headerBox_; }
    std::shared_ptr<XbpSLE> separatorEntry() const { return separatorEntry_; }
    std::shared_ptr<XbpCheckBox> qualifierBox() const { return qualifierBox_; }

protected:
    bool handleKey(int64_t key) override;

private:
    void buildControls();
    void chooseSeparator();
    std::string chosenSeparator() const;

    std::shared_ptr<XbpComboBox> encodingList_;
    std::shared_ptr<XbpComboBox> separatorList_;
    std::shared_ptr<XbpCheckBox> headerBox_;
    std::shared_ptr<XbpSLE> separatorEntry_;
    std::shared_ptr<XbpCheckBox> qualifierBox_;
};

}  // namespace kad
