// The family window of the camp: found and renamed families, kittens adopted
// into their slots and let go for a reward, the family raised a level for
// gems, the partner looked at, renamed or sent away, the experience locks,
// and the choice of the member the player steers, handed over when the
// window closes. Every change saves. `Trigger_Camp_Offline_Cats_Family`, on
// the camp's family station, opens it; the camp interface's back chain
// closes it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Camp_Offline_Spawner_Family;
class Manager_Cats_Family;
class Manager_DB;
class Trigger_Camp_Offline_Cats_Family;

// The window's pages and elements, by their names below the window.
namespace Family_Window_Names {
inline constexpr std::string_view Window = "Family_Window";
inline constexpr std::string_view Overview = "Family_Overview", Name_Entry = "Family_Name_Entry",
                                  Adoption = "Kitten_Adoption_Info", Kitten = "Let_Go_Kitten",
                                  Partner = "Partner_Info", Partner_Rename = "Partner_Rename",
                                  Lock_Notice = "Exp_Lock_Info";
}  // namespace Family_Window_Names

class Camp_Offline_Cats_Family : public Component {
 public:
  static constexpr int Default_Partner_Rename_Price = 200;  // [Units: coins]
  // Whether a member gains kill experience (0) or not (1), as a picture.
  static constexpr std::array<std::string_view, 2> XP_Lock_Icons{"UI/Icons/XP_Unlocked", "UI/Icons/XP_Locked"};
  static constexpr std::string_view Selection_Mark = "UI/Icons/Selected";
  // Adoption asks the own cat for this level. [Units: levels]
  static constexpr int Adoption_Level = 5;

  Component_Ref<Trigger_Camp_Offline_Cats_Family> Family_Trigger;
  Object_Ref Window;  // the family window's root
  int Previous_Controlled_Character = 0;
  int Selected_Kitten_Slot = 0;
  int Partner_Rename_Price = Default_Partner_Rename_Price;
  int Let_Go_Reward_Coins = 0, Let_Go_Reward_Gems = 0, Let_Go_Reward_VIP = 0;

  void Awake() override;
  void Start() override;

  void Button_Create_Family();
  void Button_Cats_Family_Change_Name();
  void Button_Adopt_Info_And_Reward(int kitten_num);
  void Button_Adopt_Kitten_OK();
  void Button_Let_Go_Kitten();
  void Button_Cats_Family_Upgrade();
  void Button_Cats_Family_Partner_Info();
  void Button_Partner_Change_Name();
  void Button_Partner_Change_Name_OK();
  void Button_Partner_Get_Rid_Of();
  void Button_Partner_Lock_Unlock_XP();
  void Button_Kitten_Lock_Unlock_XP();

  // The play-as buttons: 0 own cat, 1 partner, 2 to 4 the kittens.
  void Button_Choose_Character_To_Control(int character);
  // Hands control over without closing the window.
  void Update_Controlled_Character();
  Routine Update_Controlled_Character_Routine();
  // Fills the family window from the family and opens it over the camp.
  Routine Update_Family_Panel();
  // The camp interface's back chain closes the window's pages one at a
  // time, and the window last (then the steered member is handed over).
  bool Is_Open() const;

  // The messages shown so far (the refusals and confirmations), last first.
  const std::string& Last_Message() const { return Last_Message_; }

 private:
  Manager_DB* Hub();
  Manager_Cats_Family* Family();
  Camp_Offline_Spawner_Family* Spawner();
  Scene_Object* Page(std::string_view page) const;
  void Show_Page(std::string_view page, bool shown);
  void Set_Text(std::string_view path, const std::string& text);
  std::string Field_Text(std::string_view path) const;
  void Clear_Field(std::string_view path);
  void Set_Placeholder(std::string_view path, const std::string& text);
  void Show_Element(std::string_view path, bool shown);
  void Set_Icon(std::string_view path, int lock);
  void Set_Bar(std::string_view path, int exp, int need);
  void Show_Message(const std::string& text);
  void Show_Hud(bool shown);
  // The name rule and the bad-word filter: true when the name may be taken.
  bool Check_Name(const std::string& name);
  void Write_Title();
  void Write_Upgrade_Text();
  void Refresh_Wallet();
  void Save(bool to_cloud);

  std::string Last_Message_;
};

// On the camp's family station: the steered cat walking in opens the window.
class Trigger_Camp_Offline_Cats_Family : public Component {
 public:
  Component_Ref<Camp_Offline_Cats_Family> Window;
  void On_Trigger_Enter(Scene_Object& other) override;
  void Update_String_And_Images();
};

}  // namespace wh
