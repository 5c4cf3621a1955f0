// The body of the three archiver library files. The archive objects only need
// the files to exist and to load; packing and unpacking happen in the objects.
#include "outside/auxlib/AuxOut.h"

KAD_AUX_EXPORT int KadmoriaArchiverMarker() { return 1; }
