// What LeakSanitizer is to pass over at a program's exit: the renderer's font
// map lives for the whole process by design, and GTK, GDK and the libraries
// under them (GLib's type system, fontconfig, Pango, cairo, HarfBuzz, Xlib,
// the GL drivers) keep process-wide caches they never free. Those libraries'
// allocations are not ours to report; every other leak still fails the run.
// A sanitizer build's program returns this from __lsan_default_suppressions.
#pragma once

namespace kad {

inline constexpr const char kToolkitLeakSuppressions[] =
    "leak:libfontconfig.so\n"
    "leak:libpangoft2-1.0.so\n"
    "leak:libpango-1.0.so\n"
    "leak:libpangocairo-1.0.so\n"
    "leak:libcairo.so\n"
    "leak:libharfbuzz.so\n"
    "leak:libglib-2.0.so\n"
    "leak:libgobject-2.0.so\n"
    "leak:libgio-2.0.so\n"
    "leak:libgtk-4.so\n"
    "leak:libX11.so\n"
    "leak:libxkbcommon.so\n"
    "leak:libEGL_mesa.so\n"
    "leak:libGLX_mesa.so\n";

}  // namespace kad
