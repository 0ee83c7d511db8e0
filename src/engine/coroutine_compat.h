#pragma once

// The web compiler's libc++ only ships the coroutine TS header; everything else uses C++20's.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::coro
#else
#include <experimental/coroutine>
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::coro
#endif
