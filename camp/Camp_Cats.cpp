/*
 * Reaches family members' cats through the camp's spawner and hands input switches and rising
 * texts to the cat kit, looking both up afresh on every call and quietly doing nothing when what a
 * call needs is missing.
 */
#include "camp/Camp_Cats.h"

#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "camp/family/Family_Cat_Kit.h"
#include "engine/Engine.h"

namespace wh {

Scene_Object* Camp_Cat_Of(Engine& engine, int member) {
  Camp_Offline_Spawner_Family* spawner = Find_Camp_Family_Spawner(engine);
  return spawner ? spawner->Member_Object(member) : nullptr;
}

void Set_Camp_Cat_Input(Engine& engine, int member, bool on) {
  Family_Cat_Kit* kit = engine.Service<Family_Cat_Kit>();
  if (Scene_Object* cat = Camp_Cat_Of(engine, member); cat && kit) kit->Set_Player_Input(*cat, on);
}

void Show_Camp_Floating_Text(Engine& engine, int style, Vec3 position, const std::string& text) {
  if (Family_Cat_Kit* kit = engine.Service<Family_Cat_Kit>()) kit->Show_Floating_Text(engine, style, position, text);
}

}  // namespace wh
