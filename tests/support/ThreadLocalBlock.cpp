// Loaded at run time by a test: one thread-local block of 32 bytes, which glibc allocates with
// malloc on the first use from each thread (a library loaded with dlopen gets no static TLS).

namespace {
thread_local char block[32];
}

extern "C" __attribute__((visibility("default"))) char* ThreadLocalBlockAddress() {
    return block;
}
