// The engine's log: one line per event, with a level. Lines go to stderr (or a
// sink the app chooses) and are also kept in a short history so that the
// headless driver and the tests can read what happened.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

enum class Log_Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* Log_Level_Name(Log_Level level);

struct Log_Line {
  std::uint64_t Sequence = 0;
  Log_Level Level = Log_Level::Info;
  std::string Text;
};

class Log {
 public:
  static void Write(Log_Level level, std::string_view text);
  static void Debug(std::string_view text) { Write(Log_Level::Debug, text); }
  static void Info(std::string_view text) { Write(Log_Level::Info, text); }
  static void Warning(std::string_view text) { Write(Log_Level::Warning, text); }
  static void Error(std::string_view text) { Write(Log_Level::Error, text); }

  // Lines below this level are dropped entirely (not kept, not printed).
  static void Set_Min_Level(Log_Level level);
  // Where lines are printed; by default stderr. An empty sink prints nothing.
  using Sink = std::function<void(const Log_Line&)>;
  static void Set_Sink(Sink sink);
  static void Print_To_Stderr(const Log_Line& line);

  // The recent history (bounded); Lines_Since returns lines with a sequence
  // number greater than `after`.
  static std::vector<Log_Line> Lines_Since(std::uint64_t after);
  static std::uint64_t Last_Sequence();
};

// What a log line or an error message may quote of bad input: a file, a
// script or a peer may put megabytes into one value. [Units: bytes]
inline constexpr std::size_t Max_Quoted_Bytes = 200;
// `text` whole when it is short, else its first `max_bytes` (cut at a
// character boundary) and "... (N bytes)".
std::string Quote_Bounded(std::string_view text, std::size_t max_bytes = Max_Quoted_Bytes);

// What a log line says of a text it must not show (a saved game holds the
// player's account ids): "(N bytes, hash XXXXXXXX)", enough to tell two
// texts apart or find the same one again, and nothing of its content.
std::string Describe_Withheld(std::string_view text);

// Collects every line written while it lives; for tests.
class Log_Capture {
 public:
  Log_Capture();
  ~Log_Capture();
  Log_Capture(const Log_Capture&) = delete;
  Log_Capture& operator=(const Log_Capture&) = delete;

  std::vector<Log_Line> Lines() const;
  bool Contains(std::string_view fragment) const;
  std::size_t Count(std::string_view fragment) const;

 private:
  std::uint64_t Start_;
};

}  // namespace wh
