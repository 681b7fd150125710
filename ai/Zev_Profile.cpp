/*
 * Fills an animal's behaviour model from a stat record, spread over frames by routines. Start
 * names the object, adds its body and starts the first routine, by default Apply_Area_Tier_Stats,
 * which waits for the Zev_AI, reads the tier and hands over to Set_Stats. Until the last step has
 * run, the model holds a mix of old and new values.
 */
#include "ai/Zev_Profile.h"

#include <string>

#include "ai/Zev_AI.h"
#include "ai/Zev_Body.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"

namespace wh {

void Zev_Profile::Start() {
  Behaviour_Model = Get_Component<Zev_AI>();
  Object().Set_Name(std::string(Zev_Kind_Object_Name(Kind_)));
  Add_Zev_Body(Object(), Kind_);
  Start_Routine(First_Routine());
}

Routine Zev_Profile::Apply_Area_Tier_Stats() {
  co_await Wait_End_Of_Frame();
  if (!Behaviour_Model) {
    Behaviour_Model = Get_Component<Zev_AI>();
    co_await Wait_End_Of_Frame();
    // The retry is a new routine and this one ends; that repeats for as long as no Zev_AI appears.
    Start_Routine(Apply_Area_Tier_Stats());
    co_return;
  }
  int tier = Read_Area_Tier();
  switch (tier) {
    case 3: Start_Routine(Set_Stats_Tier_3()); break;
    case 2: Start_Routine(Set_Stats_Tier_2()); break;
    case 1: Start_Routine(Set_Stats_Tier_1()); break;
    default:
      // The authored values stay, except for the rooster, which turns weak.
      if (Off_Tier_ == Off_Tier::Weak_Rooster) Start_Routine(Set_Stats(Zev_Weak_Rooster_Record()));
      break;
  }
}

int Zev_Profile::Read_Area_Tier() const {
  Zev_AI* model = Behaviour_Model.Get();
  Manager_DB* hub = model ? model->Hub.Get() : nullptr;
  Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  if (!scenes) {
    Log::Warning("Animal \"" + Object().Name() + "\" found no scene manager; it reads area tier 0");
    // Tier 0 takes the default branch: the authored values stay, or the rooster turns weak.
    return 0;
  }
  return scenes->Area_Tier;
}

Zev_Stat_Record Zev_Profile::Tier_Record(int tier) const {
  // Tiers 1 to 3 exist for every kind.
  return Zev_Stat_Record_For(Kind_, tier).value_or(Zev_Weak_Rooster_Record());
}

// Taken by value so that the record lives in the coroutine's own frame across the waits. There are
// 15 waits, each followed by one step; if the model is gone, its steps are skipped and the routine
// still runs on.
Routine Zev_Profile::Set_Stats(Zev_Stat_Record r) {
  co_await Wait_End_Of_Frame();
  // Each step reaches the behaviour model afresh: it may be gone by then.
  auto step = [this](auto write) {
    if (Zev_AI* m = Behaviour_Model.Get()) write(*m);
  };
  step([&](Zev_AI& m) { m.Level = r.Level; });
  co_await Wait_End_Of_Frame();
  // Uses the record's id, as the model's own Animal_ID is written only in a later step.
  step([&](Zev_AI& m) { m.Display_Name = Text(Get_Engine(), Table::Texts_Animals, r.Animal_ID); });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.HP_Cap = r.HP_Cap; });
  co_await Wait_End_Of_Frame();
  // Reads the cap written one step earlier, so these two must keep their order.
  step([&](Zev_AI& m) { m.HP = m.HP_Cap; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.Damage_Min = r.Damage_Min; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.Damage_Max = r.Damage_Max; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.EXP_Reward = r.EXP_Reward; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.Coins_Reward = r.Coins_Reward; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.Gems_Reward = r.Gems_Reward; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.Animal_ID = r.Animal_ID; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) { m.Wander_Radius = r.Wander_Radius; });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) {
    m.Drop_A_Chances = r.Drop_A_Chances;
    m.Drop_B_Chances = r.Drop_B_Chances;
    m.Drop_C_Chances = r.Drop_C_Chances;
  });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) {
    m.Speed_Slow = r.Speed_Slow;
    m.Speed_Walk = r.Speed_Walk;
    m.Speed_Run = r.Speed_Run;
  });
  co_await Wait_End_Of_Frame();
  step([&](Zev_AI& m) {
    m.Is_Neutral = r.Is_Neutral;
    m.Is_Timid = r.Is_Timid;
  });
  co_await Wait_End_Of_Frame();
  // Comes last, so that the radius, speeds and temper are in place before the wander starts.
  step([](Zev_AI& m) { m.NPC_Set_Wander(); });
}

}  // namespace wh
