// What the menu tests and the options editor's tests share: a core folder of
// a test's own with a "Menu" subfolder for small menu files, named by
// KatalogKadmoria while it lives, and a host's options object that has the
// menu's presentation and colour (`trybMenu`, `kolorMenu`), put into Opcje.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/OpcjeKadmoria.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/WinPath.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"

namespace kad::test {

// The core folder, written as the default host writes it: with a trailing backslash.
class MenuFolder {
public:
    MenuFolder() : dir_("menu") {
        std::filesystem::create_directories(dir_ / "Menu");
        previous_ = Publics::get("KatalogKadmoria");
        Publics::set("KatalogKadmoria", Value(folder()));
    }
    ~MenuFolder() { Publics::set("KatalogKadmoria", previous_); }
    MenuFolder(const MenuFolder&) = delete;
    MenuFolder& operator=(const MenuFolder&) = delete;

    std::string folder() const { return fromOsPath(dir_.path()) + "\\"; }
    // The full path of a menu file, as the reader builds it.
    std::string pathOf(const std::string& name) const { return folder() + "\\Menu\\" + name + ".xml"; }
    // Writes "Menu\<name>.xml"; the body is the top element's content (UTF-8).
    void write(const std::string& name, const std::string& body, const std::string& topAttributes = {}) const {
        std::ofstream out(dir_ / "Menu" / (name + ".xml"), std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu" << (topAttributes.empty() ? "" : " ")
            << topAttributes << ">\n"
            << body << "\n</Menu>\n";
    }
    void remove(const std::string& name) const { std::filesystem::remove(dir_ / "Menu" / (name + ".xml")); }

private:
    TempFolder dir_;
    Value previous_;
};

// The host's options object: OpcjeKadmoria with the two menu options.
class MenuOptions : public OpcjeKadmoria {
public:
    static const ClassInfo& later() {
        return later::standIn<MenuOptions, OpcjeKadmoria>("OpcjeHosta", [](ClassBuilder<MenuOptions>& c) {
            c.member("trybMenu", &MenuOptions::trybMenu).member("kolorMenu", &MenuOptions::kolorMenu);
        });
    }
    KAD_LATER_VIEW(MenuOptions)
    Value trybMenu = Value(1);
    Value kolorMenu;
};

// Puts an options object into Opcje while it lives: the host's, with the menu
// options, or the library's own, without them.
class OptionsInPlace {
public:
    explicit OptionsInPlace(bool withMenuOptions = true) {
        previous_ = Publics::get("Opcje");
        if (withMenuOptions) options = std::make_shared<MenuOptions>();
        Publics::set("Opcje", withMenuOptions ? Value(options) : Value(std::make_shared<OpcjeKadmoria>()));
    }
    ~OptionsInPlace() { Publics::set("Opcje", previous_); }
    OptionsInPlace(const OptionsInPlace&) = delete;
    OptionsInPlace& operator=(const OptionsInPlace&) = delete;

    std::shared_ptr<MenuOptions> options;

private:
    ScopedClass class_{MenuOptions::later()};
    Value previous_;
};

}  // namespace kad::test
