// The fixture of the macro tests: the fake host reset, a selected work area of
// fields behind the fake FieldAccess, plain comparison, and helpers that run a
// text and catch the Error it raises.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Var2Char.h"
#include "tests/macro/FakeHost.h"

namespace kad::test {

class MacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetHost();
        Settings::setExact(false);
        Settings::setDateFormat("dd.mm.yyyy");
        fields.areas = {
            {"KONTRAH",
             {{"NAZWA", Value("Kowalski Jan  ")},
              {"NAZWA_SKR", Value("KOWAL")},
              {"NIP_KOD", Value("PL")},
              {"NIP", Value("1234567890")},
              {"REJESTR", Value(2)},
              {"SYMBOL", Value("   ")},
              {"ROZL_TYP", Value(1)},
              {"STAN", Value(0)},
              {"NAJEM_TYP", Value(3)},
              {"DATA_DOK", Value(Date::fromYmd(2024, 3, 1))},
              {"OZN_VAT", Value("FP  ")},
              {"WARTOSC", Value(125.5)}}},
            {"FIRMA", {{"NAZWA", Value("Firma Sp. z o.o.")}, {"EDEKPODK", Value("")}}},
        };
        previous_ = FieldAccess::install(&fields);
    }
    void TearDown() override {
        FieldAccess::install(previous_);
        Settings::setExact(false);
    }

    // The Error a text raises when evaluated, or none.
    static std::optional<Error> failure(std::string_view text, const CompileOptions& options = {}) {
        return guarded([&] { evaluate(text, options); });
    }
    static std::optional<Error> compileFailure(std::string_view text, const CompileOptions& options = {}) {
        return guarded([&] { compile(text, options); });
    }

    FakeFields fields;

private:
    FieldAccess* previous_ = nullptr;
};

// Equality as the tests mean it: same kind and exactly the same value.
inline ::testing::AssertionResult sameValue(const Value& got, const Value& want) {
    if (exactEquals(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.typeLetter() << " " << Var2Char(got) << ", want "
                                         << want.typeLetter() << " " << Var2Char(want);
}

}  // namespace kad::test
