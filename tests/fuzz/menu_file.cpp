// libFuzzer target: the menu reader over a menu or options file (and the same
// text as a sub-menu file it may name), then the text form and the search of
// the tree it gives. The file is read from a folder other than the core
// folder, so item conditions are not run; an option's condition always is,
// and conditions hold the full expression language, so the target alters
// that attribute's name: a run never reaches the host or the file system.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    if (size == 0) return 0;
    static const bool ready = [] {
        setMessageHandler([](const MessageRecord&) { return Value(); });
        std::filesystem::create_directories(fuzz::scratchFolder() / "Menu");
        Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
        return true;
    }();
    (void)ready;
    const bool options = data[0] & 1, all = data[0] & 2;
    std::string text(fuzz::text(data + 1, size - 1));
    for (std::size_t at = 0; (at = text.find("condition", at)) != std::string::npos;) text[at] = 'k';
    fuzz::scratchFile("Menu/Menu.xml", text);
    fuzz::scratchFile("Menu/Pod.xml", text);
    const std::string folder = fromOsPath(fuzz::scratchFolder());
    guarded([&] {
        Args a{Value(), Value(folder), Value(all), Value(options ? "Opcje" : "Menu"), Value()};
        if (options) fuzz::scratchFile("Menu/Opcje.xml", text);
        const Value root = send(ClassObject("MenuStructureItem"), "Structure", a);
        if (!root.isObject()) return;
        send(root, "ToString");
        send(root, "Search", Value("a"), Value(all));
    });
    return 0;
}
