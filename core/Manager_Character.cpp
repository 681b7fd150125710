/*
 * Holds the cat's level, experience and factors, and works the combat and movement stats out from
 * them. The three experience entries add to EXP and, at the threshold, raise Level and start
 * Calculate_All_Variables, which refreshes the threshold before its first frame wait, so the next
 * check already compares against the new level. Changing a factor or the level alters no stat
 * until the matching Calculate method runs. Resets set only the inputs, so a recalculation has to
 * follow them. Saving and interface messages go through the hub and are skipped when there is
 * none.
 */
#include "core/Manager_Character.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Hub_Links.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/ui/Utf8.h"

namespace wh {
namespace {

// The ground speeds per unit of the move-speed factor. [Units: m/s]
constexpr float Walk_Speed_Per_Factor = 0.8f;
constexpr float Trot_Speed_Per_Factor = 0.8f;
constexpr float Run_Speed_Per_Factor = 3.6f;
constexpr float Base_Jump_Height = 5;  // [Units: m]
// Damage range around (level + 9): 0.8 of it at least, 1.2 at most.
constexpr float Min_Damage_Share = 0.8f;
constexpr float Max_Damage_Share = 1.2f;

// Adds in 64 bits, where two ints can't overflow, then clamps, so a huge gain stops at the int
// limit instead of wrapping to a negative EXP.
int Saturating_Add(int a, int b) {
  std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

int Manager_Character::Exp_For_Level(int level) {
  // Only called for levels 1 to the cap; in 64 bits so that no cap can overflow it.
  std::int64_t l = level;
  // Level 1 needs 1 * (30 + 50) = 80, level 2 needs 2 * (60 + 50) = 220 and level 50 needs 77500.
  std::int64_t need = l * (30 * l + 50);
  return need > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(need);
}

// Converting NaN or an out-of-range float to int is undefined behaviour, so those cases are
// answered before the cast. 2.5 gives 2 and 3.5 gives 4.
int Manager_Character::Round_Stat(float value) {
  // The default rounding mode takes exact halves to the even neighbour.
  float r = std::nearbyint(value);
  if (std::isnan(r)) return 0;
  if (r >= 2147483520.0f) return std::numeric_limits<int>::max();  // the largest float below 2^31
  if (r <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

bool Manager_Character::Is_Acceptable_Name(std::string_view name) {
  if (name.empty()) return false;
  for (const Utf8_Char& c : Utf8_Decode(name)) {
    if (!c.Valid) return false;
    // Rejects the C0 controls, DEL and the C1 controls; the test is on decoded code points, so
    // multi-byte letters pass.
    if (c.Code < 0x20 || c.Code == 0x7F || (c.Code >= 0x80 && c.Code <= 0x9F)) return false;
    if (c.Code == 0x2028 || c.Code == 0x2029) return false;  // line and paragraph separators
  }
  return true;
}

void Manager_Character::Start() {
  Object().Dont_Destroy_On_Load();
  Start_Routine(Init_Starting_Data());
}

void Manager_Character::Initialize_Starting_Data() { Start_Routine(Init_Starting_Data()); }

// The values and the factors are set in different frames, so in between the cat has new values
// with the old factors. Whatever is written to these fields before their step runs is overwritten.
Routine Manager_Character::Init_Starting_Data() {
  co_await Wait_End_Of_Frame();
  Set_New_Cat_Values();
  co_await Next_Frame();
  co_await Wait_End_Of_Frame();
  Set_New_Factors();
}

void Manager_Character::Reset_To_New_Game() {
  Set_New_Cat_Values();
  Set_New_Factors();
  // Zero makes the next Calculate_Character_HP_Cap fill the health to the new cap.
  HP = 0;
}

void Manager_Character::Set_New_Cat_Values() {
  Level_Cap = Default_Level_Cap;
  Character_Name = No_Name;
  Level = 0;
  VIP_Level = 0;
  EXP = 0;
  Skin = -1;
  Eyes = -1;
  Name_Color = 0;
  Gender = -1;
  Dodge_Chance = 0;
  Critical_Chance = 0;
}

void Manager_Character::Set_New_Factors() {
  Move_Speed_Factor = 1;
  Attack_Speed_Factor = 1;
  Jump_Bonus = 0;
  Health_Factor = 1;
  Damage_Factor = 1;
}

Manager_DB* Manager_Character::Hub() const {
  if (auto* hub = Get_Component<Manager_DB>()) return hub;
  return Manager_DB::Find_Hub(Get_Engine());
}

void Manager_Character::Calculate_Exp_To_New_Level() {
  // At level 0 or above the cap the previous threshold stays in place.
  if (Level > 0 && Level <= Level_Cap) EXP_To_Next_Level = Exp_For_Level(Level);
}

void Manager_Character::Calculate_Character_Damage() {
  // With a factor of 1, level 1 gives a base of 10 and so damage of 8 to 12.
  const float base = Damage_Factor * static_cast<float>(static_cast<std::int64_t>(Level) + 9);
  Min_Damage = Round_Stat(base * Min_Damage_Share);
  Max_Damage = Round_Stat(base * Max_Damage_Share);
}

void Manager_Character::Calculate_Character_HP_Cap() {
  const int old_cap = HP_Cap;
  // With a factor of 1, level 1 gives 100 and level 2 gives 110. A cat at 100 of 100 moves to 110,
  // while one at 30 stays at 30.
  HP_Cap = Round_Stat(Health_Factor * static_cast<float>(10 * static_cast<std::int64_t>(Level) + 90));
  if (HP == old_cap) HP = HP_Cap;          // full health stays full
  else if (HP == 0 || HP > HP_Cap) HP = HP_Cap;
}

void Manager_Character::Calculate_Character_Move_Speed() {
  Walk_Speed = Move_Speed_Factor * Walk_Speed_Per_Factor;
  Trot_Speed = Move_Speed_Factor * Trot_Speed_Per_Factor;
  Run_Speed = Move_Speed_Factor * Run_Speed_Per_Factor;
}

void Manager_Character::Calculate_Character_Attack_Speed() { Attack_Speed = Attack_Speed_Factor; }

void Manager_Character::Calculate_Character_Jump_Height() { Jump_Height = Jump_Bonus + Base_Jump_Height; }

void Manager_Character::Calculate_All_Variables() { Start_Routine(Recalculate_Stats()); }

Routine Manager_Character::Recalculate_Stats() {
  Calculate_Exp_To_New_Level();
  Calculate_Character_Damage();
  Calculate_Character_HP_Cap();
  co_await Next_Frame();
  Calculate_Character_Move_Speed();
  co_await Next_Frame();
  Calculate_Character_Attack_Speed();
  co_await Next_Frame();
  Calculate_Character_Jump_Height();
}

int Manager_Character::Family_Sharers() const {
  Manager_DB* hub = Hub();
  auto* family = hub ? hub->Find_Link<Family_Experience>() : nullptr;
  return family ? family->Growing_Members(Level_Cap) : 0;
}

void Manager_Character::Share_With_Family(int share) {
  Manager_DB* hub = Hub();
  if (auto* family = hub ? hub->Find_Link<Family_Experience>() : nullptr) family->Share_Experience(share);
}

// Splits the amount by integer division, so the remainder is dropped: 100 among three is 33 each.
// With nobody left to grow the count is forced to 1 to avoid dividing by zero.
void Manager_Character::EXP_Add(int amount) {
  int count = (Level < Level_Cap ? 1 : 0) + Family_Sharers();
  if (count == 0) count = 1;
  const int share = amount / count;
  Start_Routine(Exp_Gain_Routine(share));
  Share_With_Family(share);
}

Routine Manager_Character::Exp_Gain_Routine(int share) {
  co_await Wait_End_Of_Frame();
  if (Level < Level_Cap) {
    EXP = Saturating_Add(EXP, share);
    // Each pass climbs one level at most. At level 1 with 70 EXP, a share of 300 makes 370, which
    // leaves level 2 with 290; the next pass passes 220 and leaves level 3 with 70 of 420.
    if (EXP < EXP_To_Next_Level) {
      Save();
    } else {
      const int old_threshold = EXP_To_Next_Level;
      const int old_cap = HP_Cap;
      ++Level;
      EXP -= old_threshold;
      // Setting the health to the old cap makes the recalculation see full health and lift it to
      // the new cap, so this level-up also heals. It must come before Calculate_All_Variables.
      HP = old_cap;
      Calculate_All_Variables();
      // Adds nothing, but starts another pass that tests the leftover EXP against the new
      // threshold.
      EXP_Add(0);
      Show_Level_Up();
      if (Level == Grown_Up_Level)
        if (Manager_DB* hub = Hub())
          if (auto* achievements = hub->Find_Link<Achievement_Progress>())
            achievements->Increase_Achievement_Progress(Grown_Up_Achievement, 1);
    }
  }
  co_await Next_Frame();
  Send_Refresh();
}

void Manager_Character::EXP_Add_Shop(int amount) {
  if (Level < Level_Cap) {
    EXP = Saturating_Add(EXP, amount);
    if (EXP < EXP_To_Next_Level) {
      Save();
    } else {
      const int old_threshold = EXP_To_Next_Level;
      ++Level;
      EXP -= old_threshold;
      // Health isn't touched before this, so a wounded cat keeps its HP and only a full one
      // follows the cap.
      Calculate_All_Variables();
      // Runs the check again at once, one call deeper for each further level.
      EXP_Add_Shop(0);
      Show_Level_Up();
    }
    Send_Refresh();
    return;
  }
  int count = Family_Sharers();
  if (count == 0) count = 1;
  Share_With_Family(amount / count);
}

void Manager_Character::EXP_Add_BG(int amount) {
  while (Level < Level_Cap) {
    EXP = Saturating_Add(EXP, amount);
    // A level outside 1 to the cap has no threshold to cross: nothing to climb.
    if (EXP < EXP_To_Next_Level || EXP_To_Next_Level <= 0) {
      Save();
      return;
    }
    const int old_cap = HP_Cap;
    ++Level;
    // Must come before the recalculation, which replaces the threshold just crossed.
    EXP -= EXP_To_Next_Level;
    HP = old_cap;
    Calculate_All_Variables();
    // The amount is already in EXP; later rounds only test what is left over.
    amount = 0;
  }
}

void Manager_Character::Save() {
  if (Manager_DB* hub = Hub()) hub->Save_Data(false);
}

void Manager_Character::Show_Level_Up() {
  if (Scene_Object* cat = Get_Engine().Find_With_Tag(Local_Player_Tag))
    cat->Send_Message(Level_Up_Message, {}, Message_Need::Optional);
}

void Manager_Character::Send_Refresh() {
  Manager_DB* hub = Hub();
  if (!hub) return;
  if (Scene_Object* gui = hub->Scene_GUI.Get()) gui->Send_Message(Refresh_Message, {}, Message_Need::Optional);
}

}  // namespace wh
