#include "camp/family/Manager_Cats_Family.h"

#include "core/Manager_Character.h"
#include "core/Math_Func.h"
#include "engine/Scene_Object.h"

namespace wh {
namespace {

// The partner's bite around its level: (L + 9) x 0.8 to (L + 9) x 1.2.
constexpr int Partner_Damage_Base = 9;
constexpr float Low_Share = 0.8f, High_Share = 1.2f;
constexpr int Health_Per_Level = 10, Health_Base = 90;

int Nearest(float v) { return static_cast<int>(Math_Func::Rounding(v, 0)); }

// A member's cap moves; a member at full health (or never computed) stays full.
void Set_Cap(int new_cap, int& hp, int& cap) {
  const bool full = hp == cap;
  cap = new_cap;
  if (full || hp == 0 || hp > new_cap) hp = new_cap;
}

}  // namespace

int Manager_Cats_Family::Exp_To_New_Level(int level, int current) { return level > 0 ? level * (30 * level + 50) : current; }

int Manager_Cats_Family::HP_Cap_For(int level, float health_factor) {
  return Nearest(health_factor * static_cast<float>(Health_Per_Level * level + Health_Base));
}

void Manager_Cats_Family::Calculate_All_Variables() {
  Calls.Add("Calculate_All_Variables");
  if (Partner_Level > 0) {
    Calculate_Exp_To_New_Level_Partner();
    Calculate_Damage_Partner();
    Calculate_Partner_HP_Cap();
  }
  for (int level : Kitten_Level)
    if (level > 0) {
      Calculate_Exp_To_New_Level_Kitten();
      Calculate_Damage_Kitten();
      Calculate_Kitten_HP_Cap();
      break;
    }
}

void Manager_Cats_Family::Calculate_Exp_To_New_Level_Partner() {
  Partner_Exp_To_New_Level = Exp_To_New_Level(Partner_Level, Partner_Exp_To_New_Level);
}

void Manager_Cats_Family::Calculate_Exp_To_New_Level_Kitten() {
  for (int k = 0; k < Kitten_Slots; ++k)
    Kitten_Exp_To_New_Level[static_cast<std::size_t>(k)] =
        Exp_To_New_Level(Kitten_Level[static_cast<std::size_t>(k)], Kitten_Exp_To_New_Level[static_cast<std::size_t>(k)]);
}

void Manager_Cats_Family::Calculate_Damage_Partner() {
  Calls.Add("Calculate_Damage_Partner");
  const Manager_Character* c = Get_Component<Manager_Character>();
  const float m = c ? c->Damage_Factor : 1.0f;
  const float base = static_cast<float>(Partner_Level + Partner_Damage_Base);
  Partner_Min_Damage = Nearest(m * base * Low_Share);
  Partner_Max_Damage = Nearest(m * base * High_Share);
}

void Manager_Cats_Family::Calculate_Partner_HP_Cap() {
  Calls.Add("Calculate_Partner_HP_Cap");
  const Manager_Character* c = Get_Component<Manager_Character>();
  Set_Cap(HP_Cap_For(Partner_Level, c ? c->Health_Factor : 1.0f), Partner_HP, Partner_HP_Cap);
}

void Manager_Cats_Family::Calculate_Kitten_HP_Cap() {
  Calls.Add("Calculate_Kitten_HP_Cap");
  const Manager_Character* c = Get_Component<Manager_Character>();
  for (std::size_t k = 0; k < Kitten_Slots; ++k)
    Set_Cap(HP_Cap_For(Kitten_Level[k], c ? c->Health_Factor : 1.0f), Kitten_HP[k], Kitten_HP_Cap[k]);
}

}  // namespace wh
