/*
 * Runs the camp's wardrobe: a chosen item is shown on a preview cat, and one button buys it, puts
 * it on or takes it off for the family member the player steers. Messages registered in Awake
 * drive it. Shop_Choose makes the item's preview object, whose Item_Stats supplies price, currency
 * and required level both for the window's texts and later for Apply_Category, so an item has to
 * be on show before it can be bought. A choice of 0 means nothing is chosen in that category.
 * Dressing the preview cat runs as a routine over several frames and leaves categories with a
 * choice alone, while Shop_Close zeroes the choices before it dresses the cat again.
 */
#include "camp/shops/Camp_Offline_Shop.h"

#include <string>

#include "camp/Wearer_Look.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/shops/Shop_Preview_Cat.h"
#include "core/Cat_Dresser.h"
#include "core/Item_Stats.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

// Rows of the interface texts the wardrobe shows.
constexpr int For_Row = 2;              // "for "
constexpr int Level_Required_Row = 28;  // "Level required : "
constexpr int Your_Level_Row = 29;      // "Your level: "
constexpr int Unlock_Row = 30;          // "Unlock"
constexpr int Worn_Label_Row = 71;      // "PUT ON", the worn item's label
constexpr int Take_Off_Row = 72;        // "Take off"
constexpr int Put_On_Row = 73;          // "Put on"
constexpr int Pick_Something_Row = 126; // "Pick something!"

constexpr Color Level_Short_Colour{0.9f, 0.2f, 0.2f, 1};
constexpr Color Level_Met_Colour{0.3f, 0.85f, 0.35f, 1};

// The model categories in the order the preview cat is dressed.
constexpr Wardrobe_Slot Model_Order[] = {Wardrobe_Slot::Headwear, Wardrobe_Slot::Glasses, Wardrobe_Slot::Collar,
                                         Wardrobe_Slot::Trail, Wardrobe_Slot::Backpack};

// Costume and footwear are shown by changing a texture on the preview cat, the other categories by
// a model placed on it. Choosing, putting on and taking off all branch on this.
bool Is_Texture(Wardrobe_Slot slot) { return slot == Wardrobe_Slot::Costume || slot == Wardrobe_Slot::Footwear; }

// Gives null both for an empty reference and for an object without the component, so callers need
// a single test and a widget that was not supplied is skipped.
template <class W>
W* Widget_Of(const Object_Ref& o) {
  Scene_Object* object = o.Get();
  return object ? object->Get_Component<W>() : nullptr;
}

void Set_Shown(const Object_Ref& o, bool shown) {
  if (Scene_Object* object = o.Get()) object->Set_Active(shown);
}

}  // namespace

void Camp_Offline_Shop::Awake() {
  // The slot is copied into each handler because the loop variable is gone by the time a message
  // arrives. A message without a number arrives as -1, which Shop_Choose turns away with a log
  // line.
  for (const Wardrobe_Category& c : Wardrobe_Categories())
    Register_Message(std::string(c.Chooser),
                     [this, slot = c.Slot](const Message_Arg& a) { Shop_Choose(slot, Arg_Int(a, -1)); });
  Register_Message_Void("Shop_Item_Buy_Apply", [this] { Shop_Item_Buy_Apply(); });
  Register_Message_Void("Shop_Close", [this] { Shop_Close(); });
  Register_Message_Void("Shop_Update_Appearance", [this] { Shop_Update_Appearance(); });
}

// The texture ids have to be set before the first dressing or texture preview, since both hand
// them on to Apply_Look_Texture.
void Camp_Offline_Shop::Start() {
  Skin_Texture_ID = Texture_Property_Id(Skin_Property);
  Eyes_Texture_ID = Texture_Property_Id(Eyes_Property);
  Costume_Texture_ID = Texture_Property_Id(Costume_Property);
  Footwear_Texture_ID = Texture_Property_Id(Footwear_Property);
  Find_Attachment_Points();
}

// The cat is placed again on each frame in which it is active; a hidden cat, as after Shop_Close,
// is left where it is.
void Camp_Offline_Shop::Late_Update() {
  if (Scene_Object* cat = Preview_Cat.Get(); cat && cat->Active_Self()) Stand_Preview_Cat(Get_Engine(), *cat);
}

// The hub is looked up on first use and kept. While none is found each call searches again and
// logs again, so callers have to handle null.
Manager_DB* Camp_Offline_Shop::Hub() {
  if (!Hub_) Hub_ = Component_Ref<Manager_DB>(Manager_DB::Find_Hub(Get_Engine()));
  if (!Hub_) Log::Error("Wardrobe: no hub found; nothing can be bought or worn");
  return Hub_.Get();
}

// Empty in two cases: there is no hub, or the steered character is not a family member the
// wardrobe can dress. The log line differs, but callers treat both as having nobody to dress.
std::optional<Wearer> Camp_Offline_Shop::Current_Wearer() {
  Manager_DB* hub = Hub();
  if (!hub) return std::nullopt;
  std::optional<Wearer> wearer = Controlled_Wearer(*hub);
  if (!wearer)
    Log::Warning("Wardrobe: the steered family member " + std::to_string(Controlled_Character_Value(*hub)) +
                 " is none of the own cat, the partner or a kitten; nothing is worn");
  return wearer;
}

// An empty result means the manager holding the level is not there. Both callers then count the
// level as 0, so an item that requires level 1 or more stays unwearable.
std::optional<int> Camp_Offline_Shop::Wearer_Level(Wearer wearer) {
  Manager_DB* hub = Hub();
  if (!hub) return std::nullopt;
  if (wearer == Wearer::Own_Cat) {
    if (auto* character = hub->Manager_Character.Get()) return character->Level;
    return std::nullopt;
  }
  auto* family = hub->Manager_Cats_Family.Get();
  if (!family) return std::nullopt;
  if (wearer == Wearer::Partner) return family->Partner_Level;
  // Kitten levels are indexed from the first kitten: Kitten_1 minus Kitten_1 gives entry 0. Own
  // cat and partner have returned above, so the difference is not taken for them.
  return family->Kitten_Level[static_cast<std::size_t>(static_cast<int>(wearer) - static_cast<int>(Wearer::Kitten_1))];
}

// Returns a reference, so callers both read and set the choice through it. Backpack leaves the
// switch and is returned at the end, which gives every path a return value; a new slot needs its
// own case or it would share the backpack's field.
int& Camp_Offline_Shop::Chosen(Wardrobe_Slot slot) {
  switch (slot) {
    case Wardrobe_Slot::Headwear: return Chosen_Headwear;
    case Wardrobe_Slot::Glasses: return Chosen_Glasses;
    case Wardrobe_Slot::Collar: return Chosen_Collar;
    case Wardrobe_Slot::Trail: return Chosen_Trail;
    case Wardrobe_Slot::Costume: return Chosen_Costume;
    case Wardrobe_Slot::Footwear: return Chosen_Footwear;
    case Wardrobe_Slot::Backpack: break;
  }
  return Chosen_Backpack;
}

// Follows the same pattern as Chosen: the reference lets Show_Preview_Item replace the object held
// for the slot, and a slot without a case would end up on the backpack's.
Object_Ref& Camp_Offline_Shop::Preview_Object(Wardrobe_Slot slot) {
  switch (slot) {
    case Wardrobe_Slot::Headwear: return Preview_Headwear;
    case Wardrobe_Slot::Glasses: return Preview_Glasses;
    case Wardrobe_Slot::Collar: return Preview_Collar;
    case Wardrobe_Slot::Trail: return Preview_Trail;
    case Wardrobe_Slot::Costume: return Preview_Costume;
    case Wardrobe_Slot::Footwear: return Preview_Footwear;
    case Wardrobe_Slot::Backpack: break;
  }
  return Preview_Backpack;
}

// Null for entry 0, which stands for nothing worn, and for an index past the labels. Callers may
// therefore pass a checked index of 0 and simply write no label.
UI_Text* Camp_Offline_Shop::Item_Label(Wardrobe_Slot slot, int index) const {
  const auto& labels = Widgets.Item_Labels[static_cast<std::size_t>(slot)];
  if (index < 1 || index >= static_cast<int>(labels.size())) return nullptr;
  return Widget_Of<UI_Text>(labels[static_cast<std::size_t>(index)]);
}

// Trail, costume and footwear have no point of their own and hang on the cat itself.
Object_Ref Camp_Offline_Shop::Point_For(Wardrobe_Slot slot) const {
  switch (slot) {
    case Wardrobe_Slot::Headwear: return Head_Point;
    case Wardrobe_Slot::Glasses: return Eyes_Point;
    case Wardrobe_Slot::Collar: return Neck_Point;
    case Wardrobe_Slot::Backpack: return Backpack_Point;
    default: return Preview_Cat;
  }
}

// An object already marked for destruction can still be reachable, so it is passed over; otherwise
// the price of the previous item could be read for the new one.
Item_Stats* Camp_Offline_Shop::Preview_Stats(Wardrobe_Slot slot) {
  Scene_Object* preview = Preview_Object(slot).Get();
  return preview && !preview->Destroy_Pending() ? preview->Get_Component<Item_Stats>() : nullptr;
}

void Camp_Offline_Shop::Destroy_Preview(Object_Ref& preview) { Take_Off_Item(Get_Engine(), preview); }

// --- the window's texts -----------------------------------------------------

void Camp_Offline_Shop::Set_Level_Line(const std::string& text, bool short_of_level) {
  if (auto* line = Widget_Of<UI_Text>(Widgets.Level_Line)) {
    line->Text = text;
    line->Colour = short_of_level ? Level_Short_Colour : Level_Met_Colour;
  }
}

// An empty icon keeps the sprite that is there. Taking off and putting on an owned item rely on
// this, because Shop_Choose has already set the owned icon.
void Camp_Offline_Shop::Set_Action(const std::string& label, const std::string& icon) {
  if (auto* text = Widget_Of<UI_Text>(Widgets.Action_Label)) text->Text = label;
  if (auto* image = Widget_Of<UI_Image>(Widgets.Action_Icon); image && !icon.empty()) image->Set_Sprite(icon);
}

void Camp_Offline_Shop::Clear_Item_Labels(Wardrobe_Slot slot) {
  const auto& labels = Widgets.Item_Labels[static_cast<std::size_t>(slot)];
  // Entry 0 stands for nothing worn and is never written.
  for (std::size_t i = 1; i < labels.size(); ++i)
    if (auto* text = Widget_Of<UI_Text>(labels[i])) text->Text.clear();
}

// One item per category is worn, so the whole category is cleared before the new mark is written;
// this also removes the mark of the item being replaced.
void Camp_Offline_Shop::Mark_Worn(Wardrobe_Slot slot, int index) {
  Clear_Item_Labels(slot);
  if (UI_Text* label = Item_Label(slot, index)) label->Text = Text(Get_Engine(), Table::Texts_Interface, Worn_Label_Row);
}

// The interface is found by its tag on first need and kept for later messages. Without one the
// text goes to the log instead.
void Camp_Offline_Shop::Show_Message(const std::string& text) {
  if (!Camp_GUI) Camp_GUI = Object_Ref(Get_Engine().Find_With_Tag(GUI_Tag));
  Scene_Object* gui = Camp_GUI.Get();
  if (!gui) {
    Log::Warning("Wardrobe: no camp interface to show \"" + text + "\"");
    return;
  }
  gui->Send_Message("Show_Message_Panel", text);
}

// --- the preview cat ----------------------------------------------------------

void Camp_Offline_Shop::Find_Attachment_Points() { Start_Routine(Find_Attachment_Points_Routine()); }

Routine Camp_Offline_Shop::Find_Attachment_Points_Routine() {
  // One point a frame, as the shop's start-up spreads its work.
  const std::string_view paths[] = {Head_Point_Path, Eyes_Point_Path, Neck_Joint_Path, Back_Point_Path};
  // Paths and points pair up by position, so the two arrays must keep the same order.
  Object_Ref* points[] = {&Head_Point, &Eyes_Point, &Neck_Point, &Backpack_Point};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) co_await Wait_End_Of_Frame();
    // The cat is fetched anew after each wait, as it may have gone in between. A point that is not
    // found is stored empty, and Show_Preview_Item then falls back to the cat itself.
    Scene_Object* cat = Preview_Cat.Get();
    if (!cat) {
      Log::Error("Wardrobe: no preview cat; items are shown on nothing");
      co_return;
    }
    Scene_Object* point = cat->Find_Child(paths[i]);
    if (!point) Log::Warning("Wardrobe: the preview cat has no point \"" + std::string(paths[i]) + "\"");
    *points[i] = Object_Ref(point);
  }
}

void Camp_Offline_Shop::Shop_Update_Appearance() { Update_Appearance_Routine(); }

void Camp_Offline_Shop::Update_Appearance_Routine() {
  // A dressing still under way would go on placing its models after this one
  // has placed its own, leaving two of a category on the preview cat.
  if (Dressing_) Stop_Routine(Dressing_);
  // The routine runs up to its first wait inside this call, and only then is its handle stored.
  // Its own clearing of Dressing_ has to come after a wait, or this assignment would overwrite it
  // and Dressing would stay true.
  Dressing_ = Start_Routine(Dress_Preview_Routine());
}

bool Camp_Offline_Shop::Dressing() const { return static_cast<bool>(Dressing_); }

Routine Camp_Offline_Shop::Dress_Preview_Routine() {
  if (Scene_Object* cat = Preview_Cat.Get()) cat->Set_Active(true);
  // This wait comes before every exit of the routine, so the handle is already stored when one of
  // them clears it.
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Hub();
  std::optional<Wearer> wearer = Current_Wearer();
  if (!hub || !wearer) {
    Dressing_ = {};
    co_return;
  }
  const std::string whose = Wearer_Name(*wearer);
  // The look is read once and used to the end of the dressing. A later change to the stored look
  // appears on the preview through the choice that caused it, or with the next dressing.
  const Cat_Look look = Stored_Look(*hub, *wearer);
  const std::pair<Look_Category, std::int32_t> layers[] = {{Look_Category::Skin, Skin_Texture_ID},
                                                           {Look_Category::Eyes, Eyes_Texture_ID},
                                                           {Look_Category::Costume, Costume_Texture_ID},
                                                           {Look_Category::Footwear, Footwear_Texture_ID}};
  // Every layer every time, index 0 too: it replaces what a preview left.
  // An item chosen while the dressing runs is newer than the wearer's look
  // and stays, so a quick click after a stall opened is never undone.
  for (auto [texture, id] : layers) {
    // A layer that belongs to no wardrobe slot cannot have a choice standing against it, so it is
    // applied unconditionally.
    const std::optional<Wardrobe_Slot> slot = Wardrobe_Slot_Of(texture);
    if (slot && Chosen(*slot) != 0) continue;
    if (Scene_Object* cat = Preview_Cat.Get()) Apply_Look_Texture(*cat, texture, look[texture], whose, id);
  }
  for (Wardrobe_Slot slot : Model_Order) {
    if (Chosen(slot) != 0) continue;
    const Look_Category category = Wardrobe_Info(slot).Look;
    // The old model goes even when the wearer has nothing in this category, so an item left from
    // an earlier preview does not stay on the cat. A category with index 0 then ends here without
    // spending a frame.
    Destroy_Preview(Preview_Object(slot));
    // A stored index past the catalogue dresses nothing (one log line).
    const int index = Checked_Look_Index(category, look[category], whose);
    if (index == 0) continue;
    co_await Wait_End_Of_Frame();
    // The choice is tested again because a click during the wait may have placed its own model in
    // this slot; showing the stored item now would destroy it.
    if (Chosen(slot) == 0) Show_Preview_Item(slot, index);
  }
  Dressing_ = {};
}

// The previous object is removed first, so a failed load leaves the slot without a preview and
// Preview_Stats without a price record. Costume and footwear come through here as well: their look
// is a texture, but their price and level are read from this object.
void Camp_Offline_Shop::Show_Preview_Item(Wardrobe_Slot slot, int index) {
  Object_Ref& field = Preview_Object(slot);
  Destroy_Preview(field);
  Scene_Object* cat = Preview_Cat.Get();
  if (!cat) return;
  Scene_Object* point = Point_For(slot).Get();
  if (!point) {
    Log::Warning("Wardrobe: the preview cat has no point for its " + std::string(Look_Info(Wardrobe_Info(slot).Look).Name) +
                 "; it stands on the cat itself");
    point = cat;
  }
  Scene_Object* item = Get_Engine().Get_Resources().Instantiate(Get_Engine(), Wardrobe_Preview_Path(slot, index));
  if (!item) return;  // the missing path is logged
  item->Set_Parent(point, false);
  field = Object_Ref(item);
}

void Camp_Offline_Shop::Hide_Preview_Item(Wardrobe_Slot slot) { Set_Shown(Preview_Object(slot), false); }

void Camp_Offline_Shop::Set_Preview_Texture(Look_Category look, int index) {
  if (Scene_Object* cat = Preview_Cat.Get())
    Apply_Look_Texture(*cat, look, index, "the wardrobe's preview",
                       look == Look_Category::Costume ? Costume_Texture_ID : Footwear_Texture_ID);
}

// --- choosing -----------------------------------------------------------------

void Camp_Offline_Shop::Shop_Choose(Wardrobe_Slot slot, int index) {
  const Wardrobe_Category& category = Wardrobe_Info(slot);
  const std::string name(Look_Info(category.Look).Name);
  Manager_DB* hub = Hub();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  const int items = Wardrobe_Item_Count(slot);
  // The index has to fit both the catalogue and the inventory's owned list, because it is used on
  // that list below. With 10 items and an owned list of 8, index 8 is refused. A refused index
  // leaves the earlier choice and its preview standing.
  if (index < 0 || index >= items || (inventory && index >= static_cast<int>(Owned_Flags(*inventory, slot).size()))) {
    Log::Warning("Wardrobe: " + name + " " + std::to_string(index) + " is not an item (0 to " +
                 std::to_string(items - 1) + "); the choice is ignored");
    return;
  }
  // The preview is made before anything is read, since Preview_Stats further down takes the item's
  // figures from this very object.
  Show_Preview_Item(slot, index);
  if (Is_Texture(slot)) Set_Preview_Texture(category.Look, index);
  Chosen(slot) = index;

  std::optional<Wearer> wearer = Current_Wearer();
  // Without an inventory or a wearer the item is still previewed and stays chosen, but the level
  // line and the button keep their former texts.
  if (!inventory || !wearer) return;
  const Item_Stats* stats = Preview_Stats(slot);
  if (!stats) {
    Log::Warning("Wardrobe: " + name + " " + std::to_string(index) + " has no price record; it cannot be bought");
    Set_Level_Line("", false);
    Set_Action(Text(Get_Engine(), Table::Texts_Interface, Unlock_Row), No_Icon);
    return;
  }
  // The line compares the two levels: required 5 and level 3 gives the red colour, level 5 already
  // gives the green one.
  const int level = Wearer_Level(*wearer).value_or(0);
  Set_Level_Line(Text(Get_Engine(), Table::Texts_Interface, Level_Required_Row) + std::to_string(stats->Required_Level) +
                     Level_Separator + Text(Get_Engine(), Table::Texts_Interface, Your_Level_Row) + std::to_string(level),
                 level < stats->Required_Level);
  if (Owned_Flags(*inventory, slot)[static_cast<std::size_t>(index)] != 0) {
    // A null pointer means the wearer has no stored index for this category; the button then
    // offers to put the item on.
    const int* worn = Stored_Look_Index(*hub, *wearer, category.Look);
    const bool wearing = worn && *worn == index;
    Set_Action(Text(Get_Engine(), Table::Texts_Interface, wearing ? Take_Off_Row : Put_On_Row), Owned_Icon);
  } else {
    // An item priced 200 in currency 1 puts \"Unlock\", the separator and \"for 200\" on the
    // button, with the icon whose path ends in 1.
    Set_Action(Text(Get_Engine(), Table::Texts_Interface, Unlock_Row) + Unlock_Separator + Text(Get_Engine(), Table::Texts_Interface, For_Row) +
                   std::to_string(stats->Price),
               Currency_Icon_Path + std::to_string(stats->Currency_Type));
  }
}

// --- buying, putting on, taking off ---------------------------------------------

void Camp_Offline_Shop::Redress_Live_Cat(Wardrobe_Slot slot) {
  // The wearer is the member the player steers, so its live cat is the one
  // that carries the player's tag; it dresses itself from the stored state.
  Scene_Object* cat = Get_Engine().Find_With_Tag(Local_Player_Tag);
  // Send_Message returns 0 when nothing on the cat took the message, which is logged like a
  // missing cat. Callers must have written the stored index beforehand, and that index keeps the
  // change even when no cat is there to dress.
  if (!cat || cat->Send_Message(Wardrobe_Info(slot).Equip, {}, Message_Need::Optional) == 0)
    Log::Warning("Wardrobe: no steered cat in the camp to dress; it wears the change when it next appears");
}

// Handles one category: an owned item that is worn comes off, an owned one that is not worn goes
// on, and one not yet owned is bought. Returns true when stored state changed, which is what makes
// the caller save; each refusal returns false before anything is written.
bool Camp_Offline_Shop::Apply_Category(Wardrobe_Slot slot, int chosen, Wearer wearer) {
  const Wardrobe_Category& category = Wardrobe_Info(slot);
  const std::string name(Look_Info(category.Look).Name);
  Manager_DB* hub = Hub();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  int* worn = hub ? Stored_Look_Index(*hub, wearer, category.Look) : nullptr;
  const Item_Stats* stats = Preview_Stats(slot);
  // Both pointers depend on the hub, so this also covers a missing hub. It has to come before the
  // owned list is taken from the inventory.
  if (!inventory || !worn) return false;
  std::vector<int>& owned = Owned_Flags(*inventory, slot);
  if (chosen < 0 || chosen >= static_cast<int>(owned.size()) || chosen >= Wardrobe_Item_Count(slot)) {
    Log::Warning("Wardrobe: the chosen " + name + " " + std::to_string(chosen) + " is not an item; nothing is done");
    return false;
  }
  if (!stats) {
    Log::Warning("Wardrobe: the chosen " + name + " " + std::to_string(chosen) +
                 " has no price record on show; nothing is done");
    return false;
  }
  const int level = Wearer_Level(wearer).value_or(0);
  auto message = [&](Wardrobe_Message m) { Show_Message(Wardrobe_Message_Text(Get_Engine(), slot, m)); };
  auto put_on = [&] {
    *worn = chosen;  // before the re-dress: the live cat dresses from the stored state
    Redress_Live_Cat(slot);
    Mark_Worn(slot, chosen);
  };

  if (owned[static_cast<std::size_t>(chosen)] != 0) {
    if (*worn == chosen) {  // taking off works at any level
      *worn = 0;
      Redress_Live_Cat(slot);
      Set_Action(Text(Get_Engine(), Table::Texts_Interface, Put_On_Row), "");
      if (UI_Text* label = Item_Label(slot, chosen)) label->Text.clear();
      message(Wardrobe_Message::Taken_Off);
      // A model is hidden and not destroyed: the choice still stands, and the next press of the
      // button reads the price record from the same object to put the item back on. A texture goes
      // back to index 0.
      if (Is_Texture(slot)) Set_Preview_Texture(category.Look, 0);
      else Hide_Preview_Item(slot);
      return true;
    }
    // The level is asked again for items already owned, because they can be bought below the
    // required level and the steered member may have a lower level than the one they were bought
    // with.
    if (level < stats->Required_Level) {
      message(Wardrobe_Message::Level_Too_Low);
      return false;
    }
    put_on();
    Set_Action(Text(Get_Engine(), Table::Texts_Interface, Take_Off_Row), "");
    message(Wardrobe_Message::Put_On);
    if (Is_Texture(slot)) Set_Preview_Texture(category.Look, chosen);
    else Set_Shown(Preview_Object(slot), true);
    return true;
  }

  const int currency = stats->Currency_Type;
  // The currency comes from the item's record and is used as an index into the wallet, so it is
  // checked before the balance is taken.
  if (currency < 0 || currency >= Manager_Inventory::Currency_Count) {
    Log::Warning("Wardrobe: " + name + " " + std::to_string(chosen) + " is priced in currency " +
                 std::to_string(currency) + ", which the wallet has not; it cannot be bought");
    return false;
  }
  // Taken by reference, so the subtraction below changes the wallet itself.
  int& balance = inventory->Currencies[static_cast<std::size_t>(currency)];
  // A balance equal to the price is enough: 200 coins for a price of 200 passes and leaves 0.
  if (balance < stats->Price) {
    Show_Message(Not_Enough_Text(Get_Engine(), currency, Wardrobe_Message_Text(Get_Engine(), slot, Wardrobe_Message::Not_Enough_Tail)));
    return false;
  }
  // A price of 0 passes the balance test even with an empty wallet and is stopped here. A negative
  // price is stopped too; subtracting it would add to the balance.
  if (stats->Price < 1) return false;  // not for sale: nothing at all happens
  balance -= stats->Price;
  owned[static_cast<std::size_t>(chosen)] = 1;
  if (Scene_Object* gui = Camp_GUI.Get()) gui->Send_Message("Update_Player_Money", {}, Message_Need::Optional);
  // The level decides about wearing, not about buying. With required level 10 and level 7 the
  // price is paid and the item owned, the worn index stays as it was, and the result is still true
  // so that the purchase is saved.
  if (level >= stats->Required_Level) {
    put_on();
    Set_Action(Text(Get_Engine(), Table::Texts_Interface, Take_Off_Row), Owned_Icon);
    message(Wardrobe_Message::Bought_And_Put_On);
  } else {
    Set_Action(Text(Get_Engine(), Table::Texts_Interface, Put_On_Row), Owned_Icon);
    message(Wardrobe_Message::Bought_Not_Put_On);
  }
  // The preview shows the chosen item already.
  return true;
}

void Camp_Offline_Shop::Shop_Item_Buy_Apply() {
  bool any_chosen = false;
  // Returning early when nothing is chosen also avoids the warnings that looking up the wearer can
  // log.
  for (const Wardrobe_Category& c : Wardrobe_Categories()) any_chosen = any_chosen || Chosen(c.Slot) != 0;
  if (!any_chosen) return;
  std::optional<Wearer> wearer = Current_Wearer();
  if (!wearer) return;
  // Resolved before the categories are applied, because the money update in Apply_Category uses
  // the reference directly and does not search for the interface.
  if (!Camp_GUI) Camp_GUI = Object_Ref(Get_Engine().Find_With_Tag(GUI_Tag));
  bool changed = false;
  // Apply_Category stands left of the || so that it runs for each chosen category; the other way
  // round, the first change would skip the rest. The categories pay in turn from the wallet: with
  // 300 coins and two items at 200, the first is bought and the second refused.
  for (const Wardrobe_Category& c : Wardrobe_Categories())
    if (const int chosen = Chosen(c.Slot); chosen != 0) changed = Apply_Category(c.Slot, chosen, *wearer) || changed;
  if (!changed) return;
  // One save covers all the categories changed by this press.
  if (Manager_DB* hub = Hub()) hub->Save_Data(true);
}

// --- opening and closing ----------------------------------------------------------

void Camp_Offline_Shop::Open_Stall(Wardrobe_Slot slot) {
  // The section and the window are shown first and the wearer is looked up afterwards, so the
  // stall opens even without a hub or a wearer; only the worn mark is then missing.
  Set_Shown(Widgets.Main_Interface, false);
  Set_Shown(Widgets.Window, true);
  Set_Shown(Widgets.Sections[static_cast<std::size_t>(slot)], true);
  if (auto* title = Widget_Of<UI_Text>(Widgets.Title)) title->Text = Text(Get_Engine(), Table::Texts_Camp_Labels, Wardrobe_Info(slot).Title_Row);
  Set_Action(Text(Get_Engine(), Table::Texts_Interface, Pick_Something_Row), No_Icon);
  Set_Level_Line("", false);
  if (Manager_DB* hub = Hub())
    if (std::optional<Wearer> wearer = Controlled_Wearer(*hub)) {
      const Look_Category look = Wardrobe_Info(slot).Look;
      if (const int* worn = Stored_Look_Index(*hub, *wearer, look); worn && *worn != 0) {
        // A stored index past the catalogue comes back as 0, for which Item_Label gives null, so
        // no entry is marked.
        const int index = Checked_Look_Index(look, *worn, Wearer_Name(*wearer));
        if (UI_Text* label = Item_Label(slot, index)) label->Text = Text(Get_Engine(), Table::Texts_Interface, Worn_Label_Row);
      }
    }
  Shop_Update_Appearance();
}

void Camp_Offline_Shop::Shop_Close() {
  Set_Shown(Widgets.Main_Interface, true);
  Set_Shown(Widgets.Window, false);
  Set_Level_Line("", false);
  for (const Wardrobe_Category& c : Wardrobe_Categories()) {
    // The choices are zeroed before the dressing starts below. A category still holding a choice
    // would be skipped by it, leaving the cat without the wearer's own item there.
    Chosen(c.Slot) = 0;
    Set_Shown(Widgets.Sections[static_cast<std::size_t>(c.Slot)], false);
    Clear_Item_Labels(c.Slot);
    Destroy_Preview(Preview_Object(c.Slot));
  }
  // The dressing's first step shows the preview cat at once; hidden after it,
  // the cat is dressed as the wearer for the next opening, unseen.
  Update_Appearance_Routine();
  Set_Shown(Preview_Cat, false);
}

}  // namespace wh
