/*
 * Appends log lines to a file, flushing each one, and moves the file aside under a numbered name
 * when the next line would exceed the size limit. One mutex covers the size check, the rotation
 * and the write.
 */
#include "engine/Log_File.h"

#include <filesystem>
#include <system_error>

namespace wh {

namespace fs = std::filesystem;

std::shared_ptr<Log_File> Log_File::Open(const std::string& path, const Log_File_Options& options) {
  std::error_code ec;
  if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
  std::shared_ptr<Log_File> file(new Log_File(path, options));
  if (!file->Out_) return nullptr;
  return file;
}

Log_File::Log_File(std::string path, const Log_File_Options& options)
    : Path_(std::move(path)), Options_(options), Out_(Path_, std::ios::app | std::ios::binary) {
  std::error_code ec;
  // Text left from an earlier run counts towards the limit, as the file is opened for appending.
  const auto size = fs::file_size(Path_, ec);
  Size_ = ec ? 0 : static_cast<std::size_t>(size);
}

void Log_File::Write(const Log_Line& line) {
  const char* level = Log_Level_Name(line.Level);
  // "error: disk" and its newline come to 5 + 2 + 4 + 1 = 12 bytes.
  const std::size_t bytes = std::char_traits<char>::length(level) + 2 + line.Text.size() + 1;
  std::lock_guard lock(Mutex_);
  // A line longer than the limit still goes into an empty file.
  if (Size_ > 0 && Size_ + bytes > Options_.Max_Bytes) Rotate();
  if (!Out_) return;
  Out_ << level << ": " << line.Text << '\n';
  Out_.flush();
  Size_ += bytes;
}

void Log_File::Rotate() {
  Out_.close();
  std::error_code ec;
  const auto name = [this](int n) { return Path_ + "." + std::to_string(n); };
  if (Options_.Kept_Files <= 0) {
    fs::remove(Path_, ec);
  } else {
    fs::remove(name(Options_.Kept_Files), ec);
    // Runs downwards so no copy is overwritten: keeping 3, .2 becomes .3, then .1 becomes .2.
    for (int n = Options_.Kept_Files - 1; n >= 1; --n)
      if (fs::exists(name(n), ec)) fs::rename(name(n), name(n + 1), ec);
    fs::rename(Path_, name(1), ec);
  }
  Out_.open(Path_, std::ios::trunc | std::ios::binary);
  Size_ = 0;
}

}  // namespace wh
