// The steered cat's life in the offline scenes: it becomes the controlled
// character once a spawner placed it, is in or out of combat by the animals
// near it, regenerates out of combat, takes the animals' hits (which the own
// cat's dodge chance may avoid), dies, and shows the level-up effect. The same
// component serves the own cat, the partner and each kitten; the health it
// changes lives in the character manager or the family manager.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Manager_DB;
class Player_Controller_SP;

class Player_Initialization_SP : public Component {
 public:
  // The fixed texts the scene interfaces answer to.
  static constexpr std::string_view Hide_Enemy_HP_Message = "Hide_Enemy_HP";
  static constexpr std::string_view Player_HP_Message = "Update_Player_HP";
  // One death message per controlled character: own cat, partner, kittens 1 to 3.
  static constexpr std::string_view Death_Messages[5] = {"Player_Death_Main_Character", "Player_Death_Partner",
                                                        "Player_Death_Kitten_1", "Player_Death_Kitten_2",
                                                        "Player_Death_Kitten_3"};
  // In this scene a hit never takes the own cat below half its health.
  static constexpr std::string_view Sheltered_Scene = "02_Tutorial";
  // A steered partner or kitten is renamed to this followed by its name.
  static constexpr std::string_view Family_Name_Prefix = "Family_Cat_";
  static constexpr int Animal_Layer = 11;
  static constexpr float Combat_Radius = 3;     // [Units: m] an animal this near keeps the cat in combat
  static constexpr double Check_Interval_S = 1;  // [Units: s] of the combat check and regeneration
  static constexpr float Regeneration_Share = 0.1f;  // of the cap, per second out of combat
  static constexpr int Dodged_Style = 5;

  Component_Ref<Player_Controller_SP> Controller;
  bool Is_Dead = false;
  bool Is_In_Combat = false;
  std::string Level_Up_Effect;  // resource template of the effect; empty: none
  Component_Ref<Manager_DB> Hub;
  int Enemy_Layer_Mask = 2048;

  void Awake() override;
  void Start() override;

  // The own cat is the controlled character.
  void Init_Main_Character();
  void Init_Partner();
  void Init_Kitten(int kitten);
  // An animal's hit on this cat.
  void Set_Damage(int damage);
  void Show_Level_UP_VFX();

 private:
  Routine Combat_Check();
  Routine Health_Regeneration();
  void Start_Routines();
  void Send_To_Interface(std::string_view message);
  Manager_DB* Find_Hub();
  Routine_Id Combat_Routine_, Regeneration_Routine_;
};

}  // namespace wh
