// Linked into sanitizer builds of bubbles. When SDL's video start fails (no X server at the
// display named), the D-Bus connection SDL opened on the way keeps a buffer that D-Bus frees
// only at its own shutdown, so LeakSanitizer would turn the "no display" exit into a failure.
// The Java host's VM lives until the process ends and is never destroyed: the blocks of the
// JVM's own allocator are suppressed too. Only these are: a leak of ours still fails.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:os::malloc\n"
           "leak:os::strdup\n";
}
