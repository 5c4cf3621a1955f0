// MenuSection: one expandable section of the side menu: a title bar with the
// name of a top-level item of the menu model, and its item tree under it,
// shown while the section is expanded. Its setColors is the colour rule of
// every section of the side menu.
#pragma once

#include <memory>

#include "menu/WeakLink.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

class MenuSection : public XbpStaticScalable {
    KAD_CLASS(MenuSection)
public:
    MenuSection() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    // Logical {W, H}; false, and nothing done, when the section already has that size.
    Value setSize(const Value& size, const Value& lPaint = {});
    Value setPos(const Value& pos, const Value& lPaint = {});
    void Open();
    void OpenNext();
    void OpenPrevious();
    void MarkItem();
    bool SelectFirstItem();
    bool Select(const Value& caption);
    static void setColors(const Value& section);
    // The title bar every section of the side menu has: a static of the section's own.
    static std::shared_ptr<XbpStaticScalable> titleBar(const Value& section);
    // The section's item tree, put into `oItems` and then built from the menu
    // model's `item`, at its place under the title bar.
    static void itemTree(const Value& section, Value& oItems, const Value& item);
    // The item tree below the title bar, in the section's width `w` and the
    // height `h` under the bar: shown and sized while the section is expanded,
    // hidden otherwise.
    static void placeItems(const Value& oItems, bool expanded, double w, double h, const Value& lPaint = {});

    static constexpr double kHeaderHeight = 27;

    Value oTitle;
    WeakLink oMenu;
    Value oItems;
    Value Title;
    bool Expanded{};
    double HeaderHeight{};
};

}  // namespace kad
