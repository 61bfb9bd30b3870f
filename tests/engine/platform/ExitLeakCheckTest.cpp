#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__)
#define SPLICE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPLICE_TEST_ASAN 1
#endif
#endif

namespace {

// The GL driver is a library loaded at run time with thread-local variables; glibc mallocs
// their block on first use. Here such a block is made to land 16 bytes past a page boundary,
// where a sanitizer runtime that guesses the block's bounds from an old glibc header reads
// garbage, and the leak check at the end of this process would crash scanning it. The test
// passes only if this process then exits cleanly (each test runs as its own process).
TEST(ExitLeakCheckTest, ALoadedLibrarysThreadLocalBlockOnAPageBoundaryLetsTheProcessExitCleanly) {
#ifndef SPLICE_TEST_ASAN
    GTEST_SKIP() << "only a sanitized build checks for leaks at exit";
#else
    void* library = dlopen(SPLICE_THREAD_LOCAL_BLOCK, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    using Address = char* (*)();
    auto address = reinterpret_cast<Address>(dlsym(library, "ThreadLocalBlockAddress"));
    ASSERT_NE(address, nullptr) << dlerror();

    // Blocks of the thread-local block's size come one after another from the allocator; take
    // them until the next one would start 16 bytes past a page boundary.
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::uintptr_t kOldGlibcHeader = 16;
    std::vector<void*> taken;
    taken.reserve(1 << 16);
    bool placed = false;
    for (int i = 0; i < (1 << 16) && !placed; ++i) {
        taken.push_back(std::malloc(32));
        if (taken.size() >= 2) {
            const auto last = reinterpret_cast<std::uintptr_t>(taken.back());
            const auto stride = last - reinterpret_cast<std::uintptr_t>(taken[taken.size() - 2]);
            placed = (last + stride) % kPage == kOldGlibcHeader;
        }
    }
    ASSERT_TRUE(placed) << "the allocator never neared a page boundary";
    const auto block = reinterpret_cast<std::uintptr_t>(address());  // glibc mallocs it now
    for (void* pointer : taken) {
        std::free(pointer);
    }
    ASSERT_EQ(block % kPage, kOldGlibcHeader) << "the block landed elsewhere; nothing was shown";
    // The library stays loaded, and the block allocated, until the process ends.
#endif
}

}  // namespace
