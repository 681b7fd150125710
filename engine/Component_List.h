// The enabled components of one kind on one engine, kept by the components
// themselves as they are enabled and disabled, so that what the window reads
// every frame (lights, skies, particle effects, water) is walked without
// searching the scene and without allocating. A listed kind derives from
// List_Slot and calls Add and Remove from its On_Enable and On_Disable.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Debug_Assert.h"
#include "engine/Engine.h"

namespace wh {

class List_Slot {
 private:
  template <class T>
  friend class Component_List;
  std::size_t Slot_ = static_cast<std::size_t>(-1);
};

template <class T>
class Component_List {
 public:
  // In the order they were enabled, but for removals, which fill the gap
  // with the last one.
  const std::vector<T*>& Items() const { return Items_; }

  void Add(T& c) {
    List_Slot& s = c;
    if (s.Slot_ != No_Slot) return;
    s.Slot_ = Items_.size();
    Items_.push_back(&c);
  }
  void Remove(T& c) {
    List_Slot& s = c;
    const std::size_t slot = s.Slot_;
    if (slot == No_Slot) return;
    WH_ASSERT(slot < Items_.size() && Items_[slot] == &c, "a listed component holds the slot its list gave it");
    if (slot >= Items_.size() || Items_[slot] != &c) return;
    Items_[slot] = Items_.back();
    static_cast<List_Slot&>(*Items_[slot]).Slot_ = slot;
    Items_.pop_back();
    s.Slot_ = No_Slot;
  }

  static Component_List& Of(Engine& engine) { return engine.Own<Component_List>(); }

 private:
  static constexpr std::size_t No_Slot = static_cast<std::size_t>(-1);
  std::vector<T*> Items_;
};

}  // namespace wh
