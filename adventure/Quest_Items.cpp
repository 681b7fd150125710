/*
 * Places the collectable quest items and counts them for the running quest. Add_Quest_Items hides
 * the items and sorts them by kind into a spawner, which at the end of its first frame shows the
 * kind that the current quest asks for, if the scene is the right one. Touching an item reports it
 * to the quest manager, saves and removes the object.
 */
#include "adventure/Quest_Items.h"

#include <charconv>

#include "adventure/SP_Adventure_GUI.h"
#include "core/Tags.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/maps/Map_Data.h"
#include "player/FloatingText.h"

namespace wh {

namespace {

constexpr int Item_Text_Style = 0;
constexpr float Item_Text_Rise = 0.25f;  // [Units: world units]

Manager_DB* Hub_Of(const Engine& engine) { return Manager_DB::Find_Hub(engine); }

}  // namespace

// An item kind is also the index of its map: kind k belongs to offline map k or to the peaceful
// online scene of the same number. The range check comes first because k indexes the scene list.
bool Quest_Items_Spawner::Scene_Shows(const std::string& scene, int kind) {
  if (kind < 0 || kind >= Item_Kinds) return false;
  const auto k = static_cast<std::size_t>(kind);
  return scene == Offline_Map_Scenes[k] || scene == Online_Scene(kind, Online_Mode::Peaceful);
}

void Quest_Items_Spawner::Start() { Start_Routine(Activate_Quest_Items()); }

Routine Quest_Items_Spawner::Activate_Quest_Items() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Hub_Of(Get_Engine());
  const Manager_Quests* quests = hub ? hub->Manager_Quests.Get() : nullptr;
  const Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  if (!quests || !scenes) co_return;
  const int kind = quests->Quest_Num_Items;
  // Also rejects the negative number that stands for no collecting quest, which keeps the index
  // below valid.
  if (!Scene_Shows(scenes->Current_Scene_Name, kind)) co_return;
  for (Object_Ref& item : Quest_Items[static_cast<std::size_t>(kind)])
    if (Scene_Object* o = item.Get()) o->Set_Active(true);
}

void Trigger_Quest_Item::On_Trigger_Enter(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  Engine& engine = Get_Engine();
  FloatingText::Show(engine, Item_Text_Style, Object().Position() + Vec3{0, Item_Text_Rise, 0}, "+1");
  Manager_DB* hub = Hub_Of(engine);
  Manager_Quests* quests = hub ? hub->Manager_Quests.Get() : nullptr;
  // The interface that is set decides how the item counts: the adventure's uses Quest_Add_Item,
  // the peaceful server's Quest_Add_Item_MP.
  if (Adventure_GUI.Get()) {
    if (quests) quests->Quest_Add_Item(Item_Kind);
    if (hub) hub->Save_Data(true);
  } else if (Peaceful_Server_GUI.Get()) {
    if (quests) quests->Quest_Add_Item_MP(Item_Kind);
    if (hub) hub->Save_Data(true);
  } else {
    Log::Error("GUI not set. Can't count quest item");
  }
  // Reached in all three cases, so a touched item goes away even if it could not be counted.
  engine.Destroy(&Object());
}

void Add_Quest_Items(Engine& engine, const Map_Data& map, SP_Adventure_GUI& gui) {
  Scene_Object& holder = engine.Create_Object("Quest_Items_Spawner");
  auto& spawner = holder.Add_Component<Quest_Items_Spawner>();
  for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Quest_Item)) {
    Scene_Object* o = engine.Find(e->Name);
    // from_chars leaves the -1 in place when the value is not a number, so such an entry is
    // skipped below.
    int kind = -1;
    std::from_chars(e->Value.data(), e->Value.data() + e->Value.size(), kind);
    if (!o || kind < 0 || kind >= Quest_Items_Spawner::Item_Kinds) continue;  // the map reader checked the kind
    auto& item = o->Add_Component<Trigger_Quest_Item>();
    item.Item_Kind = kind;
    item.Adventure_GUI = &gui;
    // Hidden until the spawner picks its kind. The spawner sits on an object of its own, so it
    // still starts while the items are inactive.
    o->Set_Active(false);
    spawner.Quest_Items[static_cast<std::size_t>(kind)].push_back(Object_Ref(o));
  }
}

}  // namespace wh
