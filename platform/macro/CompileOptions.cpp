// The cache key of compile options: call names lower-cased and sorted, so the
// order and case in which a caller lists them do not split the cache.
#include "platform/macro/CompileOptions.h"

#include <algorithm>

#include "platform/runtime/NameMap.h"

namespace kad {

std::string CompileOptions::key() const {
    if (textEq == TextEq::Plain && !allowedCalls && !arithmeticOnly && !noAssign && !noSends) return {};
    std::string k;
    k += textEq == TextEq::ExactOn ? 'X' : 'P';
    k += arithmeticOnly ? 'A' : '-';
    k += noAssign ? 'N' : '-';
    k += noSends ? 'S' : '-';
    if (!allowedCalls) return k;
    std::vector<std::string> names;
    for (const auto& n : *allowedCalls) names.push_back(lowerName(n));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    k += '[';
    for (const auto& n : names) k += n + ',';
    return k;
}

}  // namespace kad
