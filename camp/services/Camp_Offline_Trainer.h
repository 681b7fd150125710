// The trainer's window: the player picks one of the seven passive skills,
// reads what its next level gives and raises it for coins, up to the
// trainer's level; gems raise the trainer itself. A raised skill is applied
// at once (player/Passive_Skill), and a faster cat walks and strikes its
// animation faster too.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_GUI;
class UI_Text;

class Camp_Offline_Trainer : public Component {
 public:
  static constexpr int No_Skill = -1;

  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  int Chosen_Skill = No_Skill;
  // The skill view's description and the two upgrade buttons' labels.
  Component_Ref<UI_Text> Skill_Description, Skill_Upgrade_Text, Trainer_Upgrade_Text;

  void Awake() override;
  void Start() override;

  // The window as the trainer's station opens it, over the main HUD.
  void Open_Window();
  void Button_Trainer_Skill_Select(int skill);
  void Button_Trainer_Skill_Upgrade();
  void Button_Trainer_Upgrade();

  // "Upgrade a trainer to level 2\nfor 200", or "MAXIMUM LEVEL REACHED".
  static std::string Trainer_Upgrade_Text_For(Engine& engine, int level);
  // "Improve skill to level 1\nfor 70", or "MAXIMUM SKILL LEVEL REACHED".
  static std::string Skill_Upgrade_Text_For(Engine& engine, int skill, int level);
  // The skill's name and what its next level gives.
  static std::string Skill_Description_For(Engine& engine, int skill, int level);

 private:
  void Show_Skill(int skill, int level);
  void Reactivate_Skill(int skill);
};

}  // namespace wh
