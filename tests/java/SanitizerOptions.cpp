// Sanitizer settings of the JVM tests, built into the binary so that every way of running it
// gets them (read by ASan and LeakSanitizer at start-up; unused in a build without them).
// - HotSpot takes SIGSEGV on purpose (implicit null checks, safepoint polls): ASan leaves that
//   signal to it (handle_segv=0) and lets it install its own handler (allow_user_segv_handler=1).
// - LeakSanitizer's scan of thread-local storage faults on the JVM's threads; use_tls=0 leaves
//   TLS out of the scan (that can only add false reports, never hide a leak).
// - lsan.supp: what the JVM and the JDK's native libraries keep for Java objects until exit.

extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }

extern "C" const char* __lsan_default_options() {
    return "use_tls=0:print_suppressions=0:suppressions=" MODSHELF_LSAN_SUPPRESSIONS;
}
