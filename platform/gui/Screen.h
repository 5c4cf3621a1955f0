// The screen the headless layer pretends to have, one per process and settable
// by tests: desktop size, dpi, system metrics, the theme flag, the RGB table of
// palette and system colours, the installed font families, the text metric
// provider, the clock behind event waits and timers, and the double-click time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Geometry.h"

namespace kad {

class TextMetrics;

class Screen {
public:
    static Size desktopSize();
    static void setDesktopSize(Size s);
    static int dpi();
    static void setDpi(int dpi);
    // GetSystemMetrics: 0/1 screen width/height, 2 vertical bar width, 3 horizontal bar height.
    static int systemMetric(int n);
    static void setSystemMetric(int n, int value);
    static bool themeActive();
    static void setThemeActive(bool on);

    // 0xRRGGBB of a colour number: palette 0..15, system colours (negative) or RGB.
    static uint32_t rgbOf(int64_t colour);

    // Installed families; read from fontconfig on first use unless a test set them.
    static std::vector<std::string> fontFamilies();
    static void setFontFamilies(std::vector<std::string> families);

    static std::shared_ptr<const TextMetrics> textMetrics();
    static void setTextMetrics(std::shared_ptr<const TextMetrics> m);

    // The clock is the runtime's current clock; a FakeClock in it makes the GUI's
    // waits jump instead of sleeping.
    static int64_t nowMs();
    static bool manualClock();
    static void useManualClock();
    static void advanceClockMs(int64_t ms);
    static int doubleClickMs() { return 500; }

    // Defaults for tests: 1920x1080, 96 dpi, theme off, fixed metrics, a manual clock.
    static void resetForTests();
};

}  // namespace kad
