#pragma once
// <coroutine> where the standard library has it; <experimental/coroutine> under libc++ 13 (the web build).
#if __has_include(<coroutine>)
#include <coroutine>
namespace bh::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bh::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace bh::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bh::co
#else
#error "This compiler has no coroutine support"
#endif
