// What passes between the library and the host program, as names and numbers:
// the public variables the host sets, the user events of its main loop and the
// folder forms the library appends to. Constants only.
#pragma once

#include <cstdint>

namespace kad::host {

// User events of the host's loop.
constexpr int64_t kRateTip = 134217731;          // help tip of a control
constexpr int64_t kExit = 134217732;             // ends the main loop
constexpr int64_t kBrowseRestabilise = 134217733;
constexpr int64_t kBarcode = 134217734;

// Folder variables: KatalogProgramu has no trailing backslash; the core and the
// root data folder end with one, so "Definicje\" or a year can be appended.
constexpr const char* kKatalogProgramu = "KatalogProgramu";
constexpr const char* kKatalogKadmoria = "KatalogKadmoria";
constexpr const char* kKatalogKorzenia = "KatalogKorzenia";
constexpr const char* kKatalogDanych = "KatalogDanych";

constexpr const char* kPublicNames[] = {
    "KatalogProgramu", "KatalogKadmoria", "KatalogKorzenia", "KatalogDanych", "NazwaProgramu", "GOkno",
    "Opcje", "oApp", "MiesiacE", "MiesiacKsiegowy", "RokKsiegowy", "Ryczalt", "RejestryNVat",
    "FormSposobRozliczaniaPodatkuDochodowego", "FormMaxMiesiac", "Kwartaly", "POLOWY_ROKU", "gFirma",
    "oFirma", "FirmaPelna", "oUzytkownik", "oUstawieniaFirmy", "MagazynIMPP", "oDruk", "XbpBitmapYes",
    "XbpBitmapNo", "XbpBitmapCross", "oInstrukcja",
};

}  // namespace kad::host
