// Our own invariants: a handle the code holds that must be alive, an index
// the code itself computed, a list kept in step with another. A broken one is
// a bug of this program, never bad input, so it is not handled: in the Debug
// and sanitizer builds WH_ASSERT stops the program at once, loudly, with the
// condition, the file and line and what was expected; in Release (NDEBUG) it
// is compiled out and the code after it goes on as it always did.
//
// Never on data from a file, a peer or a player: that is checked, logged
// and refused (Log, Result).
#pragma once

namespace wh {

[[noreturn]] void Debug_Assert_Failed(const char* condition, const char* what, const char* file, int line);

}  // namespace wh

#ifndef NDEBUG
#define WH_ASSERT(condition, what) \
  ((condition) ? static_cast<void>(0) : ::wh::Debug_Assert_Failed(#condition, what, __FILE__, __LINE__))
#else
// Not evaluated, but still compiled, so a Release build sees the same names.
#define WH_ASSERT(condition, what) static_cast<void>(sizeof(!(condition)))
#endif
