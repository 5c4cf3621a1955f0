// MenuStructureItem: a node of the menu model (a menu item, a section of the
// menu or an options page), and the one reader of the menu files,
// `Structure`, which builds the tree from the XML files of the core folder,
// filtered by the user's role, by the items' conditions and by the access
// rights.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class MenuStructureItem : public virtual Object {
    KAD_CLASS(MenuStructureItem)
public:
    MenuStructureItem();

    Value Init(Args& a);
    double Count();
    std::string ToString();
    // Flat copies of the matching nodes, depth first.
    Value Search(const Value& text, const Value& all = {});
    void searchLowered(const std::string& lowered, bool all, std::vector<Value>& out);

    // (source, folder, all, name, @markingSelects): a root item for an empty
    // source, an array of the nodes read for a file path or an XML element.
    static Value Structure(Args& a);

    Value getParent() const;
    void setParent(const Value& parent);

    Value cName;
    Value xBlock;
    Value cCondition;
    Value nIcon;
    Value aChild;

private:
    void appendText(std::string& out);
    std::weak_ptr<Object> oParent_;
};

// The count of any node by name: an item's Count, an option's count.
double menuNodeCount(const Value& node);

}  // namespace kad
