// Built-in AddressSanitizer settings for the sanitized programs (the game, the tests, the
// benchmarks). Compiled only with -DSPLICE_SANITIZE=ON and linked straight into every program
// (an archive member would never be pulled in: the runtime already defines the hook weakly).
// ASAN_OPTIONS still overrides any of these.
//
// intercept_tls_get_addr=0: the GL driver (Mesa's llvmpipe with libLLVM) is loaded at run time
// and its thread-local variables live in blocks glibc allocates with malloc on the first use
// from each thread, the main thread included. The sanitizer runtimes of GCC 12 and 13 (and
// LLVM before 17) guess each such block's bounds from a header that glibc stopped writing in
// 2.25: whenever malloc happens to return the block 16 bytes past a page boundary, they read
// the allocator's own chunk header as that block's start and size, and LeakSanitizer's
// end-of-run check then scans that made-up range and dies ("Tracer caught signal 11") after a
// test has passed. Without the interception nothing is lost: on glibc 2.25 and later those
// blocks are ordinary heap blocks, reachable through each thread's TLS vector, so the leak
// check still sees every pointer they hold. Leak checking itself stays on.

extern "C" {

// Called by the runtime before main, before any other code runs: no allocation, no globals.
__attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

}  // extern "C"
