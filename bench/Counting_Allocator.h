// Counts the allocations of a piece of a benchmark program by replacing the
// global operator new. Include it in one file of a program only: the
// replacements are ordinary (not inline) definitions, as the language asks.
// Only the thread that asks counts, and only while it asks, so that other
// threads (a server, a software renderer's workers) and the benchmark's own
// bookkeeping are left out.
//
// The address sanitizer brings its own operator new, which ours cannot stand
// beside, so a sanitized build counts nothing (Counts_Allocations is false).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define WH_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WH_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef WH_COUNT_ALLOCATIONS
#define WH_COUNT_ALLOCATIONS 1
#endif

namespace wh::bench_allocations {

inline constexpr bool Counts_Allocations = WH_COUNT_ALLOCATIONS != 0;
inline std::atomic<long> Allocations{0};
inline thread_local bool Counting = false;
// Called with the size of each counted allocation (not counted itself), to
// find where a benchmark's allocations come from.
inline void (*On_Counted)(std::size_t bytes) = nullptr;

inline void* Allocate(std::size_t n) {
  if (Counting) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (On_Counted) {
      Counting = false;
      On_Counted(n);
      Counting = true;
    }
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

// The allocations `step` made on this thread.
template <typename F>
long Count_Allocations(F&& step) {
  const long before = Allocations.load(std::memory_order_relaxed);
  Counting = true;
  step();
  Counting = false;
  return Allocations.load(std::memory_order_relaxed) - before;
}

}  // namespace wh::bench_allocations

#if WH_COUNT_ALLOCATIONS
void* operator new(std::size_t n) { return wh::bench_allocations::Allocate(n); }
void* operator new[](std::size_t n) { return wh::bench_allocations::Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
