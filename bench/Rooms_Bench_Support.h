// Helpers of the room server's load, soak and web endpoint programs: running
// this same program again as a child process (a server, or a batch of
// clients), reading a child's lines, its CPU time and memory from /proc, the
// heap a server reports of itself, and the programs' --name value arguments.
#pragma once

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace wh::rooms_bench {

inline std::int64_t Now_Us() {
  // steady_clock is CLOCK_MONOTONIC on Linux: one clock for every process on
  // the machine, so a timestamp written by one process is read by another.
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline void Sleep_Us(std::int64_t us) {
  if (us > 0) usleep(static_cast<useconds_t>(us));
}

// A child process running this program with other arguments; its standard
// output comes back through a pipe, line by line.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(); }

  bool Start(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = {"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int r = posix_spawn(&Pid_, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (r != 0) {
      close(out[0]);
      Pid_ = -1;
      return false;
    }
    Out_ = out[0];
    return true;
  }

  // The next line the child printed, waiting up to timeout_ms; false when
  // none came (or the child closed its output).
  bool Read_Line(std::string& line, int timeout_ms = 60000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (true) {
      if (auto nl = Buffer_.find('\n'); nl != std::string::npos) {
        line = Buffer_.substr(0, nl);
        Buffer_.erase(0, nl + 1);
        return true;
      }
      if (Out_ < 0) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd p{Out_, POLLIN, 0};
      const int ready = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
      if (ready <= 0) {
        if (left.count() <= 0) return false;
        continue;
      }
      char chunk[65536];
      const ssize_t n = read(Out_, chunk, sizeof chunk);
      if (n <= 0) {
        close(Out_);
        Out_ = -1;
        continue;
      }
      Buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  // Reads lines until one starts with `prefix`; its rest, or empty.
  std::string Read_Until(const std::string& prefix, int timeout_ms = 60000) {
    std::string line;
    while (Read_Line(line, timeout_ms))
      if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
  }

  // The rest of the latest line starting with `prefix`: what the child
  // printed before it is skipped, and when it printed none yet the next one
  // is awaited (empty when none came).
  std::string Latest(const std::string& prefix, int timeout_ms = 5000) {
    std::string line, latest;
    while (Read_Line(line, 0))
      if (line.rfind(prefix, 0) == 0) latest = line.substr(prefix.size());
    return latest.empty() ? Read_Until(prefix, timeout_ms) : latest;
  }

  void Stop() {
    if (Pid_ > 0) {
      kill(Pid_, SIGTERM);
      waitpid(Pid_, nullptr, 0);
      Pid_ = -1;
    }
    if (Out_ >= 0) close(Out_);
    Out_ = -1;
  }
  // Waits for the child to end by itself; its exit status.
  int Wait() {
    int status = 0;
    if (Pid_ > 0) waitpid(Pid_, &status, 0);
    Pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t Pid() const { return Pid_; }

 private:
  pid_t Pid_ = -1;
  int Out_ = -1;
  std::string Buffer_;
};

// User plus system CPU time of a process, all its threads. [seconds]
inline double Cpu_Seconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto close_paren = text.rfind(')');
  if (close_paren == std::string::npos) return 0;
  std::istringstream in(text.substr(close_paren + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory of a process. [KiB]
inline long Rss_Kb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The heap in use by this process, as malloc counts it. [bytes]
inline long Heap_In_Use() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>(m.uordblks + m.hblkhd);
}

// The value after `name` on the command line, or `fallback`.
inline std::string Arg(int argc, char** argv, const std::string& name, const std::string& fallback = {}) {
  for (int i = 1; i + 1 < argc; ++i)
    if (name == argv[i]) return argv[i + 1];
  return fallback;
}

}  // namespace wh::rooms_bench
