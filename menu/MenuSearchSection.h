// MenuSearchSection: the search section at the top of the side menu. Its title
// bar holds a search box between two pictures; while it is expanded a flat
// result tree lists the menu items whose names hold the typed text, sorted by
// name and each name once. A result runs like an item of any section. The box
// is where Ctrl+S puts the focus (Menu:goToSearch).
#pragma once

#include "menu/WeakLink.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

class MenuSearchSection : public XbpStaticScalable {
    KAD_CLASS(MenuSearchSection)
public:
    MenuSearchSection() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    // The box hands every key here: Enter searches.
    void Keyboard(const Value& key);
    // Logical {W, H}; false, and nothing done, when the section already has that size.
    Value setSize(const Value& size, const Value& lPaint = {});
    Value setPos(const Value& pos, const Value& lPaint = {});
    void Open();
    void OpenNext();
    void OpenPrevious();
    void MarkItem();
    void Search();
    bool SelectFirstItem();
    bool Select(const Value& caption);
    void close();

    static constexpr double kHeaderHeight = 27;
    // How often a marking that raises is tried before it is given up.
    static constexpr int kMarkTries = 3;

    Value oTitle;
    WeakLink oMenu;
    bool lMenuBeingCreated{};
    Value oSearch;
    Value oClose;
    Value oItems;
    Value aSearchButton;
    Value Title;
    bool Expanded{};
    double HeaderHeight{};

private:
    void showPictures(bool focused);
    void focusBox();
};

}  // namespace kad
