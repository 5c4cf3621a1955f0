// kadmoria snapshot PLIK.png: boots the default host with its main window under
// a fresh temporary root, opens two normal windows on the sample data, lets
// the warning bar show, and writes a PNG of the main window.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "outside/host/DefaultHost.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/Pair.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tools/kadmoria/Commands.h"

namespace kadtool {

namespace {

using namespace kad;

void openWindow(const Value& main, const std::string& title, double x, double y, double w, double h) {
    const Value window = send(ClassObject("OknoNormalne"), "new", get(main, "drawingArea"), main, pairOf(x, y),
                              pairOf(w, h), Value(), Value(true), Value(title));
    send(window, "create");
}

}  // namespace

int snapshotCommand(const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    const auto badUsage = [](const std::string& what) {
        std::cerr << "kadmoria snapshot: " << what << "\nużycie: kadmoria snapshot PLIK.png\n";
        return 2;
    };
    if (args.empty()) return badUsage("podaj plik obrazu");
    if (args.size() > 1) return badUsage("zbędny argument: " + args[1]);
    // The picture is PNG data: any other name would call it what it is not.
    if (lowerName(fs::path(args[0]).extension().string()) != ".png")
        return badUsage("obraz jest zapisywany w formacie PNG, plik musi mieć rozszerzenie .png: " + args[0]);
    std::error_code ec;
    const fs::path root = fs::temp_directory_path() / ("kadmoria-snapshot-" + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::create_directories(root);

    DefaultHostOptions options;
    options.root = root;
    options.dialogMessages = false;
    options.mainWindow = true;
    options.startHelpTips = false;  // nothing moves the pointer here
    int status = 0;
    {
        GuiGuard model;
        // The picture is laid out with the fonts it is painted in.
        Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
        DefaultHost::boot(options);
        const Value main = Publics::get("GOkno");
        if (auto e = guarded([&] {
                if (!main.isObject()) raiseError(EG_CREATE, "Nie utworzono głównego okna programu"_cp, "snapshot");
                // The edition flag lets the main window warn about the accounting year.
                set(Publics::get("oApp"), "fiscorra", Value(true));
                send(main, "setTitle", Value("Kadmoria - Przykładowa Firma Handlowa Sp. z o.o."_cp));
                openWindow(main, "Kontrahenci", 20, 300, 520, 300);
                openWindow(main, "Faktury sprzedaży [2024]"_cp, 420, 120, 560, 320);
                processPendingEvents();
                render::snapshot(main.asObject(), fs::path(args[0]));
            })) {
            std::cerr << "kadmoria snapshot: " << convert(e->description, CodePage::Cp852, CodePage::Utf8) << "\n";
            status = 1;
        }
        DefaultHost::closeDown();
    }
    fs::remove_all(root, ec);
    if (status == 0) std::cout << args[0] << "\n";
    return status;
}

}  // namespace kadtool
