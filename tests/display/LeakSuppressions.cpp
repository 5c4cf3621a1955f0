// Leak checking for the live display's tests: GTK, GDK and the libraries under
// them (GLib's type system, fontconfig, Pango, cairo, Xlib) keep process-wide
// state they never free, and the display thread's toolkit lives until the
// process ends. Those libraries' allocations are not ours to report; every
// other leak still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-4.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libX11.so\n"
           "leak:libxkbcommon.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n";
}
