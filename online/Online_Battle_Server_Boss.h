// The boss of the online battle server, fought by every player of the room.
// Every client runs its own copy; a player's hit reaches all copies as the
// remote call "Damage_RPC" on the boss's networked object, so they all lose
// health together; when it falls, each client's target panel closes and its
// cat lets go of its target. The boss's name and level on the target panel
// are fixed per map.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/Call_Record.h"
#include "core/Hit_Roll.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"

namespace wh {

class Online_Battle_Server_Boss : public Component {
 public:
  static constexpr std::string_view Boss_Tag = "Boss";
  static constexpr std::string_view Damage_Call = "Damage_RPC";
  static constexpr int Start_HP = 3000;
  static constexpr int Max_Hit_Damage = 255;

  // What the target panel shows of the boss of each map, in the order of the
  // map index (Suburb .. Flooded town).
  struct Title {
    std::string_view Name;
    std::string_view Level;
  };
  static constexpr std::array<Title, 7> Map_Titles{{{"Junkyard Hound", "20"},
                                                    {"Barn Bull", "25"},
                                                    {"Sewer Rat King", "30"},
                                                    {"Frost Yeti", "35"},
                                                    {"Giant Crab", "40"},
                                                    {"Ancient Bear", "45"},
                                                    {"Marsh Crocodile", "50"}}};
  // The title of the boss of a battle-server scene; the first map's for any
  // other name.
  static Title Title_For_Scene(std::string_view scene) {
    for (std::size_t map = 0; map < Map_Titles.size(); ++map)
      if (Online_Scene(static_cast<int>(map), Online_Mode::Battle) == scene) return Map_Titles[map];
    return Map_Titles[0];
  }

  int Boss_HP = Start_HP;
  int Boss_Max_HP = Start_HP;
  // The boss's networked object, set by whoever places the boss in the room.
  View_Id View = No_View;

  void Start() override {
    Boss_HP = Start_HP;
    Boss_Max_HP = Start_HP;
    if (View == No_View) return;
    if (Manager_Multiplayer* online = Multiplayer()) {
      online->Register_View(View, [this](const Remote_Call& call) { Receive_Call(call); });
      Registered_ = true;
    }
  }
  void On_Destroy() override {
    if (!Registered_) return;
    if (Manager_Multiplayer* online = Multiplayer()) online->Unregister_View(View);
    Registered_ = false;
  }

  // A player's hit (damage 0..255, hit kind), applied on every client.
  void Damage_RPC(int damage, int kind) {
    Calls.Add("Damage_RPC " + std::to_string(damage) + " " + std::to_string(kind));
    const bool was_alive = Boss_HP > 0;
    Boss_HP = std::max(0, Boss_HP - damage);
    if (was_alive && Boss_HP == 0) Let_Go_Of_Boss();
  }
  // A remote call on the boss: only a well-formed hit is applied.
  void Receive_Call(const Remote_Call& call) {
    const auto is_int = [](const Room_Value& v) { return v.Get_Type() == Room_Value::Type::Int; };
    if (call.Method != Damage_Call || call.Args.size() != 2 || !is_int(call.Args[0]) || !is_int(call.Args[1])) {
      Log::Warning("Boss: \"" + call.Method + "\" from player " + std::to_string(call.Sender) +
                   " dropped: not a hit of damage and kind");
      return;
    }
    const auto damage = call.Args[0].As_Int();
    const auto kind = call.Args[1].As_Int();
    if (damage < 0 || damage > Max_Hit_Damage || (kind != Hit_Normal && kind != Hit_Critical)) {
      Log::Warning("Boss: a hit from player " + std::to_string(call.Sender) + " dropped: damage or kind out of range");
      return;
    }
    // As on a cat: only a player's cat beside the boss, at its own pace and
    // strength, hits it.
    const Online_Hit_Check::Verdict hit =
        Hit_Check_.Check(Get_Engine(), call.Sender, Object().Position(), static_cast<int>(damage), Time().Time);
    if (hit.Refusal) {
      Log::Warning("Boss: a hit from player " + std::to_string(call.Sender) + " dropped: " + hit.Refusal);
      return;
    }
    Damage_RPC(hit.Damage, static_cast<int>(kind));
  }
  Call_Record Calls;

 private:
  // The fallen boss is nobody's target any more.
  void Let_Go_Of_Boss() {
    Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
    if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr)
      if (auto* battle = gui->Get_Component<Online_Battle_Server_GUI>(); battle && battle->Target_Panel.Shown)
        battle->Target_Panel.Hide();
    if (Scene_Object* cat = Get_Engine().Find_With_Tag(Local_Player_Tag))
      if (auto* controller = cat->Get_Component<Player_Controller_MP>()) controller->Target.Reset();
  }
  Manager_Multiplayer* Multiplayer() const {
    Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
    Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
    return scenes ? scenes->Object().Get_Component<Manager_Multiplayer>() : nullptr;
  }
  bool Registered_ = false;
  Online_Hit_Check Hit_Check_;
};

}  // namespace wh
