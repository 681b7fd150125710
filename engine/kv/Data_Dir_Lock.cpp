#include "engine/kv/Data_Dir_Lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace wh::kv {
namespace {

// The holder's process id as it wrote it, or 0: the file is ours to read but
// its text is only a hint for the message.
long Read_Holder(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && end != text ? pid : 0;
}

void Write_Holder(int fd) {
  const std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) != 0) return;
  // Only a hint for a second game's message; a short write changes nothing.
  [[maybe_unused]] const ssize_t n = pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

Data_Dir_Lock::~Data_Dir_Lock() { Release(); }

Data_Dir_Lock::Data_Dir_Lock(Data_Dir_Lock&& other) noexcept : Fd_(std::exchange(other.Fd_, -1)) {}

Data_Dir_Lock& Data_Dir_Lock::operator=(Data_Dir_Lock&& other) noexcept {
  if (this != &other) {
    Release();
    Fd_ = std::exchange(other.Fd_, -1);
  }
  return *this;
}

void Data_Dir_Lock::Release() {
  if (Fd_ < 0) return;
  close(Fd_);  // closing the file ends the lock
  Fd_ = -1;
}

Data_Dir_Lock::Result Data_Dir_Lock::Take(const std::string& dir, long* holder, std::string* why) {
  Release();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string path = dir + "/" + File_Name;
  // O_CREAT leaves an existing file as it is: a refused game changes nothing.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder that cannot be written may still hold a lock file to read.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      if (holder) *holder = Read_Holder(fd);
      close(fd);
      return Result::Taken;
    }
    close(fd);
    if (why) *why = path + ": " + std::strerror(error);
    return Result::Unavailable;
  }
  Write_Holder(fd);
  Fd_ = fd;
  return Result::Held;
}

}  // namespace wh::kv
