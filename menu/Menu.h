// Menu: the navigation menu of a window, on a panel of its owner. It reads
// the menu model and shows it as a stack of side sections (an optional
// company header, the search section and one item tree per top-level item)
// or as pull-downs in the menu bar of the dialog above the panel; it lays the
// sections out, moves the keyboard between them, selects items by caption and
// decides whether the signed-in user's role admits a menu item.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Menu : public virtual Object {
    KAD_CLASS(Menu)
public:
    Menu();
    ~Menu() override;

    void addSectionItem(const Value& target, const Value& item);
    void addDefaultSections();
    void addCompanySection();
    void addSearchSection();
    void openFirst();
    Value init(Args& a);
    // Device pixels of the panel; no argument: the size last given.
    void setSize(const Value& size = {});
    void open(const Value& section);
    void openNext(const Value& section);
    void openPrevious(const Value& section);
    void reload(const Value& name = {});
    void unload();
    Value search(const Value& text);
    bool select(const Value& caption);
    bool goToSearch();
    static bool HasPermission(const Value& roles);
    static bool TryOpenSearch(const Value& window = {});

    // Hidden.
    Value aMenu;
    Value aSection;
    Value aSize;
    Value nType;
    Value oStructure;
    Value oSearchSection;
    Value oCompanySection;
    Value oFirstSection;

    bool lMarkingSelects{};
    bool lMenuBeingCreated{};
    Value Parent;
    bool AutoOpen{};
    bool ForceLeft{};
    bool ShowCompanySection{};

private:
    bool shown(const Value& section) const;
    Value dialog() const;
    void focusTreeOf(const Value& section);
    void addSection(const char* cls, Value& into);
    static void release(const Value& model);
};

}  // namespace kad
