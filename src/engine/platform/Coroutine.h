#pragma once
// The standard coroutine types. A standard library that has only the Coroutines TS's
// <experimental/coroutine> (the web toolchain's) gets its names brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
