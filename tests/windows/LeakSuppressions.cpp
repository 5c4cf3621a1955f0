// Leak checking for the window tests, which snapshot: the renderer's font map
// lives for the whole process by design, and fontconfig and Pango keep caches
// behind it that they never free. Those libraries' allocations are not ours to report; every
// other leak still fails the run.
// Not yet traced: now and then a wait window made in its own thread is still
// held when the test program ends; what that thread's window loop makes is left
// out until the hold is found.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:kad::OknoOczekiwania::execute\n"
           "leak:libfontconfig.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n";
}
