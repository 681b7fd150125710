/*
 * Runs the coins, gems and seeds that the player's cat collects by touching them. Coins and gems
 * share Money_Pickup: a touch sends the amount to the scene's interface, hides the pickup and
 * starts a timed return with a new amount. Seeds go straight to the farm's store and do not come
 * back by themselves. In both, a Taken_ flag keeps a hidden pickup from being collected again.
 */
#include "adventure/Pickups.h"

#include "adventure/Minimap.h"
#include "core/Tags.h"
#include "camp/family/Manager_Farm.h"
#include "core/Hub_Links.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/maps/Map_Data.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape_Renderer.h"
#include "player/FloatingText.h"

namespace wh {

namespace {

constexpr int Need_More_Gold = 29, Need_More_Gems = 30;
constexpr int Coins_Style = 6, Gems_Style = 7;

// Switches off the colliders and shapes but leaves the object active, so the same object can be
// shown again later.
void Show_Parts(Scene_Object& o, bool shown) {
  for (Collider* c : o.Get_Components_In_Children<Collider>(true)) c->Set_Enabled(shown);
  for (Shape_Renderer* r : o.Get_Components_In_Children<Shape_Renderer>(true)) r->Set_Enabled(shown);
}

}  // namespace

const Money_Pickup_Kind Trigger_Add_Coins::Coins{5, 15, Coins_Style, "Receive_Picked_Coins", Need_More_Gold};
const Money_Pickup_Kind Trigger_Add_Gems::Gems{1, 3, Gems_Style, "Receive_Picked_Gems", Need_More_Gems};

// The upper bound of Range_Int is exclusive, hence the + 1: coins call it with 5 and 16 and get 5
// to 15.
void Money_Pickup::Draw_Amount() { Amount = Get_Engine().Rng().Range_Int(Kind_.Min_Amount, Kind_.Max_Amount + 1); }

void Money_Pickup::Start() {
  // Overwrites a Respawn_Wait set before Start; a different wait must be set afterwards.
  Respawn_Wait = Respawn_Wait_Default;
  Draw_Amount();
}

void Money_Pickup::Show(bool shown) {
  Taken_ = !shown;
  Show_Parts(Object(), shown);
}

void Money_Pickup::On_Trigger_Enter(Scene_Object& other) {
  if (Taken_ || other.Tag() != Local_Player_Tag) return;
  const Vec3 at = Object().Position() + Vec3{0, Text_Rise, 0};
  FloatingText::Show(Get_Engine(), Kind_.Text_Style, at, "+" + std::to_string(Amount));
  // Only an interface that took the amount advances the achievement: a scene
  // with no receiver must not count money that never reached the wallet.
  bool added = false;
  // Send_Message returns how many receivers took the message. With none, the pickup still
  // disappears and respawns, but the achievement does not advance.
  if (Scene_Object* gui = Get_Engine().Find_With_Tag(GUI_Tag))
    added = gui->Send_Message(Kind_.Receiver, Amount, Message_Need::Optional) > 0;
  if (!added) Log::Error("Pickup: the scene's interface has no " + std::string(Kind_.Receiver) + "; nothing added");
  Show(false);
  Start_Routine(Respawn_After(Respawn_Wait));
  if (added && Amount >= 1)
    if (Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine()))
      if (auto* achievements = hub->Find_Link<Achievement_Progress>())
        achievements->Increase_Achievement_Progress(Kind_.Achievement, Amount);
}

Routine Money_Pickup::Respawn_After(float wait_s) {
  co_await Wait_Seconds(wait_s);
  // The new amount is drawn on return, so Amount holds the old value while the pickup is away.
  Show(true);
  Draw_Amount();
}

void Trigger_Add_Seeds::Start() { Start_Routine(Hide_When_Seeds_Full()); }

void Trigger_Add_Seeds::Hide() {
  Taken_ = true;
  Show_Parts(Object(), false);
  if (auto* marker = Object().Get_Component<Minimap_Marker>()) marker->Shown = false;
}

// Checks once, at the end of the frame in which the seed starts. A store that fills up later is
// handled on touch, where Add_Seeds refuses.
Routine Trigger_Add_Seeds::Hide_When_Seeds_Full() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  const Manager_Farm* farm = hub ? hub->Manager_Farm.Get() : nullptr;
  if (farm && farm->Seeds >= Manager_Farm::Seed_Store_Size) {
    if (auto* marker = Object().Get_Component<Minimap_Marker>()) marker->Shown = false;
    Object().Set_Active(false);
  }
}

void Trigger_Add_Seeds::On_Trigger_Enter(Scene_Object& other) {
  if (Taken_ || other.Tag() != Local_Player_Tag) return;
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Manager_Farm* farm = hub ? hub->Manager_Farm.Get() : nullptr;
  // A full store leaves the seed where it lies, for a later visit.
  if (!farm || !farm->Add_Seeds()) return;
  FloatingText::Show(Get_Engine(), Text_Style, Object().Position() + Vec3{0, Money_Pickup::Text_Rise, 0}, "+1");
  Hide();
}

// Entries with another value get no component. Seeds alone are also marked on the minimap.
void Add_Pickups(Engine& engine, const Map_Data& map) {
  for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Pickup)) {
    Scene_Object* o = engine.Find(e->Name);
    if (!o) continue;
    if (e->Value == "coins") o->Add_Component<Trigger_Add_Coins>();
    if (e->Value == "gems") o->Add_Component<Trigger_Add_Gems>();
    if (e->Value == "seeds") {
      o->Add_Component<Trigger_Add_Seeds>();
      o->Add_Component<Minimap_Marker>().Colour = {0.45f, 0.9f, 0.35f, 1};
    }
  }
}

}  // namespace wh
