/*
 * Write numbers each accepted line, keeps it in a bounded history and passes it to the current
 * sink. One mutex guards the history, the counter, the level and the sink. Log_Capture stores no
 * lines: it remembers the last number at its construction and filters the shared history by it.
 */
#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace wh {
namespace {

constexpr std::size_t Kept_Lines = 4096;  // history for the driver and tests

struct Log_State {
  std::mutex Mutex;  // the room server's worker threads log too
  std::deque<Log_Line> History;
  std::uint64_t Sequence = 0;
  Log_Level Min_Level = Log_Level::Debug;
  Log::Sink Sink = &Log::Print_To_Stderr;
};

// A function-local static is built on first use, so logging also works from the initializers of
// other globals.
Log_State& State() {
  static Log_State state;
  return state;
}

}  // namespace

const char* Log_Level_Name(Log_Level level) {
  switch (level) {
    case Log_Level::Debug: return "debug";
    case Log_Level::Info: return "info";
    case Log_Level::Warning: return "warning";
    case Log_Level::Error: return "error";
  }
  return "?";
}

// The limit covers the quoted part only, not the suffix. For "abcé" (5 bytes) and a limit of 4,
// byte 4 is the second half of é, so the cut moves back to 3 and gives "abc... (5 bytes)".
std::string Quote_Bounded(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  std::size_t cut = max_bytes;
  // Not inside a UTF-8 sequence: back to the byte that starts a character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Describe_Withheld(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a: the same on every machine
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char hash[9];
  std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(h >> 32));
  return "(" + std::to_string(text.size()) + " bytes, hash " + hash + ")";
}

void Log::Write(Log_Level level, std::string_view text) {
  Log_State& s = State();
  Log_Line line;
  Sink sink;
  {
    std::lock_guard lock(s.Mutex);
    // Returns before the counter moves, so dropped lines leave no gaps in the numbering.
    if (level < s.Min_Level) return;
    line.Sequence = ++s.Sequence;
    line.Level = level;
    line.Text.assign(text);
    s.History.push_back(line);
    if (s.History.size() > Kept_Lines) s.History.pop_front();
    // Copied under the lock but called after it, since a sink that called back into Log would
    // otherwise deadlock. Threads may therefore run the sink at the same time, and lines may reach
    // it out of sequence.
    sink = s.Sink;
  }
  if (sink) sink(line);
}

void Log::Set_Min_Level(Log_Level level) {
  std::lock_guard lock(State().Mutex);
  State().Min_Level = level;
}

void Log::Set_Sink(Sink sink) {
  std::lock_guard lock(State().Mutex);
  State().Sink = std::move(sink);
}

void Log::Print_To_Stderr(const Log_Line& line) {
  std::fprintf(stderr, "[%s] %s\n", Log_Level_Name(line.Level), line.Text.c_str());
}

// Lines already pushed out of the history are missing from the result, however small `after` is.
std::vector<Log_Line> Log::Lines_Since(std::uint64_t after) {
  std::lock_guard lock(State().Mutex);
  std::vector<Log_Line> out;
  for (const Log_Line& l : State().History)
    if (l.Sequence > after) out.push_back(l);
  return out;
}

std::uint64_t Log::Last_Sequence() {
  std::lock_guard lock(State().Mutex);
  return State().Sequence;
}

Log_Capture::Log_Capture() : Start_(Log::Last_Sequence()) {}
Log_Capture::~Log_Capture() = default;

std::vector<Log_Line> Log_Capture::Lines() const { return Log::Lines_Since(Start_); }

bool Log_Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
std::size_t Log_Capture::Count(std::string_view fragment) const {
  std::size_t n = 0;
  for (const Log_Line& l : Lines())
    if (l.Text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace wh
