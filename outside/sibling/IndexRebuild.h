// Builds the order files that are missing for the dictionary's tables under a
// root data folder: every year folder, "Tabele", and the folders named by the
// dictionary ("Serwer"). Archives and copies of a data folder carry no index
// files; this puts them back the way OtworzZbior builds a missing order of a
// table it opens by name (T1.ntx, T2.ntx, ..., or a lone T.ntx kept as it is).
#pragma once

#include <string>
#include <vector>

namespace kad {

struct IndexRebuild {
    int built = 0;                    // order files written
    std::vector<std::string> failed;  // tables whose orders could not be built
};

// The root in the system's form ("C:\Dane\" or an OS path); a table file that
// is absent is passed over.
IndexRebuild rebuildMissingIndexes(const std::string& root);

}  // namespace kad
