// ThreadSanitizer for the control tests, which snapshot: Pango matches fonts in
// a worker thread of its own and hands the result back through GLib's queues,
// whose futex waits ThreadSanitizer cannot see, so every font lookup looks like
// a race inside fontconfig and Pango. Only races with those libraries on the
// stack are left out; every other race still fails the run.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\n"
           "race:libpangoft2-1.0.so\n"
           "race:libpango-1.0.so\n";
}
