// The definition field over a list of 10,000 codes: creating it from the file
// (goal: under 200 ms) and then 1,000 choices by code (goal: under 200 ms),
// the codes looked up in a map the field keeps in step with its list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

// Measures a definition field filled from a generated XML list. The list is written under the
// temporary folder, and Form publishes that folder as KatalogKadmoria before a field is created in
// its dialog. One benchmark times the creation of fields, the other repeated choices in a single
// field. Both take the GUI lock before making the Form, so the dialog is also destroyed under it.
constexpr int kCodes = 10000;

std::filesystem::path definitionsFolder() {
    const auto root = std::filesystem::temp_directory_path() / "kad-bench-definicje";
    const auto file = root / "Definicje" / "Duza.xml";
    // An existing file is used as it is, so a new kCodes or element format takes effect only after
    // the old file is deleted.
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista długośćKodu=\"5\">\n";
        // Codes are padded to the five characters the root element declares: 1 becomes 00001, and
        // 10000 just fits.
        for (int i = 1; i <= kCodes; ++i) out << "  <element kod=\"" << StrZero(i, 5) << "\">Pozycja numer " << i << "</element>\n";
        out << "</lista>\n";
    }
    return root;
}

struct Form {
    Form() {
        Screen::resetForTests();
        Publics::set("KatalogKadmoria", Value(fromOsPath(definitionsFolder()) + "\\"));
        Args d{Value(), Value(), pointValue({0, 0}), sizeValue({600, 400})};
        dialog->create(d);
    }
    ~Form() { dialog->destroy(); }
    Value field() const {
        const Value f = send(ClassObject("PoleDefinicji"), "new", objectValue(dialog->area()), pairOf(10, 10), pairOf(300, 200));
        send(f, "create", Value(), Value("Duza"));
        return f;
    }
    std::shared_ptr<XbpDialog> dialog = std::make_shared<XbpDialog>();
};

void DefinitionFieldCreate(benchmark::State& state) {
    GuiGuard g;
    Form form;
    for (auto _ : state) {
        const Value f = form.field();
        benchmark::DoNotOptimize(f);
        // Destroying the field is kept out of the time, yet done in each pass so that fields don't
        // pile up in the dialog.
        state.PauseTiming();
        send(f, "destroy");
        state.ResumeTiming();
    }
}
BENCHMARK(DefinitionFieldCreate)->Unit(benchmark::kMillisecond);

void DefinitionFieldThousandChoices(benchmark::State& state) {
    GuiGuard g;
    Form form;
    const Value f = form.field();
    // One iteration is a thousand choices. The codes step by 7, from 00008 for i = 1 to 07001 for
    // i = 1000, so none repeats within a pass and each one is in the list.
    for (auto _ : state)
        for (int i = 1; i <= 1000; ++i) send(f, "UstawDana", Value(StrZero(i * 7 % kCodes + 1, 5)));
}
BENCHMARK(DefinitionFieldThousandChoices)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
