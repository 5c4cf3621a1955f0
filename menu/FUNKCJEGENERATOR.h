// FUNKCJEGENERATOR: the exported function that fills the selected table with
// the functions the main menu offers, one record per item with an action
// (FUNKCJA, MAKRO, WARUNEK, IMAGE), depth first, each name once.
// FUNKCJEGENERATORDODAJ is its step over one node and its subtree.
#pragma once

#include "platform/runtime/Value.h"

namespace kad {

void FUNKCJEGENERATOR();
// Writes the node when it has an action and a name not yet written, then walks
// its children; false once an append failed, after which nothing more is written.
bool FUNKCJEGENERATORDODAJ(const Value& node, const ArrayRef& names);

}  // namespace kad
