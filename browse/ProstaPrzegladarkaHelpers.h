// Small helpers the table browse's implementation files share: pairs, scaled
// lengths, the SQL manager, classes that may be missing, text trimming and
// the sizes parts report. Its tables it reaches through platform/table/SelectedArea.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "scaling/DpiScale.h"

namespace kad::tablebrowse {

constexpr int kTextStatic = 1;
constexpr int64_t kActivate = 1048609;

inline double scaled(double v) { return DpiScale::Scale(Value(v)).toNumber(v); }

inline Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

inline Value manager() { return Publics::get("oSqlManager"); }

// The class by name when some part of the program has it.
inline Value classIfAny(const char* name) { return ClassInfo::find(name) ? ClassObject(name) : Value(); }

inline std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

inline std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

inline bool isTextStatic(const std::shared_ptr<XbpPartHandler>& part) {
    auto s = std::dynamic_pointer_cast<XbpStatic>(part);
    return s && s->type == kTextStatic;
}

inline double widthOf(const Value& part) {
    const Value size = send(part, "currentSize");
    return size.isArray() ? size.asArray()->get(1).toNumber(0) : 0;
}
inline double heightOf(const Value& part) {
    const Value size = send(part, "currentSize");
    return size.isArray() ? size.asArray()->get(2).toNumber(0) : 0;
}

}  // namespace kad::tablebrowse
