// What the side menu's benchmarks share: the menu of about 1,000 items and
// the menu on a panel of a dialog under the default host.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "menu/Menu.h"
#include "outside/host/DefaultHost.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Dispatch.h"

namespace kad::bench {

namespace fs = std::filesystem;

// Menu.xml names 20 sections, each a sub-menu file of 10 groups of 4 items
// and one more item: 20 + 20 * (10 * 5 + 1) = 1,040 nodes. The last item of
// the last group of the last file has the picture `icon`, so that a reload
// can be given a changed menu.
inline void writeMenu(const fs::path& folder, int icon = 4) {
    std::ofstream top(folder / "Menu.xml", std::ios::trunc);
    top << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu>\n";
    for (int f = 1; f <= 20; ++f) {
        top << "<Item name=\"Dział " << f << "\" file=\"Dzial" << f << "\"/>\n";
        std::ofstream sub(folder / ("Dzial" + std::to_string(f) + ".xml"), std::ios::trunc);
        sub << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu>\n";
        for (int g = 1; g <= 10; ++g) {
            sub << "<Item name=\"Grupa " << f << "." << g << "\">\n";
            for (int i = 1; i <= 4; ++i)
                sub << "  <Item name=\"Pozycja " << f << "." << g << "." << i << "\" function=\"Str(" << i
                    << ")\" icon=\"" << (f == 20 && g == 10 && i == 4 ? icon : i) << "\"/>\n";
            sub << "</Item>\n";
        }
        sub << "<Item name=\"Raport " << f << "\" class=\"Raport" << f << "\" icon=\"3\"/>\n</Menu>\n";
    }
    top << "</Menu>\n";
}

// The default host booted in a temporary root named after `name`, that menu
// written to its menu folder, and the side menu loaded on a panel of a dialog.
struct MenuOnAPanel {
    explicit MenuOnAPanel(const std::string& name) {
        Screen::resetForTests();
        root = fs::temp_directory_path() / ("kad-bench-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        DefaultHostOptions o;
        o.root = root;
        o.dialogMessages = false;
        DefaultHost::boot(o);
        folder = root / "Kadmoria" / "Menu";
        writeMenu(folder, 4);
        dialog = std::make_shared<XbpDialog>();
        Args a{Value(), Value(), pointValue({0, 0}), sizeValue({260, 900})};
        dialog->create(a);
        panel = std::make_shared<XbpStatic>();
        Args p{objectValue(dialog->area()), Value(), pointValue({0, 0}), sizeValue({200, 850})};
        panel->create(p);
        menu = send(ClassObject("Menu"), "new", Value(panel));
        send(menu, "reload");
    }
    ~MenuOnAPanel() {
        dialog->destroy();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    GuiGuard hold;
    fs::path root, folder;
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<XbpStatic> panel;
    Value menu;
};

}  // namespace kad::bench
