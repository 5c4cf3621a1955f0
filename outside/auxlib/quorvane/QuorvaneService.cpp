// QuorvaneService.dll: the loader library that must be loaded beside
// Quorvane.dll. Ours serves nothing; it exists so the bridge finds it.
#include "outside/auxlib/AuxOut.h"

KAD_AUX_EXPORT int QuorvaneServiceVersion() { return 1; }
