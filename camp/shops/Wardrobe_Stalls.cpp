/*
 * Hangs a trigger on each wardrobe stall's station and, when one is entered, passes its slot to
 * the camp's shop. The shop is looked up only at that moment, so stalls and shop can be built in
 * either order.
 */
#include "camp/shops/Wardrobe_Stalls.h"

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/animation/Animator.h"

namespace wh {
namespace {

template <class T>
void Put(Engine& e, std::string_view station, Camp_Offline_GUI& gui) {
  if (Scene_Object* o = Find_Camp_Station(e, station)) o->Add_Component<T>().Camp_GUI = &gui;
}

}  // namespace

void Wardrobe_Stall_Trigger::Start() {
  if (Animator* animator = Stall_Animator.Get()) animator->Play(Idle_State);
}

void Wardrobe_Stall_Trigger::Entered(Camp_Offline_GUI&) {
  if (Camp_Offline_Shop* shop = Get_Engine().Find_Component<Camp_Offline_Shop>())
    shop->Open_Stall(Slot_);
  else
    Log::Warning("A wardrobe stall finds no wardrobe shop in the camp");
}

void Put_Wardrobe_Stall_Triggers(Engine& e, Camp_Offline_GUI& gui) {
  using Camp_Stations::Stalls;
  // Stations are numbered in the camp's order, not by Wardrobe_Slot: costumes and footwear come
  // before trails, so Stalls[5] is the Trail stall although that slot's value is 3.
  Put<Trigger_Camp_Offline_Headwear_Shop>(e, Stalls[0], gui);
  Put<Trigger_Camp_Offline_Glasses_Shop>(e, Stalls[1], gui);
  Put<Trigger_Camp_Offline_Collars_Shop>(e, Stalls[2], gui);
  Put<Trigger_Camp_Offline_Costumes_Shop>(e, Stalls[3], gui);
  Put<Trigger_Camp_Offline_Footwear_Shop>(e, Stalls[4], gui);
  Put<Trigger_Camp_Offline_Trails_Shop>(e, Stalls[5], gui);
  Put<Trigger_Camp_Offline_Backpack_Shop>(e, Stalls[6], gui);
}

}  // namespace wh
