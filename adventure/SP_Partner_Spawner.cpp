/*
 * Offers a partner to a player who has none and, once the family has one, puts that partner where
 * the spawner stands. The start routine places a candidate and hangs a trigger on it; when the
 * local player's cat walks in, the trigger draws a name and a frame later writes the offer and
 * swaps the main panel for the partner panel. Spawner and trigger find each other through the
 * interface component they share. Partner_Spawn reads level and skin from the family, so the
 * family must hold the partner before the call.
 */
#include "adventure/SP_Partner_Spawner.h"

#include "adventure/SP_Adventure_GUI.h"
#include "adventure/SP_Spawner.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "player/Cat_Dresser.h"
#include "player/Cat_Look.h"
#include "player/Wearer_Look.h"

namespace wh {
namespace {

constexpr int Hello_Text = 107, Ask_Text = 108;  // of the interface texts
constexpr int Male = 0, Female = 1;

// The names offered to a female player are male ones, and the other way round.
Table Names_For(int gender) { return gender == Female ? Table::Texts_Names_Male : Table::Texts_Names_Female; }

// Gives the filled rows of the table, the upper bound of the name draw; a table without a layout
// entry counts 0.
int Name_Count(Table table) {
  for (const Table_Layout& t : Table_Layouts)
    if (t.Id == table) return t.Rows_Filled;
  return 0;
}

Manager_DB* Hub_Of(const SP_Adventure_GUI* gui) { return gui ? gui->Hub.Get() : nullptr; }

}  // namespace

// Any gender but 1 yields the female dummy, so the spawn routine rules out values other than 0 and
// 1 before it calls this.
std::string SP_Partner_Spawner::Candidate_Model(int gender) {
  return gender == Female ? "Prefabs/Cat/Partner/Partner_Male_Dummy" : "Prefabs/Cat/Partner/Partner_Female_Dummy";
}

void SP_Partner_Spawner::Start() { Start_Routine(Spawn_Partner_Dummy_Routine()); }

Routine SP_Partner_Spawner::Spawn_Partner_Dummy_Routine() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Hub_Of(Adventure_GUI.Get());
  // The interface may not have its hub yet, so the engine is searched as a second way to it.
  if (!hub) hub = Manager_DB::Find_Hub(Get_Engine());
  const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  // A candidate appears only while member 0, the own cat, is steered and the partner level is
  // still 0.
  if (!hub || !family || family->Controlled_Character != 0 || family->Partner_Level != 0) co_return;
  const int gender = Own_Cat_Gender(*hub);
  if (gender != Male && gender != Female) co_return;
  Engine& engine = Get_Engine();
  Scene_Object* dummy = engine.Get_Resources().Instantiate(engine, Candidate_Model(gender), Object().Position(),
                                                           Object().Rotation());
  if (!dummy) co_return;
  dummy->Set_Name(Candidate_Name_In_Scene);
  // Lifting the centre by the radius rests the sphere on the candidate's origin: with 0.8 it
  // reaches from 0 to 1.6 above it.
  dummy->Add_Component<Sphere_Collider>(Offer_Radius, Vec3{0, Offer_Radius, 0}).Set_Is_Trigger(true);
  dummy->Add_Component<SP_Partner_Dummy_Trigger>().Adventure_GUI = Adventure_GUI;
  Candidate_Object = Object_Ref(dummy);
  // The upper bound is exclusive: 15 gives skins 0 to 14.
  Candidate_Skin = engine.Rng().Range_Int(0, Skin_Count);
  Apply_Look_Texture(*dummy, Look_Category::Skin, Candidate_Skin, "the partner candidate");
}

void SP_Partner_Spawner::Partner_Spawn() {
  SP_Adventure_GUI* gui = Adventure_GUI.Get();
  Manager_DB* hub = Hub_Of(gui);
  const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  if (!family || family->Partner_Level <= 0) return;
  const int gender = Own_Cat_Gender(*hub);
  if (gender != Male && gender != Female) return;
  SP_Spawner* spawner = gui->Family_Spawner.Get();
  // The spawner also keeps the new cat as its Partner_Object, so later lookups of the partner find
  // it.
  Scene_Object* partner = spawner ? spawner->Spawn_Companion_Partner(Object().Position(), Object().Rotation()) : nullptr;
  if (!partner) return;
  Apply_Look_Texture(*partner, Look_Category::Skin, family->Partner_Skin, "the partner");
  Set_Companion_Leader(*partner, spawner->Main_Cat_Object.Get());
}

void SP_Partner_Dummy_Trigger::Start() {
  Name_Index = -1;
  if (!Adventure_GUI)
    if (Scene_Object* gui = Find_With_Tag(GUI_Tag)) Adventure_GUI = gui->Get_Component<SP_Adventure_GUI>();
}

SP_Partner_Spawner* SP_Partner_Dummy_Trigger::Spawner() const {
  SP_Adventure_GUI* gui = Adventure_GUI.Get();
  return gui ? gui->Partner_Spawner.Get() : nullptr;
}

void SP_Partner_Dummy_Trigger::On_Trigger_Enter(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  Manager_DB* hub = Hub_Of(Adventure_GUI.Get());
  if (!hub) return;
  // The index stays after the first touch, so walking out and in again offers the same name.
  if (Name_Index == -1) Name_Index = Get_Engine().Rng().Range_Int(0, Name_Count(Names_For(Own_Cat_Gender(*hub))));
  Start_Routine(Offer_Partner_Routine());
}

Routine SP_Partner_Dummy_Trigger::Offer_Partner_Routine() {
  co_await Wait_End_Of_Frame();
  SP_Adventure_GUI* gui = Adventure_GUI.Get();
  Manager_DB* hub = Hub_Of(gui);
  if (!hub) co_return;
  // The hub is looked up again after the wait, and the name is read from its index at each offer.
  const std::string name = Text(Get_Engine(), Names_For(Own_Cat_Gender(*hub)), Name_Index);
  if (SP_Adventure_GUI::Partner_Offer_Text < static_cast<int>(gui->Panel_Texts.size()))
    if (UI_Text* t = gui->Panel_Texts[SP_Adventure_GUI::Partner_Offer_Text].Get())
      t->Text = Text(Get_Engine(), Table::Texts_Interface, Hello_Text) + name + Text(Get_Engine(), Table::Texts_Interface, Ask_Text);
  // The name is left with the spawner because the trigger itself keeps only the index.
  if (SP_Partner_Spawner* spawner = Spawner()) spawner->Candidate_Name = name;
  gui->Show(SP_Adventure_GUI::Main_Panel, false);
  gui->Show(SP_Adventure_GUI::Partner_Panel, true);
}

void Trigger_SP_Adventure_Return_To_Camp::On_Trigger_Enter(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  if (SP_Adventure_GUI* gui = Adventure_GUI.Get()) gui->Button_Back();
}

}  // namespace wh
