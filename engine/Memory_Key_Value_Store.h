// A key-value store that keeps its save points in memory: for tests, and for
// runs that must leave nothing on disk. Stores that share one Disk act out
// closing the game and opening it again.
#pragma once

#include "engine/Key_Value_Store.h"

#include <memory>

namespace wh {

class Memory_Key_Value_Store : public Key_Value_Store {
 public:
  struct Disk {
    std::map<std::string, Value, std::less<>> Saved;
    // While set, save points fail as a full disk would.
    bool Fail_Writes = false;
  };

  Memory_Key_Value_Store();
  // Starts with what the disk holds.
  explicit Memory_Key_Value_Store(std::shared_ptr<Disk> disk);

  const std::shared_ptr<Disk>& Get_Disk() const { return Disk_; }

 protected:
  bool Write_Changes(const Changes& changes) override;

 private:
  std::shared_ptr<Disk> Disk_;
};

}  // namespace wh
