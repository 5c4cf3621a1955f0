// Stand-ins for the browse export and the browse printout, which the browses'
// context menus reach by name: each records the arguments of every `new`.
// A test holds a BrowseOutputDoubles for its duration.
#pragma once

#include <vector>

#include "tests/support/LaterClasses.h"

namespace kad::later {

template <int Kind>
class BrowseOutput : public virtual Object {
public:
    static const ClassInfo& later() {
        return standIn<BrowseOutput>(Kind == 0 ? "EksportPrzegladarki" : "WydrukPrzegladarki",
                                     [](ClassBuilder<BrowseOutput>& c) {
                                         c.method("init", [](BrowseOutput& o, Args& a) {
                                             calls().push_back(a);
                                             return Value(o.self());
                                         });
                                     });
    }
    KAD_LATER_VIEW(BrowseOutput)
    static std::vector<Args>& calls() {
        static std::vector<Args> all;
        return all;
    }
};

using EksportPrzegladarki = BrowseOutput<0>;
using WydrukPrzegladarki = BrowseOutput<1>;

struct BrowseOutputDoubles {
    BrowseOutputDoubles() {
        EksportPrzegladarki::calls().clear();
        WydrukPrzegladarki::calls().clear();
    }
    ~BrowseOutputDoubles() {
        EksportPrzegladarki::calls().clear();
        WydrukPrzegladarki::calls().clear();
    }
    ScopedClass eksport{EksportPrzegladarki::later()};
    ScopedClass wydruk{WydrukPrzegladarki::later()};
};

}  // namespace kad::later
