// The work-area number a browse's WorkSpace names, by the rule DbSelectArea
// follows, so a browse selects exactly the area it always did.
#include "browse/BrowseTables.h"

#include "platform/runtime/Error.h"

namespace kad::tablebrowse {

int areaNumber(const Value& workSpace) {
    WorkAreaSet& set = areas();
    if (workSpace.isText()) {
        const int n = set.aliasNumber(workSpace.asText());
        if (n == 0) raiseError(EG_NOALIAS, "Nieznany alias", "DbSelectArea", workSpace);
        return n;
    }
    const int n = static_cast<int>(workSpace.toNumber(0));
    return n == 0 ? set.lowestUnused() : n;
}

}  // namespace kad::tablebrowse
