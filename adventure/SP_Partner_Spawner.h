// The partner candidate of an adventure map: a player with no partner, who
// steers the own cat, finds a cat of the other gender with a random fur at a
// fixed spot; walking into it opens the offer with a name drawn once, and
// taking the offer puts the new partner in the candidate's place, following
// the player's cat.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class SP_Adventure_GUI;

class SP_Partner_Spawner : public Component {
 public:
  static constexpr int Skin_Count = 15;  // the candidate's fur is one of 0 to 14
  static constexpr const char* Candidate_Name_In_Scene = "Partner_Candidate";
  static constexpr float Offer_Radius = 0.8f;  // [Units: world units] of the candidate's offer trigger

  Component_Ref<SP_Adventure_GUI> Adventure_GUI;
  Object_Ref Candidate_Object;
  std::string Candidate_Name;
  int Candidate_Skin = 0;

  void Start() override;
  Routine Spawn_Partner_Dummy_Routine();
  // After the family took the candidate: the partner in its place, following the own cat.
  void Partner_Spawn();

  static std::string Candidate_Model(int gender);
};

// The candidate's offer trigger: only the steered cat opens the offer.
class SP_Partner_Dummy_Trigger : public Component {
 public:
  Component_Ref<SP_Adventure_GUI> Adventure_GUI;
  int Name_Index = -1;  // the drawn name; -1 until the first touch

  void Start() override;
  void On_Trigger_Enter(Scene_Object& other) override;
  Routine Offer_Partner_Routine();

 private:
  SP_Partner_Spawner* Spawner() const;
};

// The way back to the camp: the steered cat walking in asks the interface's
// back action (the return confirmation opens, or closes when it is open).
class Trigger_SP_Adventure_Return_To_Camp : public Component {
 public:
  Component_Ref<SP_Adventure_GUI> Adventure_GUI;
  void On_Trigger_Enter(Scene_Object& other) override;
};

}  // namespace wh
