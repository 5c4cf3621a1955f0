// The host program as the macro tests see it: host functions and classes that the
// system reaches by name (recording what they were asked), the public objects the
// texts read, and a work area of fields behind a fake FieldAccess.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/macro/FieldAccess.h"
#include "platform/runtime/Value.h"

namespace kad::test {

// Records of rows with named fields, in work areas opened under aliases. Area 1
// is selected.
class FakeFields : public FieldAccess {
public:
    struct Area {
        std::string alias;
        std::vector<std::pair<std::string, Value>> fields;
    };

    std::vector<Area> areas;
    int selected = 1;

    int aliasArea(std::string_view alias) override;
    int fieldPos(int area, std::string_view name) override;
    Value fieldGet(int area, int pos) override;
    void fieldPut(int area, int pos, const Value& v) override;
    int select(int area) override;

    Value& field(std::string_view name, int area = kSelected);

private:
    Area* find(int area);
};

// What the fake host functions and classes were asked, in order ("PomocZdalna",
// "PrintPdf:<arg>", "trace:<x>", "ZmienMiesiac:2024/3" ...).
std::vector<std::string>& hostCalls();

// Declares the publics the texts read (GOkno, Opcje, oDsvImportPrzegladarka,
// oDM ...) with fresh objects, and forgets recorded calls.
void resetHost();

}  // namespace kad::test
