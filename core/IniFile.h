// IniFile: one INI-style settings file held in memory as ordered groups of
// key=value text pairs (default group "Settings"). Read whole as UTF-8 after a
// byte-order mark or as Windows-1250, written whole as Windows-1250 with CR LF.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class IniFile : public virtual Object {
    KAD_CLASS(IniFile)
public:
    struct Group {
        std::string name;
        std::vector<std::pair<std::string, std::string>> pairs;
    };

    IniFile() = default;

    // The group a by-name call without one (NIL) means; C++ names it with this.
    // A group "" is, from C++ and by name alike, the group of the pairs that
    // stand before a file's first group line, never the default group.
    static inline const std::string kDefaultGroup = "Settings";

    void init();
    std::string get(const std::string& group, const std::string& key) const;
    ArrayRef getGroup(const std::string& group) const;
    void upDate(const std::string& group, const std::string& key, const std::string& value);
    void save(const Value& fileName);
    void load(const Value& fileName, const Value& text = {});
    void clear(const std::string& group);
    void remove(const std::string& group, const std::string& key);  // the system's `delete`
    ArrayRef browse(const Value& group) const;

    // The file text save writes, in code page 852.
    std::string text() const;
    const std::vector<Group>& groups() const { return aData; }

    Value cName;
    bool trim = true;

    // The groups as the system's nested lists: {name, {key, value}, ...}.
    Value dataView() const;

private:
    void parse(const std::string& text);
    void store(const std::string& group, const std::string& key, const std::string& value);
    Group* findGroup(const std::string& name);
    const Group* findGroup(const std::string& name) const;

    std::vector<Group> aData;
};

}  // namespace kad
