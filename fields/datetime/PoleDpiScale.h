// PoleDpiScale: the display-scale factor of the user interface, chosen from
// the standard steps that fit the desktop or taken as a custom entry. The
// entries are shared by every such field of the run and only grow.
#pragma once

#include <vector>

#include "fields/PoleZwijane.h"

namespace kad {

class PoleDpiScale : public PoleZwijane {
    KAD_CLASS(PoleDpiScale)
public:
    PoleDpiScale() = default;

    static constexpr double kLista = 180;

    // (parent, position, size); the caller's arrays stay as they are.
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    // (factor); a second argument is ignored.
    Value ustawDana(const Value& factor);
    Value pobierzDana();
    Value disable();

private:
    // The entry of the class's list that each item stands for, by item position.
    std::vector<std::size_t> listed_;

    Value list(std::size_t entry);
};

}  // namespace kad
