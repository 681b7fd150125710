// The camp's barbershop: the window in which the player changes the steered
// family member's name, fur skin, eyes and name colour, and the own cat's
// gender. Skins, eyes and colours are bought once for the whole family and
// then worn by any member whose level reaches the entry's requirement (a
// colour asks no level); a name or gender change is paid every time. Each
// entry's price and requirement live on its item template, which the window
// makes under the preview cat to read them. The trigger at the station fills
// and opens the window; the camp's back action closes a section, then the
// window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camp/Camp_Station_Triggers.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Camp_Offline_GUI;
class Manager_DB;
enum class Look_Category;

class Camp_Offline_Barbershop : public Component {
 public:
  // The four choice sections' entry counts, the lengths of the owned lists
  // (genders are never owned).
  static constexpr int Skin_Count = 21, Eyes_Count = 20, Name_Color_Count = 32, Gender_Count = 2;
  // The colours offered: the palette's.
  static constexpr int First_Offered_Name_Color = 1, Last_Offered_Name_Color = 12;
  static constexpr int Default_Name_Change_Price = 200;  // [Units: coins]

  enum Section : int { Name = 0, Skin = 1, Eyes = 2, Name_Color = 3, Gender = 4 };
  static constexpr int Section_Count = 5;

  // The window and what it writes, handed over by the camp's builder.
  struct Window_Widgets {
    Object_Ref Window, Section_List;
    Object_Ref Sections[Section_Count];  // by section
    Object_Ref Name_Input;
    Object_Ref Name_Preview;  // the wearer's name drawn in the chosen colour
    Object_Ref Requirement, Button_Text, Currency_Icon;
    Object_Ref Gender_Button;  // shown only while the own cat is the wearer
    // The "APPLIED" marks of the entries of each choice section, by entry
    // index (an entry without a button has an empty mark).
    std::vector<Object_Ref> Labels[Section_Count];
  };

  Window_Widgets Widgets;
  Object_Ref Family_Spawner;  // the camp's family bodies; empty: the steered cat is the body
  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Object_Ref Preview_Cat;
  Object_Ref Preview_Skin, Preview_Eyes, Preview_Name_Color, Preview_Gender;
  std::int32_t Chosen_Skin = -1, Chosen_Eyes = -1, Chosen_Name_Color = -1, Chosen_Gender = -1;
  std::int32_t Name_Change_Price = Default_Name_Change_Price;
  std::int32_t Skin_Texture_ID = 0, Eyes_Texture_ID = 0;

  void Awake() override;
  void Start() override;

  // The section buttons: 0 name, 1 skin, 2 eyes, 3 name colour, 4 gender.
  void Barbershop_Choose_Section(int section);
  // The entry buttons: make the entry's item object, show it on the preview
  // and write the level line and the button. An index outside its list does
  // nothing (one log line).
  void Barbershop_Choose_Skin(int skin);
  void Barbershop_Choose_Eyes(int eyes);
  void Barbershop_Choose_Name_Color(int name_color);
  void Barbershop_Choose_Gender(int gender);
  void Show_Name_Color_Preview();
  // The window's one button: a typed name, then the chosen skin, eyes,
  // colour and gender, each checked, paid, applied and saved in turn.
  void Barbershop_Buy_Apply();
  // Back from a section to the section list, and from the list to closed.
  void Barbershop_Close_Section();
  void Barbershop_Close();
  void Barbershop_Update_Appearance();
  // The station's trigger: fills the window for the wearer and opens it.
  void Open();

 private:
  struct Entry_Choice;
  void Choose_Entry(const Entry_Choice& choice, int index);
  bool Buy_Name(Manager_DB& hub);
  void Buy_Look(Manager_DB& hub, int section);
  void Buy_Name_Color(Manager_DB& hub);
  void Buy_Gender(Manager_DB& hub);
  Routine Update_Preview_Routine();
  void Set_Preview_Texture(Look_Category look, int index, std::int32_t slot);
  void Message(const std::string& text);
  void Clear_Name_Input();
  void Set_Button(const std::string& text, const std::string& icon);
  void Set_Label(int section, int index, const std::string& text);
  void Clear_Labels(int section, int from);
  void Show_Main_Interface(bool shown);
  void Show_Money();
  Camp_Offline_GUI* Gui();
  Scene_Object* Preview();
  Routine_Id Preview_Run_;
};

class Trigger_Camp_Offline_Barbershop final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

}  // namespace wh
