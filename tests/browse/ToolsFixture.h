// The fixture of the cell-tool and context-menu tests: a DBF table made of
// the fields and rows a test names, a table browse over it with columns added
// as the host adds them, every message the browse shows, and the recording
// stand-ins of the export, import and print classes and the host's contractor
// and goods screens.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "browse/ProstaPrzegladarka.h"
#include "core/Diagnostyka.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {

// A recording stand-in of a class the browse reaches by name: its `new`, and
// the class method named, record their arguments.
inline const ClassInfo& recordingClass(const char* name, const char* classMethod = nullptr) {
    static std::map<std::string, ClassInfo*> built;
    ClassInfo*& info = built[name];
    std::vector<HostFake::Method> methods;
    if (classMethod) methods.push_back({classMethod, {}});
    if (!info) info = &HostFake::build({name, methods, {}});
    return *info;
}

// One recorded call's arguments.
inline Args callOf(const char* owner, const char* method) {
    for (const HostCall& c : HostCalls::all())
        if (c.owner == owner && c.method == method) return c.args;
    return {};
}

class ToolsTest : public BrowseTest {
protected:
    ToolsTest() {
        screenAt(96);
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m);
            return {};
        });
        HostCalls::clear();
    }
    ~ToolsTest() override {
        HostCalls::clear();
        setMessageHandler(nullptr);
        Diagnostyka::setWlaczona(false);
        forgetScreenScale();
    }

    // A DBF table of those fields and rows, in natural order, open shared in an area of its own.
    int dbf(const std::string& name, const std::vector<Value>& fields, const std::vector<std::vector<Value>>& rows) {
        const std::string file = (folder.path() / name).string();
        callFunction("DbCreate", Value(file), arr(fields));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(true));
        for (const auto& row : rows) {
            callFunction("DbAppend");
            for (std::size_t i = 0; i < row.size(); ++i) callFunction("FieldPut", Value(static_cast<int>(i + 1)), row[i]);
        }
        callFunction("DbCommit");
        callFunction("DbGoTop");
        return static_cast<int>(callFunction("Select").toNumber());
    }

    // A created table browse over the table, inside `into` (a dialog's area by default), owned by `owner`.
    std::shared_ptr<ProstaPrzegladarka> open(const std::string& name, Value owner = {}, Value into = {}) {
        if (into.isNil()) {
            if (!dlg) dlg = dialog({500, 400});
            into = Value(dlg->area());
        }
        const Value b = send(ClassObject("ProstaPrzegladarka"), "new", into, owner, pairOf(0, 0), pairOf(480, 300),
                             Value((folder.path() / name).string()));
        send(b, "create");
        return std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
    }

    // AddColumn as the host calls it: data block, width in characters, heading, type letter, sort key.
    static void column(const std::shared_ptr<ProstaPrzegladarka>& b, const Value& link, const std::string& heading,
                       const Value& type = {}, const Value& sortKey = {}, int width = 10) {
        std::vector<Value> args{link, Value(width), Value(heading), type, Value(), sortKey, Value(), Value()};
        Args a(args.begin(), args.end());
        b->AddColumn(a);
    }

    // Reads every row again and settles the grid with the cursor on the top row.
    void settle(const std::shared_ptr<ProstaPrzegladarka>& b) {
        callFunction("DbSelectArea", b->WorkSpace);
        callFunction("DbGoTop");
        b->XbpBrowse::RefreshAll();
        b->ForceStable();
        gui.runUntilIdle();
    }

    static std::shared_ptr<XbpCustomColumn> columnOf(const std::shared_ptr<ProstaPrzegladarka>& b, int n) {
        return std::dynamic_pointer_cast<XbpCustomColumn>(b->GetColumn(n).asObject());
    }

    std::vector<std::string> texts(MessageKind kind) const {
        std::vector<std::string> out;
        for (const MessageRecord& m : messages)
            if (m.kind == kind) out.push_back(m.text);
        return out;
    }

    std::vector<MessageRecord> messages;
};

}  // namespace kad
