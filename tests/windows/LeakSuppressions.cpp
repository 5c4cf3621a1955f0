// Leak checking for the window tests, which snapshot: the renderer's font map
// lives for the whole process by design, and fontconfig and Pango keep caches
// behind it that they never free. Those libraries' allocations are not ours to report; every
// other leak still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n";
}
