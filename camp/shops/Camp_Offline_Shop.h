// The camp's wardrobe: one shop for the seven stalls of worn items. A stall
// opens the wardrobe window on its section and the preview cat, dressed as the
// wearer (the family member the player steers) looks now; an item button puts
// its item on the preview cat and says what the item needs and costs; the
// action button buys, puts on or takes off the chosen item for the wearer,
// re-dresses the wearer's live cat and saves. Ownership is the family's, what
// is worn is each member's own. The barbershop shows its looks on the same
// preview cat.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "camp/shops/Wardrobe_Categories.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Item_Stats;
class Manager_DB;
class UI_Image;
class UI_Text;
enum class Wearer : int;

// The widgets of the wardrobe window the shop writes, set when the window is
// built: the window with its title, the camp's main interface it stands in
// place of, the seven sections, the level line, the action button's label and
// icon, and one item label per item index of each category.
struct Wardrobe_Widgets {
  Object_Ref Window, Title, Main_Interface;
  std::array<Object_Ref, Wardrobe_Slot_Count> Sections;
  Object_Ref Level_Line, Action_Label, Action_Icon;
  // Entry 0 stands for "nothing" and has no label of its own (empty).
  std::array<std::vector<Object_Ref>, Wardrobe_Slot_Count> Item_Labels;
};

class Camp_Offline_Shop : public Component {
 public:
  // The icons of the action button: the price's currency (the path followed
  // by the currency's number), an owned item, nothing chosen.
  static constexpr const char* Currency_Icon_Path = "UI/Currency_";
  static constexpr const char* Owned_Icon = "UI/Currency_Owned";
  static constexpr const char* No_Icon = "UI/Currency_NONE";
  // Between the two halves of the level line and of the unlock label.
  static constexpr const char* Level_Separator = "  |  ";
  static constexpr const char* Unlock_Separator = " ";

  // The camp's interface, whose message window and money counters the shop
  // uses; found by its tag when not set.
  Object_Ref Camp_GUI;
  Wardrobe_Widgets Widgets;

  // The preview cat and the item objects shown with it, one per category at
  // most (empty when none).
  Object_Ref Preview_Cat;
  Object_Ref Preview_Headwear, Preview_Glasses, Preview_Collar, Preview_Trail, Preview_Costume, Preview_Footwear,
      Preview_Backpack;
  Object_Ref Head_Point, Eyes_Point, Neck_Point, Backpack_Point;
  // The item last chosen in each category since the window opened; 0 none.
  int Chosen_Headwear = 0, Chosen_Glasses = 0, Chosen_Collar = 0, Chosen_Trail = 0, Chosen_Costume = 0,
      Chosen_Footwear = 0, Chosen_Backpack = 0;
  std::int32_t Skin_Texture_ID = 0, Eyes_Texture_ID = 0, Costume_Texture_ID = 0, Footwear_Texture_ID = 0;

  void Awake() override;
  void Start() override;
  void Late_Update() override;

  // Shows the preview cat and dresses it as the wearer over the next frames.
  void Shop_Update_Appearance();
  void Shop_Choose_Headwear(int headwear) { Shop_Choose(Wardrobe_Slot::Headwear, headwear); }
  void Shop_Choose_Glasses(int glasses) { Shop_Choose(Wardrobe_Slot::Glasses, glasses); }
  void Shop_Choose_Collar(int collar) { Shop_Choose(Wardrobe_Slot::Collar, collar); }
  void Shop_Choose_Trail(int trail) { Shop_Choose(Wardrobe_Slot::Trail, trail); }
  void Shop_Choose_Costume(int costume) { Shop_Choose(Wardrobe_Slot::Costume, costume); }
  void Shop_Choose_Footwear(int footwear) { Shop_Choose(Wardrobe_Slot::Footwear, footwear); }
  void Shop_Choose_Backpack(int backpack) { Shop_Choose(Wardrobe_Slot::Backpack, backpack); }
  // Puts the item on the preview cat, chooses it and fills the level line and
  // the action button. An index outside the category's items is ignored (one
  // log line).
  void Shop_Choose(Wardrobe_Slot slot, int index);
  // The action button: for each category with a chosen item, in order, buys
  // it (and puts it on when the wearer's level allows), puts it on or takes
  // it off; saves once after any of them succeeded.
  void Shop_Item_Buy_Apply();
  // After the camp's back control hid the window: the main interface again,
  // nothing chosen, no labels, no previews, the preview cat hidden and
  // re-dressed as the wearer for the next opening.
  void Shop_Close();

  // A stall was walked into: the window on the stall's section (other shown
  // sections stay), "Pick something!" with no icon, an empty level line, the
  // wearer's worn item of the category labelled, and the preview cat dressed.
  void Open_Stall(Wardrobe_Slot slot);

  // The preview cat's attachment points, one per frame (four frames).
  void Find_Attachment_Points();
  // Starts the dressing of the preview cat as the wearer looks, stopping a
  // dressing still under way so that no item of it is left behind. A
  // category whose item has been chosen keeps the chosen one.
  void Update_Appearance_Routine();
  bool Dressing() const;

  int& Chosen(Wardrobe_Slot slot);
  Object_Ref& Preview_Object(Wardrobe_Slot slot);
  // The item label of an index; null for entry 0 or out of the list.
  UI_Text* Item_Label(Wardrobe_Slot slot, int index) const;

 private:
  struct Wearer_Seat;  // the wearer's level, worn item and live cat
  Manager_DB* Hub();
  std::optional<Wearer> Current_Wearer();
  std::optional<int> Wearer_Level(Wearer wearer);
  Item_Stats* Preview_Stats(Wardrobe_Slot slot);
  Object_Ref Point_For(Wardrobe_Slot slot) const;
  void Set_Level_Line(const std::string& text, bool short_of_level);
  void Set_Action(const std::string& label, const std::string& icon);
  void Clear_Item_Labels(Wardrobe_Slot slot);
  void Mark_Worn(Wardrobe_Slot slot, int index);
  void Show_Message(const std::string& text);
  void Redress_Live_Cat(Wardrobe_Slot slot);
  void Show_Preview_Item(Wardrobe_Slot slot, int index);
  void Hide_Preview_Item(Wardrobe_Slot slot);
  void Set_Preview_Texture(Look_Category look, int index);
  // One category of the action button; true when it changed what is stored.
  bool Apply_Category(Wardrobe_Slot slot, int chosen, Wearer wearer);
  void Destroy_Preview(Object_Ref& preview);
  Routine Find_Attachment_Points_Routine();
  Routine Dress_Preview_Routine();
  void Place_Preview_Cat();
  Component_Ref<Manager_DB> Hub_;
  Routine_Id Dressing_;
};

}  // namespace wh
