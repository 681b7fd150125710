// One game per data directory: the game holds an exclusive lock on a file in
// its data directory for as long as it runs. Two games writing one store
// would each overwrite the other's saved game in turn; the second is refused
// before it reads or writes anything. The lock is the system's (flock on an
// open file), so it ends with the process however the process ends, and a
// lock file left behind by a game that died blocks nobody.
#pragma once

#include <string>

namespace wh::kv {

class Data_Dir_Lock {
 public:
  enum class Result {
    Held,          // this process holds the lock
    Taken,         // another running process holds it
    Unavailable,   // no lock file can be made here (an unwritable folder)
  };

  // The name of the lock file inside the data directory.
  static constexpr const char* File_Name = "whiskerholt.lock";

  Data_Dir_Lock() = default;
  ~Data_Dir_Lock();
  Data_Dir_Lock(Data_Dir_Lock&& other) noexcept;
  Data_Dir_Lock& operator=(Data_Dir_Lock&& other) noexcept;
  Data_Dir_Lock(const Data_Dir_Lock&) = delete;
  Data_Dir_Lock& operator=(const Data_Dir_Lock&) = delete;

  // Tries once, without waiting. Creates the directory when it is missing.
  // On Taken, `holder` is the process id the holder wrote into the file (0
  // when unknown); on Unavailable, `why` says what failed.
  Result Take(const std::string& dir, long* holder = nullptr, std::string* why = nullptr);
  bool Is_Held() const { return Fd_ >= 0; }
  void Release();

 private:
  int Fd_ = -1;
};

}  // namespace wh::kv
