/*
 * Dresses a preview figure in the own cat's stored look, or strips it again. The Equip_Items
 * message chooses between the two and runs them as routines that pause a frame between steps,
 * except that a hidden dummy is stripped at once by Strip_Now. Dressing only reads the stored
 * look, whereas stripping also clears the stored items of the family. Both share the attachment
 * points and the record of worn objects, which lets stripping remove what dressing put on.
 */
#include "player/Player_Inventory_Dummy.h"

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/Wearer_Look.h"

namespace wh {
namespace {

constexpr std::string_view Dummy_Wearer = "the menu's dummy";

// The worn categories a dummy shows, in dressing order: no trail.
constexpr Look_Category Shown_Items[] = {Look_Category::Headwear, Look_Category::Glasses, Look_Category::Collar,
                                         Look_Category::Backpack};
// These are painted on the figure as textures and need no attachment point, so stripping resets
// them to index 0 instead of taking an object off.
constexpr Look_Category Layers[] = {Look_Category::Skin, Look_Category::Eyes, Look_Category::Costume,
                                    Look_Category::Footwear};
// Stripping clears these for the whole family; the trail too, though the
// dummy never wears one.
constexpr Look_Category Stripped_Items[] = {Look_Category::Headwear, Look_Category::Glasses, Look_Category::Collar,
                                            Look_Category::Backpack, Look_Category::Trail};

}  // namespace

void Player_Inventory_Dummy::Awake() {
  Register_Message("Equip_Items", [this](const Message_Arg& strip) { Equip_Items(Arg_Bool(strip)); });
}

void Player_Inventory_Dummy::Start() { Find_Hub(); }

// Logs an error on each call that still finds no hub; the result tells the caller whether Hub can
// be used.
bool Player_Inventory_Dummy::Find_Hub() {
  if (!Hub) Hub = Component_Ref<Manager_DB>(Manager_DB::Find_Hub(Get_Engine()));
  if (!Hub) Log::Error("Preview dummy: no hub found; it cannot be dressed");
  return static_cast<bool>(Hub);
}

void Player_Inventory_Dummy::Find_Points() {
  Keep_Points(Find_Cat_Points(Object(), Neck_Place::Neck_Point), Head_Point, Eyes_Point, Neck_Point, Back_Point);
}

Cat_Points Player_Inventory_Dummy::Points() const {
  return Points_Of(Object(), Head_Point, Eyes_Point, Neck_Point, Back_Point);
}

// True strips the dummy and false dresses it.
void Player_Inventory_Dummy::Equip_Items(bool need_To_Delete_Character) {
  if (!Object().Active_In_Hierarchy()) {
    // A hidden dummy cannot run routines; stripping it needs no frames to show.
    if (need_To_Delete_Character) Strip_Now();
    else Log::Warning("Preview dummy is hidden; show it before dressing it");
    return;
  }
  Start_Routine(Equip_Items_Routine(need_To_Delete_Character));
}

Routine Player_Inventory_Dummy::Equip_Items_Routine(bool need_To_Delete_Character) {
  if (need_To_Delete_Character) co_await Strip();
  else co_await Dress();
}

Routine Player_Inventory_Dummy::Dress() {
  if (!Find_Hub()) co_return;
  Find_Points();
  co_await Wait_End_Of_Frame();

  // The hub is fetched again after each wait, because it may be destroyed while the routine is
  // suspended and a pointer kept from before would dangle.
  Manager_DB* hub = Hub.Get();
  if (!hub) co_return;
  int gender = Own_Cat_Gender(*hub);
  // A gender other than 0 or 1 leaves the scale as it is.
  if (gender == 0) Object().Set_Local_Scale(Vec3::One() * Male_Scale);
  else if (gender == 1) Object().Set_Local_Scale(Vec3::One() * Female_Scale);
  co_await Wait_End_Of_Frame();

  Engine& engine = Get_Engine();
  for (Look_Category category : Shown_Items) {
    if ((hub = Hub.Get()) == nullptr) co_return;
    // A category without a stored index is skipped, but still takes its frame.
    if (int* index = Stored_Look_Index(*hub, Wearer::Own_Cat, category))
      Put_On_Item(engine, Points(), category, *index, Worn_.Of(category), Dummy_Wearer);
    co_await Wait_End_Of_Frame();
  }
  for (Look_Category category : Layers) {
    if ((hub = Hub.Get()) == nullptr) co_return;
    if (int* index = Stored_Look_Index(*hub, Wearer::Own_Cat, category))
      Apply_Look_Texture(Object(), category, *index, Dummy_Wearer);
    co_await Wait_End_Of_Frame();
  }
}

// Clears the stored item first, then removes the object this dummy wears. An empty point, as
// passed for the trail, skips the last step.
void Player_Inventory_Dummy::Strip_Category(Look_Category category, Object_Ref point) {
  if (Manager_DB* hub = Hub.Get()) Clear_Family_Item(*hub, category);
  Take_Off_Item(Get_Engine(), Worn_.Of(category));
  // Whatever else hangs on the point goes too, as the first child.
  if (Scene_Object* p = point.Get(); p && !p->Children().empty()) {
    // This leftover has no slot in Worn_, so a local reference is made to hand it to
    // Take_Off_Item.
    Object_Ref first(p->Children().front());
    Take_Off_Item(Get_Engine(), first);
  }
}

Routine Player_Inventory_Dummy::Strip() {
  // The result is ignored on purpose of order: without a hub the figure is still stripped, and
  // only the stored items stay.
  Find_Hub();
  // Points found by an earlier dressing are kept; without one, found now.
  if (!Head_Point && !Eyes_Point && !Neck_Point && !Back_Point) Find_Points();
  // Runs parallel to Stripped_Items, so both must keep the same order and length; the empty fifth
  // entry belongs to the trail.
  const Object_Ref points[] = {Head_Point, Eyes_Point, Neck_Point, Back_Point, {}};
  for (std::size_t i = 0; i < std::size(Stripped_Items); ++i) {
    Strip_Category(Stripped_Items[i], points[i]);
    co_await Wait_End_Of_Frame();
  }
  for (Look_Category category : Layers) {
    // Only the figure changes here; the stored indices of these layers are kept, so the next
    // dressing brings them back.
    Apply_Look_Texture(Object(), category, 0, Dummy_Wearer);
    co_await Wait_End_Of_Frame();
  }
  // Hiding comes last, since a hidden dummy cannot run routines and the remaining steps would be
  // lost.
  Object().Set_Active(false);
}

// Does the same work as Strip in one go, for a dummy that is already hidden. It looks the hub up
// without logging an error if there is none.
void Player_Inventory_Dummy::Strip_Now() {
  if (!Hub) Hub = Component_Ref<Manager_DB>(Manager_DB::Find_Hub(Get_Engine()));
  if (!Head_Point && !Eyes_Point && !Neck_Point && !Back_Point) Find_Points();
  const Object_Ref points[] = {Head_Point, Eyes_Point, Neck_Point, Back_Point, {}};
  for (std::size_t i = 0; i < std::size(Stripped_Items); ++i) Strip_Category(Stripped_Items[i], points[i]);
  for (Look_Category category : Layers) Apply_Look_Texture(Object(), category, 0, Dummy_Wearer);
}

}  // namespace wh
