// XbpCustomColumn: the column every program browse builds. It shares one font
// among all program columns, paints a frozen column grey, takes its row
// colours from its browse (striping the row itself when drawn outside the
// browse's row drawing), and stores values that change type without comparing
// them. ISORDKEYNOEVEN, the parity behind the stripes, lives here too.
#pragma once

#include <optional>

#include "grid/XbpColumnScalable.h"

namespace kad {

// True for odd positions in the controlling order (and when there is none).
bool ISORDKEYNOEVEN();

class XbpCustomColumn : public XbpColumnScalable {
    KAD_CLASS(XbpCustomColumn)
public:
    XbpCustomColumn() = default;

    Value init(Args& a);
    bool DrawRow(int nRow, bool lRedraw) override;
    bool DrawRow(int nRow, bool lRedraw, const Value& colours);

    // The font of every program column, made by the first one constructed.
    static Value oFont();

    bool Frozen{};
    // Worked out at the first row drawing and kept.
    std::optional<bool> lOwnerIsXbpCustomBrowse;
};

}  // namespace kad
