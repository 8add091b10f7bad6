// Linked into sanitizer builds of test executables that start a JVM (bubble_java_classes). The
// VM lives until the process ends and is never destroyed, so LeakSanitizer would report the
// blocks of the JVM's own allocator at exit. Only those are suppressed: a leak of ours still
// fails the test, even in native code called from Java.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:os::malloc\n"
           "leak:os::strdup\n";
}
