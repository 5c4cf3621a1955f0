// libFuzzer target: the SQL tokenizer and the condition parser Xql uses on DBF
// tables. The tokens must give the text back byte for byte; a condition is
// parsed against a small table's fields and evaluated on its records, with the
// first input byte choosing how many bound values {n} it may use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "outside/sibling/SqlTokenizer.h"
#include "outside/sibling/XqlWhere.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace kad;

Value field(const char* name, const char* type, int length, int decimals) {
    return Value(makeArray({Value(name), Value(type), Value(length), Value(decimals)}));
}

// NAZWA C20, NUMER N10.2, DATA D, AKT L, with three records.
WorkArea& table() {
    static WorkArea* area = [] {
        const std::string path = (fuzz::scratchFolder() / "sekw.dbf").string();
        callFunction("DbCreate", path,
                     makeArray({field("NAZWA", "C", 20, 0), field("NUMER", "N", 10, 2), field("DATA", "D", 8, 0),
                                field("AKT", "L", 1, 0)}));
        useTable(true, path, "", false, false);
        WorkArea& a = WorkAreaSet::current().selectedInUse();
        const char* names[] = {"FAKTURA", "O'Brien", ""};
        for (int i = 0; i < 3; ++i) {
            callFunction("DbAppend");
            callFunction("FieldPut", 1, names[i]);
            callFunction("FieldPut", 2, i * 1.5);
        }
        return &a;
    }();
    return *area;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::text(data + 1, size - 1);
    std::vector<SqlToken> tokens;
    if (!guarded([&] { tokens = SqlTokenizer::tokenize(text); }) && SqlTokenizer::join(tokens) != text) std::abort();
    const std::vector<Value> params = {Value("FAKTURA"), Value(1.5), Value(true), Value("%a%")};
    const std::vector<Value> given(params.begin(), params.begin() + data[0] % (params.size() + 1));
    WorkArea& area = table();
    guarded([&] {
        const BlockRef condition = XqlWhere::compile(std::string(text), area, given);
        for (callFunction("DbGoTop"); !callFunction("Eof").asLogical(); callFunction("DbSkip", 1)) {
            Args none;
            condition->call(none);
        }
    });
    return 0;
}
