// PoleWspolnika: the drop-down list of the company's partners who take part in
// a declaration type ("PIT-5" unless told otherwise), judged by their monthly
// share fields in WSPOLNIK; the value is the partner's record number. Class
// methods tell the host whether any partner takes part and which comes first.
#pragma once

#include <string>

#include "fields/PoleZwijane.h"

namespace kad {

class PoleWspolnika : public PoleZwijane {
    KAD_CLASS(PoleWspolnika)
public:
    PoleWspolnika() = default;

    static bool uwzgledniajW(const std::string& cTyp = "PIT-5");
    static bool jakikolwiek(const std::string& cTyp = "PIT-5");
    static double pierwszy(const std::string& cTyp = "PIT-5");

    // (parent, position, size, declaration type)
    Value init(Args& a);
    // (help text)
    Value create(Args& a) override;
    Value FP_PIT() const;

    Value typ{"PIT-5"};

private:
    Value aData;
};

}  // namespace kad
