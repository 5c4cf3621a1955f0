// Pager: the page strip of a paged browse: first, previous, next and last
// page buttons, the page field the user can type into, "z" and the page
// count. It keeps the page and the page count and has its browse reload when
// the page changes, through the browse's RefreshAll or its own page loader.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class Pager : public XbpStaticScalable {
    KAD_CLASS(Pager)
public:
    Pager() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    Value PierwszaStrona();
    Value PoprzedniaStrona();
    Value NastepnaStrona();
    Value OstatniaStrona();
    Value Odswiez();
    Value MaxStrona(const Value& n);
    Value IdzDoStrony(const Value& n = {}, const Value& lNoClamp = {});
    Value UstawStrone(const Value& n = {}, const Value& lNoClamp = {});
    Value przeliczMaxStrona(const Value& nRows, const Value& nSize = {});

    // The page count of a number of rows at a page size.
    static int pagesOf(double rows, double size);

    ArrayRef aPrzycisk = makeArrayOfSize(4);
    ArrayRef aPole = makeArrayOfSize(2);
    Value nStrona;
    Value nMaxStrona;
    Value oPrzegladarka;
    Value bRefresh;

private:
    void showField(int field, const Value& n);
    Value pageSize();
};

}  // namespace kad
