// The sibling library's table functions: OtworzZbior opens a table by
// dictionary name, by path or as an SQL statement, in a new area on its first
// record; ZamknijZbior closes it (or parks it in the pool); the record
// functions RecAppend, RecLock, ForceRecLock, RecUnlock and UsunRekord. A
// failed open answers -1 and leaves an unused area selected, so the caller's
// next call fails loudly instead of acting on another table.
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kad {

int OtworzZbior(const Value& x, const Value& order, const Value& arg3, const Value& mode);
void ZamknijZbior(bool force);
bool RecAppend(bool keepLocks);
bool RecLock();
bool ForceRecLock();
void RecUnlock();
bool UsunRekord();
// The selected area's position in its controlling order; 0 for an unused area
// or one whose order cannot tell.
double SafeOrdKeyNo();
// Why the last failed OtworzZbior of this thread failed (the diagnostic trace).
const std::string& lastOpenFailure();

// A dictionary table's folder: the year folder or "Tabele" under KatalogKorzenia.
std::string dictionaryTablePath(const std::string& name);

}  // namespace kad
