// Xql: a query on a DBF or SQL table in a new work area. "FROM t WHERE ..."
// and "SELECT ..." open the area on the first matching row (a miss closes it
// again and reselects the caller's area); "#" + query keeps the area even when
// empty and hands rows out through XqlNext; "@" + query gives the first column
// of the first row and leaves nothing open. {1}, {2} ... are always bound
// parameters, never text pasted into the query.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

Value Xql(const std::string& text, const std::vector<Value>& params);
bool XqlNext();
void XqlClose();

}  // namespace kad
