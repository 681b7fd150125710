// The family's part of the saved game: the family's name and level, the
// partner, the kittens and which member the player steers. A load waits for
// the family's reset to end, holds every value to its range (one log line
// each), makes names and levels agree on who is there and counts the kittens
// again from their slots. After the achievements are read, those the family
// and its camp have earned are counted again; at the end of a load the
// family's stats are worked out.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Log.h"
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

// One member's fields, in the saved record's order, to copy either way.
template <class Kitten>
auto Fields(Kitten& k) {
  return std::tie(k.Name, k.Level, k.Exp, k.Portrait, k.Skin, k.Eyes, k.Costume, k.Footwear, k.Headwear, k.Glasses,
                  k.Collar, k.Trail, k.Backpack, k.Name_Color, k.XP_Locked);
}

template <class Family>
auto Partner_Fields(Family& f) {
  return std::tie(f.Partner_Name, f.Partner_Level, f.Partner_Exp, f.Partner_Portrait, f.Partner_Skin, f.Partner_Eyes,
                  f.Partner_Costume, f.Partner_Footwear, f.Partner_Headwear, f.Partner_Glasses, f.Partner_Collar,
                  f.Partner_Trail, f.Partner_Backpack, f.Partner_Name_Color, f.Partner_XP_Locked);
}

template <class Family>
auto Kitten_Fields(Family& f, std::size_t k) {
  return std::tie(f.Kitten_Names[k], f.Kitten_Level[k], f.Kitten_Exp[k], f.Kitten_Portraits[k], f.Kitten_Skins[k],
                  f.Kitten_Eyes[k], f.Kitten_Costumes[k], f.Kitten_Footwear[k], f.Kitten_Headwear[k],
                  f.Kitten_Glasses[k], f.Kitten_Collars[k], f.Kitten_Trails[k], f.Kitten_Backpacks[k],
                  f.Kitten_Name_Colors[k], f.Kitten_XP_Locked[k]);
}

// The lengths the looks index: a value outside its list wears nothing (0).
struct Look_Lengths {
  std::size_t Skins, Eyes, Costumes, Footwear, Headwear, Glasses, Collars, Trails, Backpacks, Name_Colors;
};

Look_Lengths Lengths_Of(const Manager_DB& hub) {
  const Saved_Inventory lists;
  if (const auto* i = hub.Manager_Inventory.Get())
    return {i->Owned_Skins.size(),    i->Owned_Eyes.size(),    i->Owned_Costume.size(), i->Owned_Footwear.size(),
            i->Owned_Headwear.size(), i->Owned_Glasses.size(), i->Owned_Collar.size(), i->Owned_Trail.size(),
            i->Owned_Backpack.size(), i->Owned_Name_Colors.size()};
  return {lists.Skins_Owned.size(),    lists.Eyes_Owned.size(),    lists.Costumes_Owned.size(),
          lists.Footwear_Owned.size(), lists.Headwear_Owned.size(), lists.Glasses_Owned.size(),
          lists.Collars_Owned.size(),  lists.Trails_Owned.size(),   lists.Backpacks_Owned.size(),
          lists.Name_Colors_Owned.size()};
}

void Correct(int& value, int corrected, const std::string& who, const char* what) {
  if (value == corrected) return;
  Log::Warning("Saved game: " + who + "'s " + what + " " + std::to_string(value) + " is out of range; " +
               std::to_string(corrected) + " is used");
  value = corrected;
}

void Correct_Index(int& value, std::size_t length, const std::string& who, const char* what) {
  Correct(value, value < 0 || static_cast<std::size_t>(value) >= length ? 0 : value, who, what);
}

// A member's values held to their ranges, one log line for each value corrected.
void Correct_Member(Saved_Kitten& m, const Look_Lengths& lengths, int level_cap, const std::string& who) {
  Correct(m.Level, std::min(m.Level, level_cap), who, "level");
  Correct(m.Exp, std::max(m.Exp, 0), who, "experience");
  Correct_Index(m.Skin, lengths.Skins, who, "skin");
  Correct_Index(m.Eyes, lengths.Eyes, who, "eyes");
  Correct_Index(m.Costume, lengths.Costumes, who, "costume");
  Correct_Index(m.Footwear, lengths.Footwear, who, "footwear");
  Correct_Index(m.Headwear, lengths.Headwear, who, "headwear");
  Correct_Index(m.Glasses, lengths.Glasses, who, "glasses");
  Correct_Index(m.Collar, lengths.Collars, who, "collar");
  Correct_Index(m.Trail, lengths.Trails, who, "trail");
  Correct_Index(m.Backpack, lengths.Backpacks, who, "backpack");
  Correct_Index(m.Name_Color, lengths.Name_Colors, who, "name colour");
  Correct(m.XP_Locked, m.XP_Locked == 0 ? 0 : 1, who, "experience lock");
}

// "No partner" is "NONAME" whatever the save wrote for it ("" or the name
// itself), and the partner's level agrees with its name: a partner without a
// name is no partner, a named one has at least level 1.
void Agree_Partner(Saved_Kitten& p) {
  if (p.Name.empty()) p.Name = std::string(No_Name);
  if (p.Name == No_Name) {
    // The format's default level for a missing key is 1: nothing to tell.
    p.Level = 0;
    p.Exp = 0;
  } else if (p.Level < 1) {
    Correct(p.Level, 1, "the partner", "level");
  }
}

// A slot is empty when its name is (or is the no-name text) and then has
// level 0; a named kitten has at least level 1.
void Agree_Kitten(Saved_Kitten& k, const std::string& who) {
  if (k.Name == No_Name) k.Name.clear();
  if (k.Name.empty()) {
    k.Level = 0;
    k.Exp = 0;
  } else if (k.Level < 1) {
    Correct(k.Level, 1, who, "level");
  }
}

class Family_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Family_Table; }
  int Order() const override { return 30; }
  // The family's reset runs over several frames after the game starts and
  // after a deletion; the loaded values come after its last step.
  bool Ready(const Manager_DB& hub) const override {
    const auto* f = hub.Manager_Cats_Family.Get();
    return !f || !f->Is_Resetting();
  }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Family s;
    if (const auto* f = hub.Manager_Cats_Family.Get()) {
      s.Family_Name = f->Family_Name;
      s.Family_Level = f->Family_Level;
      s.Kitten_Count = f->Kitten_Count;
      s.Controlled_Character = f->Controlled_Character;
      Fields(s.Partner) = Partner_Fields(*f);
      for (std::size_t k = 0; k < s.Kittens.size(); ++k) Fields(s.Kittens[k]) = Kitten_Fields(*f, k);
    }
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Family s;
    Read_Table(table, s);
    auto* f = hub.Manager_Cats_Family.Get();
    if (!f) return;
    const Look_Lengths lengths = Lengths_Of(hub);
    const auto* character = hub.Manager_Character.Get();
    const int level_cap = character ? character->Level_Cap : Manager_Character::Default_Level_Cap;

    if (s.Family_Name.empty()) s.Family_Name = std::string(No_Name);
    Correct(s.Family_Level, std::clamp(s.Family_Level, 1, Manager_Cats_Family::Max_Family_Level), "the family", "level");
    Agree_Partner(s.Partner);
    Correct_Member(s.Partner, lengths, level_cap, "the partner");
    for (std::size_t k = 0; k < s.Kittens.size(); ++k) {
      const std::string who = "kitten " + std::to_string(k);
      Agree_Kitten(s.Kittens[k], who);
      Correct_Member(s.Kittens[k], lengths, level_cap, who);
    }
    // The count follows the occupied slots, so a save that disagrees can
    // neither block nor overfill adoption.
    int occupied = 0;
    for (const Saved_Kitten& k : s.Kittens) occupied += k.Name.empty() ? 0 : 1;
    Correct(s.Kitten_Count, occupied, "the family", "kitten count");

    f->Family_Name = s.Family_Name;
    f->Family_Level = s.Family_Level;
    f->Kitten_Count = s.Kitten_Count;
    Partner_Fields(*f) = Fields(s.Partner);
    for (std::size_t k = 0; k < s.Kittens.size(); ++k) Kitten_Fields(*f, k) = Fields(s.Kittens[k]);
    // A steered member who is not in the family: the own cat is steered.
    f->Controlled_Character = s.Controlled_Character;
    if (!f->Member_Exists(f->Controlled_Character)) {
      Log::Warning("Saved game: the steered family member " + std::to_string(f->Controlled_Character) +
                   " is not in the family; the own cat is steered");
      f->Controlled_Character = Manager_Cats_Family::Own_Cat;
    }
    f->Calculate_All_Variables();
  }

  void Reset(Manager_DB& hub) override {
    if (auto* f = hub.Manager_Cats_Family.Get()) f->Delete_Family_Data();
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
    if (family && family->Has_Family()) Recount(*achievements, Family_Achievement);
    if (family && family->Has_Partner()) Recount(*achievements, Partner_Achievement);
    if (family && family->Kitten_Count > 0) Recount(*achievements, Kittens_Achievement);
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Family_Part() { return std::make_unique<Family_Saved_Part>(); }
std::unique_ptr<Saved_Part> Family_Stats_After_Load() {
  return Load_Step(131, 0, [](Manager_DB& hub) {
    if (auto* f = hub.Manager_Cats_Family.Get()) f->Calculate_All_Variables();
  });
}

}  // namespace wh::save
