// One game per data directory: a second process is refused while the first
// holds the lock, and a lock file left by a process that died blocks nobody.
#include "engine/kv/Data_Dir_Lock.h"

#include "support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace wh {
namespace {

using kv::Data_Dir_Lock;
using testing_support::Scratch_Dir;

// A child process that takes the lock, says so through the pipe and then
// waits to be killed.
pid_t Hold_In_Child(const std::string& dir) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    Data_Dir_Lock lock;
    const char held = lock.Take(dir) == Data_Dir_Lock::Result::Held ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = write(ready[1], &held, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char held = 0;
  const bool ok = read(ready[0], &held, 1) == 1 && held == 'y';
  close(ready[0]);
  if (!ok) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

TEST(Data_Dir_Lock, A_Second_Process_Is_Refused_And_Names_The_Holder) {
  Scratch_Dir dir;
  const pid_t child = Hold_In_Child(dir.Path());
  ASSERT_GT(child, 0);
  Data_Dir_Lock second;
  long holder = 0;
  EXPECT_EQ(second.Take(dir.Path(), &holder), Data_Dir_Lock::Result::Taken);
  EXPECT_FALSE(second.Is_Held());
  EXPECT_EQ(holder, long(child));
  // The holder dies without a word: the system ends its lock, the file stays.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File(Data_Dir_Lock::File_Name)));
  EXPECT_EQ(second.Take(dir.Path()), Data_Dir_Lock::Result::Held);
}

TEST(Data_Dir_Lock, Released_On_Destruction_And_Made_With_Its_Folder) {
  Scratch_Dir dir;
  const std::string nested = dir.File("a/b");
  {
    Data_Dir_Lock first;
    ASSERT_EQ(first.Take(nested), Data_Dir_Lock::Result::Held);
    const pid_t child = fork();
    if (child == 0) {
      Data_Dir_Lock other;
      _exit(other.Take(nested) == Data_Dir_Lock::Result::Taken ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second process took a held lock";
  }
  Data_Dir_Lock again;
  EXPECT_EQ(again.Take(nested), Data_Dir_Lock::Result::Held);
}

}  // namespace
}  // namespace wh
