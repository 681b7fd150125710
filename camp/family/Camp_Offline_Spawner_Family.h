// The player's household in the camp: at the camp's spawn point, when the
// camp loads, the own cat always, the partner when there is one and a kitten
// for every occupied slot, one step a frame, each dressed from its own stored
// look. The member the player steers gets the controls, the camera and the
// minimap; every other one wanders round the camp. Then the guide's first
// tour or the day's reward panel starts, once per camp visit.
//
// The other camp components reach the cats through it: the family window
// adds and removes members and switches the steered one, the farm, shops,
// barbershop, campfire and trainer ask for the steered cat
// (Camp_Controlled_Cat).
#pragma once

#include <string>
#include <vector>

#include "camp/family/Family_Cat_Kit.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Camp_Offline_GUI;
class Manager_Cats_Family;
class Manager_DB;

class Camp_Offline_Spawner_Family : public Component {
 public:
  static constexpr int Player_Layer = 10;
  // The templates of the cats, by the own cat's sex (0 male, 1 female) and a
  // kitten's growth stage.
  static std::string Own_Cat_Template(int gender);
  static std::string Partner_Template(int gender);
  static std::string Kitten_Template(int kitten_level);
  // A kitten just adopted looks like the youngest.
  static std::string Adopted_Kitten_Template();

  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Object_Ref Main_Cat_Object;
  Object_Ref Partner_Object;
  std::vector<Object_Ref> Kitten_Objects;  // one per kitten slot; empty for an empty slot

  void Start() override;

  Routine Spawn_Main_Character_Routine();
  Routine Spawn_Family_Routine();
  // The family window's adoption, after it stored the kitten's name, level 1 and skin.
  void Spawn_Kitten_After_Adopt(int kitten_number);
  Routine Spawn_Adopted_Kitten_Routine(int slot);
  // The family window, after control went back to the own cat.
  void Let_Go_Partner();
  void Let_Go_Kitten(int slot);

  // The cat of a controlled-character value (0 own cat, 1 partner, 2 to 4
  // kittens); null for none.
  Scene_Object* Member_Object(int controlled) const;
  // The cat the player steers now.
  Scene_Object* Controlled_Cat_Object() const;

  // Hands the player's control from one member's cat to another's, as the
  // family window does when it closes: the previous one wanders, the new
  // one is steered and followed by the camera and the minimap. A member
  // without a cat takes nothing. The routine waits a frame before the camera.
  Routine Switch_Control(int previous, int next);

  // The guide's tour or the day's reward panel, started so far this visit (0 or 1).
  int First_Visits() const { return First_Visits_; }
  // Whether cats are still being placed or dressed.
  bool Spawning() const { return Spawning_ > 0; }

 private:
  Manager_DB* Hub();
  Manager_Cats_Family* Family();
  int Checked_Controlled_Character();
  Routine Take_Control(Object_Ref cat, int member);
  void Start_First_Visit();
  void Dress_Textures(Scene_Object& cat, int member, bool skin_only = false);
  void Put_On(Scene_Object& cat, int member, int worn_model);
  void Remove_Cat(Object_Ref& cat);

  Family_Cat_Kit* Kit_ = nullptr;
  int Controlled_ = 0;
  int First_Visits_ = 0;
  int Spawning_ = 0;  // spawn routines running
};

// The camp's family spawner in the current scene; null outside the camp.
Camp_Offline_Spawner_Family* Find_Camp_Family_Spawner(Engine& engine);
// The cat the player steers in the camp (its animator and body are its
// components); null outside the camp or before it is placed.
Scene_Object* Camp_Controlled_Cat(Engine& engine);

}  // namespace wh
