// Dropping files and hosting ActiveX: a drop on a drop zone calls dragEnter
// then dragDrop with the file list; parts that are no drop zone, disabled or
// held off by a modal dialog get nothing; an unregistered class id cannot be
// created, and a registered fake hears the messages sent to the part.
#include "platform/gui/ActiveXRegistry.h"
#include "platform/gui/DragData.h"
#include "platform/gui/XbpActiveXControl.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using DropAndActiveX = GuiFixture;

// Both slots get the drag data as their second argument and ask it for format 15. The answer of
// dragEnterSlot decides whether dragDropSlot runs at all, so the order in `calls` is part of the
// contract.
TEST_F(DropAndActiveX, aDropOnADropZoneCallsDragEnterThenDragDropWithTheFileNames) {
    auto d = dialog();
    std::vector<std::string> calls;
    Value dropped;
    auto sle = part<XbpSLE>(d, {10, 10}, {200, 20}, [&](XbpSLE& s) {
        s.dropZone = true;
        s.dragEnterSlot = Value(makeBlock([&](Args& a) {
            calls.push_back("enter");
            // A 1 accepts the drag and a 0 refuses it, so this slot takes a drop only when the
            // data offers file names.
            return Value(send(arg(a, 1), "QueryGetFormat", Value(15)).toLogical() ? 1 : 0);
        }));
        s.dragDropSlot = Value(makeBlock([&](Args& a) {
            calls.push_back("drop");
            dropped = send(arg(a, 1), "GetData", Value(15));
            return Value(1);
        }));
    });
    const std::vector<AnsiPath> names{AnsiPath::fromAnsi("/dane/a.bmp"), AnsiPath::fromAnsi("/dane/b.jpg")};
    auto data = GuiDriver::fileList(names);
    EXPECT_EQ(data->files(), names);
    EXPECT_TRUE(gui.drop(sle, data));
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "drop"}));
    // Stops the test here if no array came, because the next line reads through asArray().
    ASSERT_TRUE(dropped.isArray());
    EXPECT_EQ(dropped.asArray()->items(), (std::vector<Value>{Value("/dane/a.bmp"), Value("/dane/b.jpg")}));
    EXPECT_EQ(sle->getData(), Value("")) << "the names are data for the slot, never typed text";

    struct Case {
        const char* name;
        std::function<void()> off, on;
    };
    // Declared outside the cases because one lambda fills it and another destroys the same dialog;
    // both capture it by reference.
    auto modal = std::shared_ptr<XbpDialog>();
    const std::vector<Case> cases = {
        {"no drop zone", [&] { sle->dropZone = false; }, [&] { sle->dropZone = true; }},
        {"disabled", [&] { sle->disable(); }, [&] { sle->enable(); }},
        {"held off by a modal dialog",
         [&] {
             modal = dialog({100, 100}, {600, 600});
             modal->setModalState(Value(2));
         },
         [&] { modal->destroy(); }},
    };
    // Each case is undone before the next one starts, so a refusal can only come from the
    // condition named in that case.
    for (const auto& c : cases) {
        calls.clear();
        c.off();
        EXPECT_FALSE(gui.drop(sle, data)) << c.name;
        EXPECT_TRUE(calls.empty()) << c.name;
        c.on();
    }
}

TEST_F(DropAndActiveX, aRefusedEnterMeansNoDrop) {
    auto d = dialog();
    int drops = 0;
    auto sle = part<XbpSLE>(d, {10, 10}, {200, 20}, [&](XbpSLE& s) {
        s.dropZone = true;
        // The slot refuses without looking at the data, so the missing drop is due to the 0 and
        // not to the format.
        s.dragEnterSlot = Value(makeBlock([](Args&) { return Value(0); }));
        s.dragDropSlot = block([&](Args&) { ++drops; });
    });
    auto text = std::make_shared<DragData>();
    text->SetData(Value(1), Value("tekst"));
    EXPECT_FALSE(gui.drop(sle, text));
    EXPECT_EQ(drops, 0);
}

// Stands in for a real control: it writes down each message with the text of its first argument
// and answers true. The log belongs to the caller and must outlive the calls.
class FakeViewer : public ActiveXControl {
public:
    explicit FakeViewer(std::vector<std::string>& log) : log_(log) {}
    Value call(const std::string& message, Args& args) override {
        log_.push_back(message + "(" + arg(args, 0).toText() + ")");
        return Value(true);
    }

private:
    std::vector<std::string>& log_;
};

TEST_F(DropAndActiveX, anUnregisteredClassIdRaisesAndARegisteredFakeRecordsCalls) {
    auto d = dialog();
    auto control = std::make_shared<XbpActiveXControl>();
    Args a{objectValue(d->area()), Value(), pointValue({0, 0}), sizeValue({300, 200})};
    control->init(a);
    control->CLSID = "{CA8A9780-280D-11CF-A24D-444553540000}";
    // The failed create must leave the object reusable: status stays 0, the parent gets no child,
    // and the same object is created successfully further down.
    EXPECT_THROW(send(objectValue(control), "create"), Error);
    EXPECT_EQ(control->status(), 0);
    EXPECT_TRUE(d->area()->children().empty()) << "nothing half made";
    EXPECT_NO_THROW(send(objectValue(control), "loadFile", Value("x.pdf"))) << "not created: does nothing";

    std::vector<std::string> log;
    // Registered in lower case while CLSID is in upper case, so the lookup has to ignore case.
    ActiveXRegistry::add("{ca8a9780-280d-11cf-a24d-444553540000}", [&] { return std::make_shared<FakeViewer>(log); });
    send(objectValue(control), "create");
    EXPECT_EQ(control->status(), 1);
    EXPECT_EQ(send(objectValue(control), "loadFile", Value("x.pdf")), Value(true));
    send(objectValue(control), "setShowToolBar", Value(false));
    // The loadFile sent before creation is absent, since it never reached a control. The false
    // argument shows as empty brackets because its text is empty.
    EXPECT_EQ(log, (std::vector<std::string>{"loadFile(x.pdf)", "setShowToolBar()"}));
}

}  // namespace
}  // namespace kad
