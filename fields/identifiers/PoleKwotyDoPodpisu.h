// PoleKwotyDoPodpisu: the revenue of the annual return for the year two years
// back, which signs tax declarations and JPK files. It loads and checks the
// amount kept in the company settings, tells where the amount is found on the
// return forms, and fills in the revenue the host computes from its books.
#pragma once

#include <string>

#include "fields/PoleZlotowki.h"

namespace kad {

class PoleKwotyDoPodpisu : public PoleZlotowki {
    KAD_CLASS(PoleKwotyDoPodpisu)
public:
    PoleKwotyDoPodpisu() = default;

    static Date date();
    static std::string ktoreKwoty(int nRok, const std::string& cSeparator = "\r\n");
    static bool wymagaUzupelnienia();
    static void zapisz(const Value& nKwota);

    // (parent, position, size)
    Value init(Args& a);
    Value create(Args& a) override;
    Value showInfo();
    Value calculate();

    Value oInfo;
    Value oCalculate;
    Value nRok;

private:
    int rok() const { return static_cast<int>(nRok.toNumber(0)); }
};

}  // namespace kad
