// The field hook the macro compiler calls: positions by name, reads and writes
// by position, aliases and the selection, answered from the calling thread's
// work areas.
#pragma once

#include "platform/macro/FieldAccess.h"

namespace kad {

class WorkAreaSet;

class WorkAreaFields final : public FieldAccess {
public:
    explicit WorkAreaFields(WorkAreaSet& set) : set_(set) {}

    int aliasArea(std::string_view alias) override;
    int fieldPos(int area, std::string_view name) override;
    Value fieldGet(int area, int pos) override;
    void fieldPut(int area, int pos, const Value& v) override;
    int select(int area) override;

private:
    WorkAreaSet& set_;
};

}  // namespace kad
