// The family's part of the saved game: the family's name, the partner, the
// kittens and which member the player steers. The values of the saved game
// that the family manager does not hold itself (looks, experience, the
// kitten count) are kept and written back unchanged by the next save. After
// the achievements are read, those the family and its camp have earned are
// counted again; at the end of a load the family's stats are worked out.
#include <memory>

#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"
#include "services/Manager_Achievements.h"

namespace wh::save {
namespace {

// The achievements the load counts again from the loaded state.
constexpr int Builder_Achievement = 28;
constexpr int Grown_Up_Achievement = 31;
constexpr int Family_Achievement = 32;
constexpr int Partner_Achievement = 33;
constexpr int Kittens_Achievement = 34;
constexpr int Grown_Up_Above_Level = 29;

// One step of progress, then its progress set to exactly 1.
void Recount(Manager_Achievements& achievements, int achievement) {
  achievements.Increase_Achievement_Progress(achievement, 1);
  achievements.Progress[static_cast<std::size_t>(achievement)] = 1;
}

class Family_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Family_Table; }
  int Order() const override { return 30; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Family s = Kept_;
    if (const auto* f = hub.Manager_Cats_Family.Get()) {
      s.Family_Name = f->Family_Name;
      s.Partner.Name = f->Partner_Name;
      s.Partner.Level = f->Partner_Level;
      s.Partner.XP_Locked = f->Partner_XP_Locked;
      s.Controlled_Character = f->Controlled_Character;
      for (std::size_t i = 0; i < s.Kittens.size() && i < f->Kitten_Names.size(); ++i) {
        s.Kittens[i].Name = f->Kitten_Names[i];
        s.Kittens[i].Level = f->Kitten_Level[i];
        s.Kittens[i].XP_Locked = f->Kitten_XP_Locked[i];
      }
    }
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Family s;
    Read_Table(table, s);
    if (auto* f = hub.Manager_Cats_Family.Get()) {
      f->Family_Name = s.Family_Name;
      f->Partner_Name = s.Partner.Name;
      f->Partner_Level = s.Partner.Level;
      f->Partner_XP_Locked = s.Partner.XP_Locked;
      f->Controlled_Character = s.Controlled_Character;
      for (std::size_t i = 0; i < s.Kittens.size() && i < f->Kitten_Names.size(); ++i) {
        f->Kitten_Names[i] = s.Kittens[i].Name;
        f->Kitten_Level[i] = s.Kittens[i].Level;
        f->Kitten_XP_Locked[i] = s.Kittens[i].XP_Locked;
      }
    }
    Kept_ = std::move(s);
    if (auto* f = hub.Manager_Cats_Family.Get()) f->Calculate_All_Variables();
  }

  void Reset(Manager_DB& hub) override {
    Kept_ = Saved_Family{};
    if (auto* f = hub.Manager_Cats_Family.Get()) f->Reset_Family_Data_Routine();
  }

  void Recount_Achievements(Manager_DB& hub) override {
    auto* achievements = hub.Manager_Achievements.Get();
    if (!achievements) return;
    const auto* house = hub.Manager_Cats_House.Get();
    const auto* character = hub.Manager_Character.Get();
    const auto* family = hub.Manager_Cats_Family.Get();
    if (house && !house->House_Parts.empty() && house->House_Parts.back() == 1)
      Recount(*achievements, Builder_Achievement);
    if (character && character->Level > Grown_Up_Above_Level) Recount(*achievements, Grown_Up_Achievement);
    if (family && family->Family_Name != No_Name) Recount(*achievements, Family_Achievement);
    if (family && family->Partner_Name != No_Name) Recount(*achievements, Partner_Achievement);
    if (Kept_.Kitten_Count > 0) Recount(*achievements, Kittens_Achievement);
  }

 private:
  Saved_Family Kept_;
};

}  // namespace

std::unique_ptr<Saved_Part> Family_Part() { return std::make_unique<Family_Saved_Part>(); }
std::unique_ptr<Saved_Part> Family_Stats_After_Load() {
  return Load_Step(131, 0, [](Manager_DB& hub) {
    if (auto* f = hub.Manager_Cats_Family.Get()) f->Calculate_All_Variables();
  });
}

}  // namespace wh::save
