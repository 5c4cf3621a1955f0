// The sample dialog: every control the layer has, laid out in two columns.
#include "tests/render/SampleDialog.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/gui/Gra.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpListBox.h"
#include "platform/gui/XbpMLE.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpSpinButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/XbpTabPage.h"
#include "platform/gui/XbpTreeView.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Scales a length given for 96 dpi. Halves round away from zero: at 144 dpi 17 becomes 25.5 and
// then 26.
int px(int logical) { return static_cast<int>(std::lround(logical * Screen::dpi() / 96.0)); }

// Position and size are scaled separately, so parts of equal logical size get equal pixel sizes
// wherever they lie. The far edge can then differ from the scaled sum: at 144 dpi, y 85 with
// height 17 gives 128 + 26 = 154, while px(102) is 153.
Rect at(int x, int y, int w, int h) { return {px(x), px(y), px(x) + px(w), px(y) + px(h)}; }

// Runs init, then `setup`, then create, so the properties a caller sets are in place when the part
// is created. Whatever needs a created part, such as adding items or disabling, is done by the
// caller on the returned pointer. `setup` may be left out.
template <class T>
std::shared_ptr<T> make(const std::shared_ptr<XbpWindow>& parent, Rect r, const std::function<void(T&)>& setup = {}) {
    auto p = std::make_shared<T>();
    // Position and size are taken back out of the rectangle's edges; the slot after the parent
    // stays empty.
    Args a{objectValue(parent), Value(), pointValue({r.left, r.bottom}), sizeValue({r.right - r.left, r.top - r.bottom})};
    p->init(a);
    if (setup) setup(*p);
    p->create();
    return p;
}

// Takes the bytes as they are, for plain ASCII captions; those with Polish letters use _cp
// instead. The pointer must not be null, which also holds for the `secret` passed through here.
Value text(const char* s) { return Value(std::string(s)); }

}  // namespace

std::shared_ptr<XbpDialog> buildSampleDialog(const char* secret) {
    auto d = std::make_shared<XbpDialog>();
    d->border = 9;
    d->title = "Przykładowe okno - wszystkie kontrolki"_cp;
    // Must be asked for the same border as set above. Adding the insets to the size leaves 640 x
    // 460 logical units inside the frame, the space the coordinates below are laid out in; at 144
    // dpi that is 960 x 690 pixels.
    const FrameInsets in = XbpDialog::insetsFor(9, true);
    Args da{Value(), Value(), pointValue({40, 40}),
            sizeValue({px(640) + in.left + in.right, px(460) + in.top + in.bottom})};
    d->create(da);
    // Parts are placed on the inner area, not on the dialog, so their coordinates do not include
    // the frame. y runs up: the row at 425 is the topmost.
    const std::shared_ptr<XbpWindow> area = d->area();

    make<XbpStatic>(area, at(10, 425, 120, 18), [](XbpStatic& s) { s.caption = Value("Użytkownik:"_cp); });
    make<XbpSLE>(area, at(130, 425, 180, 22), [](XbpSLE& s) { s.setData(Value("Łucja Wójcik"_cp)); });
    make<XbpStatic>(area, at(10, 397, 120, 18), [](XbpStatic& s) { s.caption = Value("Hasło:"_cp); });
    // Captures by reference to reach `secret`, which is fine because make calls the setup before
    // it returns. The field is marked unreadable before it gets its text.
    make<XbpSLE>(area, at(130, 397, 180, 22), [&](XbpSLE& s) {
        s.unReadable = true;
        s.setData(text(secret));
    });
    make<XbpStatic>(area, at(10, 369, 120, 18), [](XbpStatic& s) { s.caption = text("Kopie:"); });
    // The limits come first, so the value 3 is set with its range of 1 to 99 already known.
    make<XbpSpinButton>(area, at(130, 369, 80, 22), [](XbpSpinButton& s) {
        s.setNumLimits(Value(1), Value(99));
        s.setData(Value(3));
    });
    // The rectangle, from 230 up to 360, also takes in the room for the dropped list, so it
    // overlaps the check boxes and the group below. The field itself belongs at its top, level
    // with the label at 341.
    auto combo = make<XbpComboBox>(area, at(130, 230, 180, 130), [](XbpComboBox& c) { c.type = 3; });
    for (const std::string& s : {"Magazyn główny"_cp, "Sklep"_cp, "Hurtownia"_cp}) combo->addItem(Value(s));
    combo->setData(Value(1));
    make<XbpStatic>(area, at(10, 341, 120, 18), [](XbpStatic& s) { s.caption = text("Magazyn:"); });

    make<XbpCheckBox>(area, at(10, 310, 200, 20), [](XbpCheckBox& c) {
        c.caption = Value("Zapamiętaj mnie"_cp);
        c.setData(Value(true));
    });
    make<XbpCheckBox>(area, at(10, 288, 200, 20), [](XbpCheckBox& c) { c.caption = text("Tryb testowy"); });

    make<XbpStatic>(area, at(10, 130, 300, 150), [](XbpStatic& s) {
        s.type = 2;
        s.caption = text("Uwagi");
    });
    // Lies inside the rectangle of the "Uwagi" part but is its sibling, not its child, so its
    // coordinates are still those of the area. Its top at 260 leaves 20 units under the other's
    // top edge at 280 for the caption.
    make<XbpMLE>(area, at(20, 140, 280, 120), [](XbpMLE& m) { m.setData(Value("Pierwszy wiersz\r\nDrugi wiersz notatki"_cp)); });
    make<XbpStatic>(area, at(10, 120, 300, 2), [](XbpStatic& s) { s.type = 17; });

    auto list = make<XbpListBox>(area, at(10, 10, 140, 100));
    for (const std::string& s : {"Styczeń"_cp, "Luty"_cp, "Marzec"_cp, "Kwiecień"_cp, "Maj"_cp, "Czerwiec"_cp})
        list->addItem(Value(s));
    list->setData(Value(2));
    auto tree = make<XbpTreeView>(area, at(160, 10, 150, 100), [](XbpTreeView& t) {
        t.alwaysShowSelection = true;
        t.hasButtons = true;
    });
    auto root = treeItemOf(tree->rootItem());
    // addItem returns the new item as a Value; it is turned back into an item pointer here because
    // children are added to it next.
    auto sales = treeItemOf(root->addItem(Value("Sprzedaż"_cp)));
    sales->addItem(text("Faktury"));
    sales->addItem(text("Paragony"));
    // Opened so that its children show, one of which is selected below.
    sales->expand(Value(true));
    root->addItem(text("Zakupy"));
    tree->setData(sales->getChildItems().asArray()->get(1));

    // Both pages fill the same rectangle and only their tabs are set apart. The offsets are
    // percentages of the width: this tab leaves 66 after it and so takes the first 34, where the
    // next one begins, leaving 33 free on its right.
    auto tab1 = make<XbpTabPage>(area, at(330, 250, 300, 200), [](XbpTabPage& t) {
        t.caption = text("Dane");
        t.minimized = false;
        t.tabHeight = px(24);
        t.postOffset = 66;
    });
    make<XbpTabPage>(area, at(330, 250, 300, 200), [](XbpTabPage& t) {
        t.caption = text("Historia");
        t.tabHeight = px(24);
        t.preOffset = 34;
        t.postOffset = 33;
    });
    // The second page was created later in the same place, so the first is brought forward; the
    // parts that follow are placed on it and use its coordinates.
    tab1->toFront();
    make<XbpStatic>(tab1, at(10, 130, 270, 30), [](XbpStatic& s) {
        s.caption = Value("Zawartość karty Dane"_cp);
        s.options = 5;
    });
    auto cells = make<XbpCellGroup>(tab1, at(10, 10, 130, 110));
    const std::string rows[] = {"Kowalski"_cp, "Nowak"_cp, "Wiśniewski"_cp, "Zieliński"_cp, "Dąbrowski"_cp};
    // Cells count from 1 and the array from 0, hence i + 1.
    for (int i = 0; i < 5; ++i) cells->SetCell(Value(i + 1), Value(rows[i]), Value(4), Value(false));
    cells->SetCellColor(Value(2), Value(3), Value(), Value(false));
    cells->HiliteCell(Value(3), Value(true), Value(false), Value(false));
    // Starts at 140, just where the cell group ends (10 + 130), with the same height, so the two
    // look like one list.
    auto bar = make<XbpScrollBar>(tab1, at(140, 10, 17, 110), [](XbpScrollBar& b) { b.type = 2; });
    // Range first, then box size and position, which are both measured in it.
    bar->setRange(Value(makeArray({1, 20})));
    bar->setScrollBoxSize(Value(5));
    bar->setData(Value(6));

    // Seven columns for the weekdays; one heading row and five rows of days make six. The size
    // divides evenly, into 26 x 20 units a cell.
    auto grid = make<XbpMultiCellGroup>(area, at(330, 110, 182, 120), [](XbpMultiCellGroup& g) {
        g.maxCol = 7;
        g.maxRow = 6;
    });
    const std::string days[] = {"Pn"_cp, "Wt"_cp, "Śr"_cp, "Cz"_cp, "Pt"_cp, "So"_cp, "Nd"_cp};
    for (int c = 1; c <= 7; ++c) {
        grid->setCell(Value(1), Value(c), Value(days[c - 1]));
        grid->setAlignment(Value(c), Value(5));
    }
    // Fills row by row under the heading: day 7 goes to row 2, column 7, day 8 to row 3, column 1,
    // and day 30 to row 6, column 2, the last row there is.
    for (int day = 1; day <= 30; ++day) grid->setCell(Value(2 + (day - 1) / 7), Value(1 + (day - 1) % 7), Value(std::to_string(day)));
    // Row 2, column 7 holds day 7, the first Sunday; the empty last argument gives no second
    // colour.
    grid->setCellColor(Value(2), Value(7), Value(3), Value());
    auto hbar = make<XbpScrollBar>(area, at(330, 85, 182, 17));
    hbar->setRange(Value(makeArray({0, 100})));
    hbar->setScrollBoxSize(Value(30));
    hbar->setData(Value(40));

    make<XbpPushButton>(area, at(530, 50, 100, 28), [](XbpPushButton& b) {
        b.caption = text("OK");
        b.isDefault = true;
    });
    make<XbpPushButton>(area, at(530, 12, 100, 28), [](XbpPushButton& b) { b.caption = text("Anuluj"); });
    make<XbpPushButton>(area, at(420, 12, 100, 28), [](XbpPushButton& b) { b.caption = Value("Usuń"_cp); })->disable();

    // What the system's own code draws over a part, in its paint slot: a red frame and a text.
    make<XbpStatic>(area, at(330, 12, 80, 60), [](XbpStatic& s) {
        s.type = 7;
        // Called whenever the part is painted, so possibly long after this function has returned.
        // It therefore captures nothing and takes the part from its arguments.
        s.paintSlot = Value(makeBlock([](Args& a) {
            auto self = std::dynamic_pointer_cast<XbpWindow>(arg(a, 2).asObject());
            auto ps = self->windowPS();
            ps->setColor(Value(3), Value(0));
            // Pixels run from 0 to w - 1, so these corners keep the frame one pixel inside on
            // every side: 1 to 78 for a width of 80.
            GraBox(*ps, {1, 1}, {self->size().w - 2, self->size().h - 2}, 1);
            // px reads the dpi at painting time, so the text keeps its place only while the screen
            // has the dpi the dialog was built at.
            GraStringAt(*ps, {px(8), px(24)}, "Gra*");
            return Value();
        }));
    });
    return d;
}

}  // namespace kad
