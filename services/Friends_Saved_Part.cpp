// The friends' part of the saved game: twenty slots of a friend's id and
// name ("0" and "NONE" when free). Loading fills the friend lists from the
// slots and frees the slots again; the list is rebuilt by the friends
// manager. Its turn in a load lasts two frames.
#include <memory>

#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"
#include "engine/Log.h"
#include "services/Manager_Friends.h"

namespace wh::save {
namespace {

constexpr std::string_view Free_Id = "0";
constexpr std::string_view Free_Name = "NONE";

class Friends_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Friends_Table; }
  int Order() const override { return 80; }
  int Load_Frames() const override { return 2; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Friends s;
    const auto* f = hub.Manager_Friends.Get();
    for (std::size_t i = 0; i < s.Ids.size(); ++i) {
      s.Ids[i] = f && i < f->Slot_Ids.size() && !f->Slot_Ids[i].empty() ? f->Slot_Ids[i] : std::string(Free_Id);
      s.Names[i] =
          f && i < f->Slot_Names.size() && !f->Slot_Names[i].empty() ? f->Slot_Names[i] : std::string(Free_Name);
    }
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Friends s;
    Read_Table(table, s);
    auto* f = hub.Manager_Friends.Get();
    if (!f) return;
    // The lists are made anew from this saved game, so that loading twice
    // does not list every friend twice.
    f->Friend_Ids.clear();
    f->Friend_Names.clear();
    // A friend is an id and the name saved beside it: the two lists stay
    // paired, whatever a slot lacks.
    for (std::size_t i = 0; i < s.Ids.size() && i < f->Slot_Ids.size(); ++i) {
      const bool has_id = s.Ids[i] && !s.Ids[i]->empty() && *s.Ids[i] != Free_Id;
      const bool has_name = s.Names[i] && *s.Names[i] != Free_Name;
      if (has_id) {
        f->Friend_Ids.push_back(*s.Ids[i]);
        f->Friend_Names.push_back(has_name ? *s.Names[i] : std::string(Free_Name));
      } else if (has_name) {
        Log::Warning("Saved game: friend slot " + std::to_string(i) + " has a name but no id; it stays free");
      }
      f->Slot_Ids[i] = Free_Id;
      f->Slot_Names[i] = Free_Name;
    }
    f->Update_Friend_List();
  }

  void Reset(Manager_DB& hub) override {
    if (auto* f = hub.Manager_Friends.Get()) {
      f->Friend_Ids.clear();
      f->Friend_Names.clear();
      f->Update_Friend_List();
    }
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Friends_Part() { return std::make_unique<Friends_Saved_Part>(); }

}  // namespace wh::save
