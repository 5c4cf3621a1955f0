// MenuCompanySection: the fixed header at the top of the side menu: the open
// company's full name and tax number, and a settings picture at its right.
// A click on a line opens the host's company window, one on the picture the
// options editor. It answers the section protocol but has no item tree, so it
// never opens, never takes the focus and never matches a caption.
#pragma once

#include "menu/WeakLink.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

class MenuCompanySection : public XbpStaticScalable {
    KAD_CLASS(MenuCompanySection)
public:
    MenuCompanySection() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    // Logical {W, H}; false, and nothing done, when the header already has that size.
    Value setSize(const Value& size, const Value& lPaint = {});
    Value setPos(const Value& pos, const Value& lPaint = {});
    void Open();
    void OpenNext();
    void OpenPrevious();
    void update();
    void edit();
    void settings();

    static constexpr double kHeaderHeight = 54;

    Value oTitle;
    WeakLink oMenu;
    Value oCompany;
    Value oNip;
    Value oSettings;
    Value Title;
    bool Expanded{};
    double HeaderHeight{};
};

}  // namespace kad
