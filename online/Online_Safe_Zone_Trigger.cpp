/*
 * Entering a zone arms a countdown, staying in it runs the countdown down and asks for the heal,
 * and leaving gives the attack back. Healing_Countdown and Healing_Pending carry the state between
 * these calls and belong to the zone, which works because only the local player's cat gets past
 * the tag test. Invulnerability and healing go out as room calls on the cat's view, while the
 * button and the indicator are set on this game only.
 */
#include "online/Online_Safe_Zone_Trigger.h"

#include <string>

#include "core/Manager_DB.h"
#include "core/Math_Func.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/animation/Animator.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Interface.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "camp/Wearer_Look.h"
#include "player/Cat_Steering.h"
#include "player/Controlled_Cat.h"

namespace wh {

// The half goes to the even number, so 2.5 seconds left reads 2 and 3.5 reads 4.
std::string Online_Safe_Zone_Trigger::Countdown_Text(Engine& engine, float seconds) {
  return Text(engine, Table::Texts_Interface, 119) + std::to_string(static_cast<int>(Math_Func::Rounding(seconds, 0)));
}

bool Online_Safe_Zone_Trigger::Holds(Engine& engine, Vec3 point, bool battle_only, float slack) {
  for (Online_Safe_Zone_Trigger* zone : engine.Find_Components<Online_Safe_Zone_Trigger>()) {
    if (battle_only && !zone->Battle_Server) continue;
    const float reach = zone->Radius + slack;
    // Squared lengths are compared, which needs no root. With a radius of 5 and a slack of 1, a
    // point exactly 6 m away still counts as inside (36 against 36).
    if ((zone->Object().Position() - point).Length_Squared() <= reach * reach) return true;
  }
  return false;
}

// Null when the hub, its interface object or the component is absent; the callers test for it.
Online_Interface* Online_Safe_Zone_Trigger::Interface() const {
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  return gui ? gui->Get_Component<Online_Interface>() : nullptr;
}

void Online_Safe_Zone_Trigger::Show_Countdown(Online_Interface& gui) const {
  gui.Set_Label(gui.Index.Healing_Text, Countdown_Text(Get_Engine(), Healing_Countdown));
}

void Online_Safe_Zone_Trigger::On_Trigger_Enter(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  auto* cat = other.Get_Component<Player_Initialization_MP>();
  Room_Client* client = Get_Engine().Service<Room_Client>();
  // Each entry starts the full delay again, so time spent on an earlier, broken-off stay does not
  // count.
  Healing_Countdown = Healing_Delay_S;
  if (Battle_Server && cat && client)
    client->Call(cat->View, std::string(Player_Initialization_MP::Invulnerable_Call), Rpc_Target::All_Buffered, {1});
  // This is set for an unhurt cat too: On_Trigger_Stay runs the countdown only while health is
  // missing, so a cat hurt later in the same stay is still healed.
  Healing_Pending = true;
  Online_Interface* gui = Interface();
  if (gui && cat && cat->Current_HP < cat->HP_Cap) {
    gui->Healing_Indicator_Shown = true;
    Show_Countdown(*gui);
  }
  if (gui) gui->Attack_Button_Enabled = false;
  if (Battle_Server && cat) cat->Respawn_Point = Object_Ref(Object());
  if (Battle_Server)
    if (auto* controller = other.Get_Component<Player_Controller_MP>()) controller->Is_Attack_Allowed = false;
}

void Online_Safe_Zone_Trigger::On_Trigger_Stay(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  auto* cat = other.Get_Component<Player_Initialization_MP>();
  Online_Interface* gui = Interface();
  if (cat && Healing_Pending && cat->Current_HP < cat->HP_Cap) {
    if (Healing_Countdown > 0) {
      // The fixed step is taken off at each stay call, and only while the cat is hurt.
      Healing_Countdown -= static_cast<float>(Time().Fixed_Delta_Time);
      if (gui) Show_Countdown(*gui);
    } else if (gui) {
      // One heal per stay, to the steered member's own cap.
      Healing_Pending = false;
      Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
      const int controlled = hub ? Controlled_Character_Value(*hub) : -1;
      Room_Client* client = Get_Engine().Service<Room_Client>();
      // The cap is looked up for the member being steered, and only an index from 0 to 4 is passed
      // on; -1 stands for no hub.
      if (hub && controlled >= 0 && controlled <= 4 && client)
        client->Call(cat->View, std::string(Player_Initialization_MP::HP_Refresh_Safe_Zone_Call), Rpc_Target::All,
                     {wh::HP_Cap(*hub, controlled)});
      gui->Healing_Indicator_Shown = false;
    } else {
      Healing_Pending = false;
    }
  }
  // This is repeated for the whole stay, so an attack permission given back by other code does not
  // last inside the zone.
  if (Battle_Server)
    if (auto* controller = other.Get_Component<Player_Controller_MP>()) Cancel_Punch(*controller);
}

// Inside the battle server's zone a punch does nothing: the attack input
// starts none, and one swinging is let go of, so a pad's attack button held
// down does not punch again and again while the cat stands here.
void Online_Safe_Zone_Trigger::Cancel_Punch(Player_Controller_MP& controller) {
  // Only a cat already in its attack state has its input let go. The button, the axis and the
  // animator's trigger are all cleared, since one left set could start the next punch.
  Animator* animator = controller.animator.Get();
  if (animator && animator->Is_In_State(Cat_Steering::Attack_State)) {
    Input& input = Get_Engine().Get_Input();
    // (The round buttons follow the stick.)
    if (input.Device() != Input_Device::Touch) input.Touch_Stick().Enabled = false;
    input.Release(Cat_Steering::Attack_Button);
    input.Set_Axis(Cat_Steering::Attack_Axis, 0);
    animator->Reset_Trigger(Cat_Steering::Attack_Parameter);
  }
  controller.Is_Attack_Allowed = false;
}

// This takes back what the entry set. Healing_Pending may stay true, but it is read only during a
// stay, and the next entry arms it anew.
void Online_Safe_Zone_Trigger::On_Trigger_Exit(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  auto* cat = other.Get_Component<Player_Initialization_MP>();
  if (Battle_Server && cat)
    if (Room_Client* client = Get_Engine().Service<Room_Client>())
      client->Call(cat->View, std::string(Player_Initialization_MP::Invulnerable_Call), Rpc_Target::All_Buffered, {0});
  if (Online_Interface* gui = Interface()) {
    gui->Healing_Indicator_Shown = false;
    gui->Attack_Button_Enabled = true;
  }
  // Attacking is allowed outside the zones in both battle modes.
  if (auto* controller = other.Get_Component<Player_Controller_MP>()) controller->Is_Attack_Allowed = true;
}

}  // namespace wh
