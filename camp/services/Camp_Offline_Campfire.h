// The campfire's window: the player picks one of four foods, pays its meat
// for a timed bonus (damage, health, movement speed or experience from
// defeated enemies, player/Food_Bonus), and spends gems to raise the
// campfire's level, which makes every bonus stronger. Two stations open it:
// the campfire, which marks the bonuses running now, and the name-colouring
// stall, which does not.
//
// The choice of food is kept when the window opens again and cleared by an
// upgrade, so a player who reopens the window can buy the same food at once.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_GUI;
class UI_Image;
class UI_Text;

class Camp_Offline_Campfire : public Component {
 public:
  static constexpr int No_Food = -1;
  static constexpr const char* No_Currency_Icon = "UI/Currency_NONE";
  static constexpr const char* Currency_Icon_Prefix = "UI/Currency_";

  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  int Chosen_Food = No_Food;
  // The window's texts and the price's currency icon.
  Component_Ref<UI_Text> Food_Description, Meat_Counter, Activate_Text, Upgrade_Text;
  Component_Ref<UI_Image> Currency_Icon;
  // In food order; "ACTIVATED" while that food's bonus runs.
  std::array<Component_Ref<UI_Text>, 4> Food_Status_Labels;

  void Awake() override;
  void Start() override;

  // The window as a station opens it: shown over the main HUD, the
  // description empty, the meat held, the upgrade's price; with
  // `mark_running` each running bonus's label reads "ACTIVATED".
  void Open_Window(bool mark_running);
  void Campfire_Food_Choose(int food);
  void Campfire_Food_Activate();
  void Campfire_Upgrade();
  // The interface's back action has closed the window; nothing is left to do.
  void Campfire_Close() {}

  // "Upgrade a campfire to level 3\nfor 500", or "MAXIMUM LEVEL REACHED".
  static std::string Upgrade_Text_For(Engine& engine, int level);
  // The food's bonus and duration at the campfire's level.
  static std::string Food_Description_For(Engine& engine, int food, int level);

 private:
  void Set(const Component_Ref<UI_Text>& label, const std::string& text);
  void Set_Icon(const std::string& path);
  void Activate_Bonus(int food);
};

}  // namespace wh
