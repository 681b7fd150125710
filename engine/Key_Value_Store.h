// The game's key-value store: typed values (int, float, text) under text keys,
// changed in memory and written out at explicit save points. Every backend
// shares the in-memory view kept here, so a value set is readable at once and
// only the keys changed since the last successful save point are written.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wh {

class Key_Value_Store {
 public:
  using Value = std::variant<int, float, std::string>;

  // What a save point has to write: whether everything was deleted first,
  // then the keys deleted since the last successful save point, then the
  // keys set since it with their current values. The pointers refer to the
  // store's own view and stay valid until the store changes again.
  struct Changes {
    bool Delete_All_First = false;
    std::vector<std::string> Erased;
    std::vector<std::pair<const std::string*, const Value*>> Written;
  };

  virtual ~Key_Value_Store() = default;
  Key_Value_Store(const Key_Value_Store&) = delete;
  Key_Value_Store& operator=(const Key_Value_Store&) = delete;

  bool Has(std::string_view key) const;
  // A key that is missing or holds another type reads as the default.
  int Get_Int(std::string_view key, int def = 0) const;
  float Get_Float(std::string_view key, float def = 0.0f) const;
  std::string Get_String(std::string_view key, std::string_view def = "") const;

  void Set_Int(std::string_view key, int value);
  void Set_Float(std::string_view key, float value);
  void Set_String(std::string_view key, std::string_view value);
  void Delete_Key(std::string_view key);
  void Delete_All();

  // A save point: writes every change since the last successful one. On
  // failure the changes stay pending, so a later Save writes them again.
  // The stored value whatever its type, or null; for tools that print the store.
  const Value* Find(std::string_view key) const;

  bool Save();
  bool Has_Unsaved_Changes() const {
    return Delete_All_First_ || !Erased_.empty() || !Dirty_.empty();
  }

 protected:
  Key_Value_Store() = default;
  // Writes the changes atomically: all of them or none.
  virtual bool Write_Changes(const Changes& changes) = 0;
  // For backends filling the view from what they stored; not a change.
  void Load_Value(std::string key, Value value);

 private:
  // A value and, while it waits for a save point, its place in Dirty_.
  struct Entry {
    Value Data;
    std::size_t Dirty_Slot = No_Slot;
  };
  static constexpr std::size_t No_Slot = static_cast<std::size_t>(-1);
  using Entries = std::map<std::string, Entry, std::less<>>;

  void Set(std::string_view key, Value value);
  void Mark_Dirty(Entries::iterator it);
  void Clear_Dirty(Entries::iterator it);

  // Kept apart from the values so that a save point allocates nothing when
  // the same keys are set again and again, as a saved game's are.
  Entries Values_;
  std::vector<Entries::iterator> Dirty_;
  std::vector<std::string> Erased_;
  bool Delete_All_First_ = false;
  Changes Scratch_;
};

}  // namespace wh
