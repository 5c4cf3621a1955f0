// PasekPostepu: the boundary between the two parts is p x W rounded to the
// nearest device pixel, so they neither overlap nor leave a gap; a negative
// fraction leaves the whole bar white. The text's baseline sits 5 logical
// pixels up, so a thin strip shows no text at scale 1. The task bar is told to
// stop when the control goes, however it is destroyed.
#include "controls/PasekPostepu.h"

#include <algorithm>
#include <cmath>

#include "core/Tessaly.h"
#include "outside/sibling/NumberFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr int kRectangle = 7;
constexpr int kTextFrom = 5;      // device pixels: a bar this low shows no text
constexpr int kBaseline = 5;      // logical pixels
constexpr int64_t kThemeColour = GraMakeRGBColor(144, 158, 194);

// Kolory:Podstawowy; its documented value while the theme colours are not there.
Value themeColour() {
    const Value kolory = ClassObject("Kolory");
    if (kolory.isNil()) return Value(kThemeColour);
    const Value colour = get(kolory, "Podstawowy");
    return colour.isNumber() ? colour : Value(kThemeColour);
}

// Two decimals, as the sibling library rounds. Its decimal rounding is slow for
// a call on every record, so only a hundredths value near a tie, where binary
// and decimal rounding can differ, goes to it; elsewhere the two agree.
double hundredths(double fraction) {
    const double scaled = fraction * 100;
    if (!std::isfinite(scaled)) return Zaokraglij(fraction, 2);
    const double away = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(away - 0.5) < 1e-6) return Zaokraglij(fraction, 2);
    return std::round(scaled) / 100;
}

}  // namespace

double PasekPostepu::progress() const {
    const double maximum = Maximum();
    if (maximum == 0) return 0;
    return hundredths(std::min(Current() / maximum, 1.0));
}

Value PasekPostepu::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    XbpStaticScalable::init(base);
    type = kRectangle;
    create();
    setCurrent(0);
    setMaximum(100);
    shown_.store(progress());
    nColor = themeColour();
    Tessaly::StartProgress();
    return Value(self());
}

Value PasekPostepu::increment(const Value& step) {
    current_.fetch_add(step.isNil() ? 1 : step.toNumber(), std::memory_order_relaxed);
    const double now = progress();
    // The exchange makes one caller, and only one, report each change.
    if (shown_.exchange(now) != now) {
        // Rounded: 0.29 x 100 is 28.999... in binary, which the task bar would show as 28.
        Tessaly::NotifyProgress(Value(std::round(now * 100)));
        paint();
    }
    return Value(self());
}

// Workers advance the bar from C++ without the model lock: this is where they enter it.
Value PasekPostepu::paint() {
    GuiGuard g;
    if (status() == 1) paintNow();
    return Value(self());
}

void PasekPostepu::drawLook(XbpPresSpace& ps) {
    const double p = progress();
    const Size s = size();
    const int boundary = std::clamp(static_cast<int>(std::lround(p * s.w)), 0, s.w);
    look::fill(ps, {0, 0, boundary, s.h}, Ink::of(nColor, StyleRole::Selection));
    look::fill(ps, {boundary, 0, s.w, s.h}, Ink::of(Value(clr::White), StyleRole::Window));
    if (s.h <= kTextFrom) return;
    const std::string text = StrTrim(Value(p * 100), std::nullopt, 0) + " %";
    const FontDesc f = font();
    const int width = Screen::textMetrics()->measure(text, f, Screen::dpi()).width;
    DrawOp op;
    op.kind = DrawKind::StringAt;
    op.points = {{s.w / 2 - width / 2, static_cast<int>(DpiScale::Scale(Value(kBaseline)).toNumber())}};
    op.text = text;
    op.ink = Ink::of(Value(clr::Black), StyleRole::Text);
    op.font = f;
    op.look = true;
    ps.record(std::move(op));
}

void PasekPostepu::onDestroy() {
    Tessaly::StopProgress();
    XbpStaticScalable::onDestroy();
}

Value PasekPostepu::destroy() {
    XbpPartHandler::destroy();
    return {};
}

KAD_REGISTER(PasekPostepu, "PasekPostepu") {
    using P = PasekPostepu;
    c.parents<XbpStaticScalable>()
        .access("Current", [](P& p, Args&) { return p.Current(); })
        .assign("Current", [](P& p, Args& a) { p.setCurrent(arg(a, 0).toNumber()); })
        .access("Maximum", [](P& p, Args&) { return p.Maximum(); })
        .assign("Maximum", [](P& p, Args& a) { p.setMaximum(arg(a, 0).toNumber()); })
        .access("nProgress", [](P& p, Args&) { return p.nProgress(); }, Vis::Hidden)
        .member("nColor", &P::nColor, Vis::Hidden)
        .computed("progress", [](P& p) { return p.progress(); }, Vis::Hidden)
        .method("init", &P::init)
        .method("increment", &P::increment)
        .method("paint", [](P& p, Args&) { return p.paint(); })
        .method("destroy", &P::destroy);
}

}  // namespace kad
