// What an operation that can fail for expected reasons gives back: its value,
// or why there is none. Expected failures are bad input and failed services
// (a file that does not read, a text that does not parse, a folder that
// cannot be written); the caller logs the reason or shows it, and goes on.
// Our own broken invariants are not results: they are WH_ASSERTs
// (engine/Debug_Assert.h). One shape for every such operation of the engine,
// so that each caller tests, reads and reports a failure the same way:
//
//   Result<Json> parsed = Json::Parse(text);
//   if (!parsed) return Log::Warning("settings: " + parsed.Error());
//   Use(*parsed);
//
// The error is a message by default; an operation whose callers need more
// (the line of a script) names its own error type.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace wh {

// The reason handed to a Result that fails: Result<T>(Failure{"why"}).
template <class E = std::string>
struct Failure {
  E Error;
};
template <class E>
Failure(E) -> Failure<E>;
Failure(const char*) -> Failure<std::string>;

template <class T, class E = std::string>
class [[nodiscard]] Result {
 public:
  Result(T value) : Value_(std::move(value)) {}
  template <class F, std::enable_if_t<std::is_constructible_v<E, F>, int> = 0>
  Result(Failure<F> failure) : Error_(std::move(failure.Error)) {}

  bool Ok() const { return Value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  // The value; only of a result that is Ok.
  T& operator*() & { return *Value_; }
  const T& operator*() const& { return *Value_; }
  T&& operator*() && { return std::move(*Value_); }
  T* operator->() { return &*Value_; }
  const T* operator->() const { return &*Value_; }
  // The value, or `fallback` when there is none.
  T Value_Or(T fallback) const& { return Value_ ? *Value_ : std::move(fallback); }

  // Why there is no value; empty (default) for a result that is Ok.
  const E& Error() const { return Error_; }

 private:
  std::optional<T> Value_;
  E Error_{};
};

// An operation with nothing to give back but its success.
template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  template <class F, std::enable_if_t<std::is_constructible_v<E, F>, int> = 0>
  Result(Failure<F> failure) : Failed_(true), Error_(std::move(failure.Error)) {}

  bool Ok() const { return !Failed_; }
  explicit operator bool() const { return Ok(); }
  const E& Error() const { return Error_; }

 private:
  bool Failed_ = false;
  E Error_{};
};

}  // namespace wh
