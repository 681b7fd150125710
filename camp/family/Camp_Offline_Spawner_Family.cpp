/*
 * Places the player's cat, the partner and the kittens in the camp and decides which of them the
 * player steers. Start looks up the cat kit and runs a routine that builds the own cat over
 * several frames; that routine then starts a second one for the partner and the kittens, which
 * runs beside it. Both read the steered member from Controlled_, and the local player tag marks
 * the cat that has the controls. The family window's changes arrive later as adoptions, departures
 * and control switches, which work on the same object references. The functions at the end let
 * other code find the spawner, the steered cat and the kit.
 */
#include "camp/family/Camp_Offline_Spawner_Family.h"

#include <string_view>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {
namespace {

using Kind = Family_Cat_Kit::Cat_Kind;
// These ids serve both as the steered member and as the member passed to the kit. Kittens follow
// on from First_Kitten, so a slot is the id minus First_Kitten.
constexpr int Own_Cat = Manager_Cats_Family::Own_Cat, Partner = Manager_Cats_Family::Partner,
              First_Kitten = Manager_Cats_Family::First_Kitten;
constexpr int Kitten_Slots = Manager_Cats_Family::Kitten_Slots;
constexpr int Passive_Skill_Count = 7;
// The names the cats carry in the scene, by kind.
constexpr std::string_view Own_Cat_Name = "Player_Cat", Partner_Name = "Partner_Cat", Kitten_Name = "Kitten_Cat";
// What the camp interface answers to once the steered cat stands.
constexpr std::string_view Cats_Placed_Message = "Cats_Placed";

}  // namespace

// Gender 1 picks the female cat and any other value the male one, so the fallback of 0 used when
// there is no character manager gives a male. Partner_Template reads the same player gender the
// other way round: 1 gives a male partner.
std::string Camp_Offline_Spawner_Family::Own_Cat_Template(int gender) {
  return gender == 1 ? "Prefabs/Cat/Player_Female_Offline" : "Prefabs/Cat/Player_Male_Offline";
}

std::string Camp_Offline_Spawner_Family::Partner_Template(int gender) {
  return gender == 1 ? "Prefabs/Cat/Partner/Partner_Male" : "Prefabs/Cat/Partner/Partner_Female";
}

std::string Camp_Offline_Spawner_Family::Kitten_Template(int kitten_level) {
  return "Prefabs/Cat/Kitten/Kitten_Grown_" + std::to_string(Manager_Cats_Family::Growth_Stage(kitten_level));
}

std::string Camp_Offline_Spawner_Family::Adopted_Kitten_Template() { return Kitten_Template(1); }

// Looked up on each use instead of being kept, and it may be null, so callers check it again after
// every wait.
Manager_DB* Camp_Offline_Spawner_Family::Hub() { return Manager_DB::Find_Hub(Get_Engine()); }

Manager_Cats_Family* Camp_Offline_Spawner_Family::Family() {
  Manager_DB* hub = Hub();
  return hub ? hub->Manager_Cats_Family.Get() : nullptr;
}

void Camp_Offline_Spawner_Family::Start() {
  // Done before the kit is checked, so the slots exist, empty, even when no cat can be made.
  Kitten_Objects.assign(Kitten_Slots, Object_Ref());
  Kit_ = Find_Family_Cat_Kit(Get_Engine());
  // The spawn routines and the dressing helpers use Kit_ without a check; they rely on being
  // started only once it has been found.
  if (!Kit_) {
    Log::Error("The camp has no way to make cats; nobody is placed in the camp");
    return;
  }
  Kit_->Prepare_Camera(Get_Engine());
  Start_Routine(Spawn_Main_Character_Routine());
}

// A steered member who is not in the family: the own cat is steered, and the
// tour or the reward panel still starts.
int Camp_Offline_Spawner_Family::Checked_Controlled_Character() {
  Manager_Cats_Family* family = Family();
  return family ? family->Checked_Controlled_Character() : Own_Cat;
}

// Eighteen frames, each step but the last ending with a wait.
Routine Camp_Offline_Spawner_Family::Spawn_Main_Character_Routine() {
  // A count and not a flag, because the family routine overlaps this one and each takes back only
  // its own share when it ends.
  ++Spawning_;
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Hub();
  const Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  const int gender = character ? character->Gender : 0;
  // Read once for the whole spawn. Both routines compare against this copy, so a choice made in
  // the window meanwhile does not change who is handed control halfway through.
  Controlled_ = Checked_Controlled_Character();
  Main_Cat_Object = Object_Ref(Kit_->Create_Cat(Get_Engine(), Kind::Own, Own_Cat_Template(gender),
                                                Object().Position(), Object().Rotation()));
  if (Scene_Object* cat = Main_Cat_Object.Get()) cat->Set_Name(std::string(Own_Cat_Name));
  co_await Wait_End_Of_Frame();
  // With another member steered, the own cat skips its member set-up, and the first visit waits
  // for Take_Control in the family routine.
  if (Controlled_ == Own_Cat) {
    if (Scene_Object* cat = Main_Cat_Object.Get()) Kit_->Init_Member(*cat, Own_Cat);
    Start_First_Visit();
  }
  co_await Wait_End_Of_Frame();
  if (Scene_Object* cat = Main_Cat_Object.Get()) Kit_->Add_Wardrobe(*cat);
  co_await Wait_End_Of_Frame();
  // The skills live on the persistent hub, so a later visit finds them there.
  for (int i = 0; i < Passive_Skill_Count; ++i) {
    if (Manager_DB* h = Hub()) Kit_->Add_Next_Passive_Skill(h->Object());
    co_await Wait_End_Of_Frame();
  }
  // The own cat is tagged and followed whoever is steered; another member's
  // hand-over releases it again.
  if (Scene_Object* cat = Main_Cat_Object.Get()) {
    cat->Set_Tag(std::string(Local_Player_Tag));
    cat->Set_Layer(Player_Layer);
    Kit_->Follow_With_Camera(Get_Engine(), *cat);
  }
  co_await Wait_End_Of_Frame();
  // Must come after the own cat is tagged and followed: a hand-over in the family routine releases
  // the own cat, and tagging it afterwards would give it the player's tag back.
  Start_Routine(Spawn_Family_Routine());
  if (Scene_Object* cat = Main_Cat_Object.Get()) Dress_Textures(*cat, Own_Cat);
  co_await Wait_End_Of_Frame();
  for (int model = 0; model < Family_Cat_Kit::Worn_Model_Count; ++model) {
    if (Scene_Object* cat = Main_Cat_Object.Get()) Put_On(*cat, Own_Cat, model);
    if (model + 1 < Family_Cat_Kit::Worn_Model_Count) co_await Wait_End_Of_Frame();
  }
  --Spawning_;
}

Routine Camp_Offline_Spawner_Family::Spawn_Family_Routine() {
  ++Spawning_;
  Manager_DB* hub = Hub();
  Manager_Cats_Family* family = Family();
  const Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  const int gender = character ? character->Gender : 0;
  if (family && family->Partner_Level > 0) {
    Partner_Object = Object_Ref(Kit_->Create_Cat(Get_Engine(), Kind::Partner, Partner_Template(gender),
                                                 Object().Position(), Object().Rotation()));
    if (Scene_Object* cat = Partner_Object.Get()) cat->Set_Name(std::string(Partner_Name));
    co_await Wait_End_Of_Frame();
    // The reference is resolved again after each wait, since the partner can be sent away from the
    // family window between two frames.
    if (Scene_Object* cat = Partner_Object.Get()) {
      Kit_->Add_Wardrobe(*cat);
      Kit_->Set_Free_Wandering(*cat);
    }
    co_await Wait_End_Of_Frame();
    if (Controlled_ == Partner) {
      // The own cat was tagged by the main routine whoever is steered, so it lets go before the
      // partner takes over; otherwise two cats would hold the controls.
      if (Scene_Object* own = Main_Cat_Object.Get()) Kit_->Release_Control(*own);
      co_await Take_Control(Partner_Object, Partner);
    }
    if (Scene_Object* cat = Partner_Object.Get()) Dress_Textures(*cat, Partner);
    co_await Wait_End_Of_Frame();
    for (int model = 0; model < Family_Cat_Kit::Worn_Model_Count; ++model) {
      if (Scene_Object* cat = Partner_Object.Get()) Put_On(*cat, Partner, model);
      co_await Wait_End_Of_Frame();
    }
  } else {
    co_await Wait_End_Of_Frame();
  }

  for (int slot = 0; slot < Kitten_Slots; ++slot) {
    // Fetched again for each slot because frames pass while a kitten is built. A level below 1
    // means an empty slot, which is skipped without spending a frame.
    family = Family();
    const auto k = static_cast<std::size_t>(slot);
    if (!family || family->Kitten_Level[k] < 1) continue;
    const int member = First_Kitten + slot;
    Kitten_Objects[k] = Object_Ref(Kit_->Create_Cat(Get_Engine(), Kind::Kitten, Kitten_Template(family->Kitten_Level[k]),
                                                    Object().Position(), Object().Rotation()));
    if (Scene_Object* cat = Kitten_Objects[k].Get()) cat->Set_Name(std::string(Kitten_Name) + "_" + std::to_string(slot));
    co_await Wait_End_Of_Frame();
    if (Scene_Object* cat = Kitten_Objects[k].Get()) {
      Kit_->Add_Wardrobe(*cat);
      Kit_->Set_Free_Wandering(*cat);
    }
    co_await Wait_End_Of_Frame();
    if (Controlled_ == member) {
      if (Scene_Object* own = Main_Cat_Object.Get()) Kit_->Release_Control(*own);
      co_await Take_Control(Kitten_Objects[k], member);
    }
    if (Scene_Object* cat = Kitten_Objects[k].Get()) Dress_Textures(*cat, member);
    co_await Wait_End_Of_Frame();
    for (int model = 0; model < Family_Cat_Kit::Worn_Model_Count; ++model) {
      if (Scene_Object* cat = Kitten_Objects[k].Get()) Put_On(*cat, member, model);
      // The next kitten comes in the frame of this one's last item.
      if (model + 1 < Family_Cat_Kit::Worn_Model_Count) co_await Wait_End_Of_Frame();
    }
  }
  --Spawning_;
}

// The hand-over at spawn, with the visit's first step after it.
Routine Camp_Offline_Spawner_Family::Take_Control(Object_Ref cat, int member) {
  // -1 matches no member, so Switch_Control releases nobody here; the caller has already released
  // the own cat.
  co_await Switch_Control(-1, member);
  if (cat) Start_First_Visit();
}

// The member's set-up at once, the camera and the minimap a frame later.
Routine Camp_Offline_Spawner_Family::Switch_Control(int previous, int next) {
  if (!Kit_) co_return;
  // The old member lets go before the new one is looked up, so next should be a member whose cat
  // stands in the camp. A previous id without a cat is simply passed over.
  if (Scene_Object* old = Member_Object(previous)) Kit_->Release_Control(*old);
  Object_Ref taken(Member_Object(next));
  Scene_Object* cat = taken.Get();
  if (!cat) co_return;
  Kit_->Take_Control(*cat);
  Kit_->Init_Member(*cat, next);
  co_await Wait_End_Of_Frame();
  // The cat or the hub may have gone during the wait, so both are checked before the camera and
  // minimap are pointed at the cat.
  cat = taken.Get();
  Manager_DB* hub = Hub();
  if (!cat || !hub) co_return;
  Kit_->Follow_With_Camera(Get_Engine(), *cat);
  Kit_->Track_On_Minimap(*hub, *cat);
}

// The camp interface starts the guide's tour, or the day's reward panel once
// the tour is done.
void Camp_Offline_Spawner_Family::Start_First_Visit() {
  // Keeps the message to one per spawner, whichever path reaches it first: the own cat's set-up or
  // a hand-over.
  if (First_Visits_ > 0) return;
  ++First_Visits_;
  Manager_DB* hub = Hub();
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr)
    gui->Send_Message(Cats_Placed_Message, {}, Message_Need::Optional);
}

void Camp_Offline_Spawner_Family::Dress_Textures(Scene_Object& cat, int member, bool skin_only) {
  if (Manager_DB* hub = Hub()) Kit_->Apply_Textures(*hub, cat, member, skin_only);
}

void Camp_Offline_Spawner_Family::Put_On(Scene_Object& cat, int member, int worn_model) {
  if (Manager_DB* hub = Hub()) Kit_->Put_On(*hub, cat, worn_model, member);
}

void Camp_Offline_Spawner_Family::Spawn_Kitten_After_Adopt(int kitten_number) {
  if (kitten_number < 0 || kitten_number >= Kitten_Slots) {
    Log::Warning("No kitten comes for slot " + std::to_string(kitten_number) + ", which the family has not");
    return;
  }
  if (!Kit_) return;
  Start_Routine(Spawn_Adopted_Kitten_Routine(kitten_number));
}

// The new kitten has only its skin; the next camp visit dresses it fully.
Routine Camp_Offline_Spawner_Family::Spawn_Adopted_Kitten_Routine(int slot) {
  const auto k = static_cast<std::size_t>(slot);
  // A cat still standing in the slot is destroyed first, so its reference is not overwritten while
  // the object stays in the scene.
  if (Scene_Object* old = Kitten_Objects[k].Get()) Get_Engine().Destroy(old);
  Kitten_Objects[k] = Object_Ref(Kit_->Create_Cat(Get_Engine(), Kind::Kitten, Adopted_Kitten_Template(),
                                                  Object().Position(), Object().Rotation()));
  if (Scene_Object* cat = Kitten_Objects[k].Get()) cat->Set_Name(std::string(Kitten_Name) + "_" + std::to_string(slot));
  co_await Wait_End_Of_Frame();
  if (Scene_Object* cat = Kitten_Objects[k].Get()) Kit_->Set_Free_Wandering(*cat);
  co_await Wait_End_Of_Frame();
  if (Scene_Object* cat = Kitten_Objects[k].Get()) {
    Kit_->Add_Wardrobe(*cat);
    Dress_Textures(*cat, First_Kitten + slot, true);
  }
  // Comes last, once the kitten has been made and given its skin.
  if (Manager_Cats_Family* family = Family()) family->Calculate_All_Variables();
}

// A cat that goes while the player steers it lets go of the controls first;
// the own cat takes them when the family window closes.
void Camp_Offline_Spawner_Family::Remove_Cat(Object_Ref& cat) {
  if (Scene_Object* c = cat.Get()) {
    // The tag decides, not the family's chosen member, because the choice can already name another
    // cat while this one still has the controls.
    if (Kit_ && c->Compare_Tag(Local_Player_Tag)) Kit_->Release_Control(*c);
    Get_Engine().Destroy(c);
  }
  // Emptied at once, so Member_Object reports the member as absent from here on.
  cat = Object_Ref();
}

void Camp_Offline_Spawner_Family::Let_Go_Partner() {
  Remove_Cat(Partner_Object);
}

void Camp_Offline_Spawner_Family::Let_Go_Kitten(int slot) {
  // The list is empty until Start has run, so an early call also ends here.
  if (slot < 0 || slot >= static_cast<int>(Kitten_Objects.size())) return;
  Remove_Cat(Kitten_Objects[static_cast<std::size_t>(slot)]);
}

Scene_Object* Camp_Offline_Spawner_Family::Member_Object(int controlled) const {
  if (controlled == Own_Cat) return Main_Cat_Object.Get();
  if (controlled == Partner) return Partner_Object.Get();
  // With the kittens at 2 to 4, member 3 gives slot 1. An id such as -1 gives a negative slot and
  // falls through to null.
  const int slot = controlled - First_Kitten;
  if (slot >= 0 && slot < static_cast<int>(Kitten_Objects.size()))
    return Kitten_Objects[static_cast<std::size_t>(slot)].Get();
  return nullptr;
}

Scene_Object* Camp_Offline_Spawner_Family::Controlled_Cat_Object() const {
  const Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  // The chosen member counts only if its cat carries the tag. If the player steers the own cat (0)
  // and has just picked the partner (1), the partner fails this test and the loop below finds the
  // own cat.
  if (Scene_Object* cat = Member_Object(family ? family->Controlled_Character : Own_Cat);
      cat && cat->Compare_Tag(Local_Player_Tag))
    return cat;
  // Between a choice in the family window and its closing, the steered cat
  // is still the one that carries the player's tag.
  for (int member = Own_Cat; member <= Manager_Cats_Family::Last_Kitten; ++member)
    if (Scene_Object* cat = Member_Object(member); cat && cat->Compare_Tag(Local_Player_Tag)) return cat;
  // Reached when no member's cat carries the tag, for instance before the first cat is made.
  return nullptr;
}

Camp_Offline_Spawner_Family* Find_Camp_Family_Spawner(Engine& engine) {
  return engine.Find_Component<Camp_Offline_Spawner_Family>();
}

// Null both without a spawner and while no cat is steered, so callers must check the result.
Scene_Object* Camp_Controlled_Cat(Engine& engine) {
  const Camp_Offline_Spawner_Family* spawner = Find_Camp_Family_Spawner(engine);
  return spawner ? spawner->Controlled_Cat_Object() : nullptr;
}

Family_Cat_Kit* Find_Family_Cat_Kit(Engine& engine) { return engine.Service<Family_Cat_Kit>(); }

}  // namespace wh
