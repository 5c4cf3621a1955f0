// The open-files register over the work areas of the calling thread: a file
// open in two areas is named once with the count 2, in the order the areas
// first name it.
#include "outside/sibling/OtwartePliki.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {

std::string OtwartePliki::trace() {
    WorkAreaSet& areas = WorkAreaSet::current();
    std::vector<std::pair<std::string, int>> files;
    for (int n : areas.inUse()) {
        WorkArea* area = areas.area(n);
        if (!area) continue;
        const std::string name = area->info(1).toText();
        auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
        if (it == files.end())
            files.emplace_back(name, 1);
        else
            ++it->second;
    }
    std::string line = "Otwarte pliki:";
    for (std::size_t i = 0; i < files.size(); ++i)
        line += (i ? ", " : " ") + files[i].first + " (" + std::to_string(files[i].second) + ")";
    return line;
}

KAD_REGISTER(OtwartePliki, "OtwartePliki") {
    c.classMethod("trace", [](const ClassInfo&, Args&) { return OtwartePliki::trace(); });
}

}  // namespace kad
