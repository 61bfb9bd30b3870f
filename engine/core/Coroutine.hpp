#pragma once

// The coroutine library types under one name, engine::coro. Standard libraries that ship
// <coroutine> provide them in std; older ones (libc++ before 14, as in some WebAssembly
// toolchains) only have <experimental/coroutine>, which the compiler also accepts for C++20
// coroutines. Code names engine::coro::coroutine_handle and friends and builds with either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// clang 14 warns at every co_await that this header will go away in a later release; with
// this standard library it is the only one there is.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
