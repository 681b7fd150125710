// Keeps the C++ runtime's own string comparisons out of libFuzzer's tables.
// The game finds its components with dynamic_cast, and the runtime's cast
// compares the mangled names of the classes it passes with strcmp. The
// sanitizer's strcmp hands every unequal comparison to libFuzzer, which
// copies both names into its tables of values to try and into its
// dictionary ("N2wh8ColliderE" was seen offered as a mutation). Those names
// come from no input and steer nothing, yet in an online scene they were the
// largest single cost of a remote-call input.
//
// This strcmp takes the place of the sanitizer's (which it declares weak):
// a call from the C++ runtime's code is compared here, unchecked and unseen
// by libFuzzer; every other call goes on to the sanitizer's strcmp, with its
// checks and libFuzzer's hook, as before.
#include <link.h>

#include <cstdint>
#include <cstring>

extern "C" int __interceptor_strcmp(const char* s1, const char* s2) noexcept;

namespace {

// Where the C++ runtime's code lies in memory: [Begin, End). Found before
// main; until then nothing is filtered.
std::uintptr_t Runtime_Begin = 0, Runtime_End = 0;

int Find_Runtime(dl_phdr_info* info, std::size_t, void*) {
  if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libstdc++")) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    const std::uintptr_t end = begin + segment.p_memsz;
    if (Runtime_Begin == 0 || begin < Runtime_Begin) Runtime_Begin = begin;
    if (end > Runtime_End) Runtime_End = end;
  }
  return 1;
}

__attribute__((constructor)) void Find_Runtime_Code() { dl_iterate_phdr(Find_Runtime, nullptr); }

__attribute__((no_sanitize("address"))) int Plain_Compare(const char* s1, const char* s2) {
  const auto* a = reinterpret_cast<const unsigned char*>(s1);
  const auto* b = reinterpret_cast<const unsigned char*>(s2);
  while (*a && *a == *b) ++a, ++b;
  return static_cast<int>(*a) - static_cast<int>(*b);
}

}  // namespace

extern "C" int strcmp(const char* s1, const char* s2) noexcept {
  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  if (caller >= Runtime_Begin && caller < Runtime_End) return Plain_Compare(s1, s2);
  // A tail call, so that the sanitizer's hook sees the caller's own address.
  return __interceptor_strcmp(s1, s2);
}
