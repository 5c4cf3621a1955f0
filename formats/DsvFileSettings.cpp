// DsvFileSettings: building the dialog from the options, the separator list's
// handler that enables the custom entry exactly while "inny" is chosen, OK's
// check and store (options first, then members), and the modal display. The
// controls stand at their places in 96-dpi units, scaled to the screen.
#include "formats/DsvFileSettings.h"

#include <cmath>
#include <functional>

#include "formats/DsvFileSettingsPredefined.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 165;
const char* const kOther = "inny";
const char* const kTab = "TAB";

int px(int logical) { return static_cast<int>(std::lround(logical * DpiScale::nScale())); }

template <class T>
std::shared_ptr<T> make(const std::shared_ptr<XbpWindow>& parent, int x, int y, int w, int h,
                        const std::function<void(T&)>& setup = {}) {
    auto part = std::make_shared<T>();
    Args a{Value(parent), Value(), pointValue({px(x), px(y)}), sizeValue({px(w), px(h)})};
    part->init(a);
    if (setup) setup(*part);
    part->create();
    return part;
}

std::shared_ptr<XbpStatic> label(const std::shared_ptr<XbpWindow>& parent, int x, int y, const std::string& text) {
    return make<XbpStatic>(parent, x, y, 80, 20, [&](XbpStatic& s) {
        s.caption = Value(text);
        s.autoSize = true;
    });
}

std::shared_ptr<XbpCheckBox> checkBox(const std::shared_ptr<XbpWindow>& parent, int x, int y, const std::string& text) {
    return make<XbpCheckBox>(parent, x, y, 170, 20, [&](XbpCheckBox& c) {
        c.caption = Value(text);
        c.autoSize = true;
    });
}

std::shared_ptr<XbpComboBox> list(const std::shared_ptr<XbpWindow>& parent, int x, int y, int w, int h,
                                  std::initializer_list<std::string> items) {
    auto box = make<XbpComboBox>(parent, x, y, w, h, [](XbpComboBox& c) { c.type = 3; });
    for (const std::string& item : items) box->addItem(Value(item));
    return box;
}

std::string shownText(const std::shared_ptr<XbpComboBox>& box) {
    const int n = box->chosen();
    return n >= 1 ? box->getItem(Value(n)).toText() : std::string();
}

// The first item whose trimmed text equals the trimmed text; 0 when none does.
int itemFor(const std::shared_ptr<XbpComboBox>& box, const std::string& text) {
    const std::string wanted = AllTrim(text);
    for (int i = 1; i <= box->numItems(); ++i)
        if (AllTrim(box->getItem(Value(i)).toText()) == wanted) return i;
    return 0;
}

// A block that calls back into the dialog while it lives.
template <class F>
Value callback(const std::shared_ptr<DsvFileSettings>& dialog, F f) {
    std::weak_ptr<DsvFileSettings> weak = dialog;
    return Value(makeBlock([weak, f](Args&) {
        if (auto d = weak.lock()) f(*d);
        return Value();
    }));
}

void setOption(const char* name, const Value& v) { set(Publics::get("Opcje"), name, v); }

}  // namespace

void DsvFileSettings::init() {
    result = false;
    encoding = dsvOption("DsvEncoding").toText();
    separator = dsvOption("DsvSeparator").toText();
    hasHeader = dsvOption("DsvHasHeader").toLogical(false);
    forceQualifier = dsvOption("DsvForceQualifier").toLogical(false);

    title = "Wybierz ustawienia";
    maxButton = false;
    minButton = false;
    const Size desk = Desktop::instance()->size();
    // The controls' places fill 280 x 165 units: that is the drawing area, and the
    // frame comes around it.
    const FrameInsets in = insetsFor(border, titleBar);
    const Size outer{px(kWidth) + in.left + in.right, px(kHeight) + in.bottom + in.top};
    Args a{Value(), Value(), pointValue({(desk.w - outer.w) / 2, (desk.h - outer.h) / 2}), sizeValue(outer), Value(),
           Value(false)};
    create(a);
    buildControls();
}

void DsvFileSettings::buildControls() {
    const std::shared_ptr<XbpWindow> area = this->area();
    auto me = selfAs<DsvFileSettings>();
    label(area, 10, 135, "Kodowanie");
    encodingList_ = list(area, 100, -35, 170, 190, {"Windows-1250", "OEM 852", "UTF-8"});
    if (const int n = itemFor(encodingList_, encoding)) encodingList_->setData(Value(n));

    label(area, 10, 105, "Separator");
    separatorList_ = list(area, 100, -75, 100, 200, {";", ",", kTab, kOther});
    separatorList_->setData(Value(1));
    separatorList_->itemSelectedSlot = callback(me, [](DsvFileSettings& d) { d.zmianaTypuSeparatora(); });

    separatorEntry_ = make<XbpSLE>(area, 210, 105, 60, 20, [](XbpSLE& s) { s.bufferLength = 1; });
    separatorEntry_->setData(Value(separator));
    chooseSeparator();

    headerBox_ = checkBox(area, 100, 75, "Plik posiada nagłówek"_cp);
    headerBox_->setData(Value(hasHeader));
    qualifierBox_ = checkBox(area, 100, 45, "Wymuś kwalifikator pola"_cp);
    qualifierBox_->setData(Value(forceQualifier));

    make<XbpPushButton>(area, 35, 10, 100, 25, [&](XbpPushButton& b) {
        b.caption = Value("OK");
        b.activateSlot = callback(me, [](DsvFileSettings& d) { d.ok(); });
    });
    make<XbpPushButton>(area, 145, 10, 100, 25, [&](XbpPushButton& b) {
        b.caption = Value("Anuluj");
        b.activateSlot = callback(me, [](DsvFileSettings& d) { d.anuluj(); });
    });
    aPole = makeArray({Value(encodingList_), Value(separatorList_), Value(headerBox_), Value(separatorEntry_),
                       Value(qualifierBox_)});
    FocusManager::setFocus(encodingList_);
}

void DsvFileSettings::chooseSeparator() {
    int item = 4;
    if (separator == ";") item = 1;
    if (separator == ",") item = 2;
    if (separator == "\t") item = 3;
    separatorList_->setData(Value(item));
    zmianaTypuSeparatora();
    if (item == 4) separatorEntry_->setData(Value(separator));
}

void DsvFileSettings::zmianaTypuSeparatora() {
    if (shownText(separatorList_) == kOther) {
        separatorEntry_->enable();
        separatorEntry_->tabStop = true;
        return;
    }
    separatorEntry_->setData(Value(std::string()));
    separatorEntry_->disable();
    separatorEntry_->tabStop = false;
}

std::string DsvFileSettings::chosenSeparator() const {
    const std::string shown = shownText(separatorList_);
    if (shown == kTab) return "\t";
    if (shown == kOther) return separatorEntry_->getData().toText().substr(0, 1);
    return shown;
}

void DsvFileSettings::ok() {
    if (shownText(separatorList_) == kOther && Value(separatorEntry_->getData().toText()).isEmpty()) {
        Niepowodzenie("Proszę podać separator pól"_cp);
        FocusManager::setFocus(separatorList_);
        return;
    }
    const std::string chosenEncoding = shownText(encodingList_);
    const std::string chosen = chosenSeparator();
    setOption("DsvEncoding", Value(chosenEncoding));
    encoding = chosenEncoding;
    setOption("DsvSeparator", Value(chosen));
    separator = chosen;
    setOption("DsvHasHeader", Value(headerBox_->getData()));
    hasHeader = headerBox_->getData();
    setOption("DsvForceQualifier", Value(qualifierBox_->getData()));
    forceQualifier = qualifierBox_->getData();
    result = true;
    destroy();
}

void DsvFileSettings::anuluj() { destroy(); }

void DsvFileSettings::close(const Value&, const Value&) { anuluj(); }

bool DsvFileSettings::handleKey(int64_t k) {
    if (k == key::F2) {
        ok();
        return true;
    }
    if (k == key::Esc || k == key::F10) {
        anuluj();
        return true;
    }
    return XbpDialog::handleKey(k);
}

bool DsvFileSettings::select() {
    if (alive()) showModal();
    if (alive()) destroy();
    return result;
}

KAD_REGISTER(DsvFileSettings, "DsvFileSettings") {
    using D = DsvFileSettings;
    c.parents<XbpDialog>()
        .member("aPole", &D::aPole, Vis::Hidden)
        .member("result", &D::result)
        .member("encoding", &D::encoding)
        .member("separator", &D::separator)
        .member("hasHeader", &D::hasHeader)
        .member("forceQualifier", &D::forceQualifier)
        .method("init",
                [](D& d, Args&) {
                    d.init();
                    return d.self();
                })
        .method("ok",
                [](D& d, Args&) {
                    d.ok();
                    return d.self();
                })
        .method("select", &D::select)
        .method("zmianaTypuSeparatora", [](D& d, Args&) {
            d.zmianaTypuSeparatora();
            return d.self();
        });
}

}  // namespace kad
