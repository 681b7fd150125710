// The game's log file, bounded: when the file would grow past its size it is
// renamed to NAME.1 (NAME.1 to NAME.2, and so on; the oldest is dropped) and
// a new one begins, so a game left running for weeks keeps the last few
// megabytes of its log and never fills the disk.
#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Log.h"

namespace wh {

struct Log_File_Options {
  // The most one file holds before the next begins. [Units: bytes] [Limit: > 0]
  std::size_t Max_Bytes = 2 * 1024 * 1024;
  // Earlier files kept beside the current one (NAME.1 .. NAME.N). [Limit: >= 0]
  int Kept_Files = 3;
};

class Log_File {
 public:
  // Appends to the file at `path`, making its folder; null when it cannot
  // be opened for writing.
  static std::shared_ptr<Log_File> Open(const std::string& path, const Log_File_Options& options = {});

  const std::string& Path() const { return Path_; }
  // One line, "level: text", flushed at once: the last lines before a crash
  // are the ones wanted.
  void Write(const Log_Line& line);

 private:
  Log_File(std::string path, const Log_File_Options& options);
  void Rotate();

  std::mutex Mutex_;  // the room server's threads log too
  std::string Path_;
  Log_File_Options Options_;
  std::ofstream Out_;
  std::size_t Size_ = 0;
};

}  // namespace wh
