// Leak checking for the field tests: the sample dialogs are painted to PNG,
// and the font configuration library keeps caches for the whole process that
// it never frees. Those allocations are not ours to report; every other leak,
// the renderer's own included, still fails the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
