/*
 * Runs the barbershop: previews an entry, takes its price and applies it to the steered family
 * member. Button messages registered in Awake lead to the choose methods, which share
 * Choose_Entry; it creates the entry's item, whose Item_Stats carry price and level, and stores
 * the index in a Chosen_ field. Barbershop_Buy_Apply then works from those fields and items,
 * changing the wallet, the owned lists and the member's values before it saves. A Chosen_ field of
 * -1 means nothing is pending, and closing a section or the window sets all four back to it.
 */
#include "camp/shops/Camp_Offline_Barbershop.h"

#include <array>
#include <optional>
#include <vector>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Name_Colors.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "camp/shops/Shop_Panel_Parts.h"
#include "core/Cat_Dresser.h"
#include "core/Cat_Look.h"
#include "core/Character_Name_Rules.h"
#include "core/Item_Stats.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

using namespace shop_parts;

// The entries' item templates.
constexpr std::string_view Skin_Template = "Prefabs/Barbershop/Skin_", Eyes_Template = "Prefabs/Barbershop/Eyes_",
                           Name_Color_Template = "Prefabs/Barbershop/Name_Color_",
                           Gender_Template = "Prefabs/Barbershop/Gender_";
// The button's currency icons: by the price's currency, an owned entry, none.
constexpr std::string_view Currency_Icon_Prefix = "UI/Currency_";
constexpr const char* Owned_Icon = "UI/Currency_Owned";
constexpr const char* No_Icon = "UI/Currency_NONE";
// Between "Change a name" and "for ", and between the two halves of the level line.
constexpr std::string_view Button_Separator = "\n", Level_Separator = "\n";

// Indexed by section number, for log lines. The name section's place is blank because it has no
// entries to choose.
constexpr std::array<const char*, 5> Entry_Names = {"", "Skin", "Eyes", "Name_Color", "Gender"};

// The steered member's barbershop values; none for a steered character
// outside the family.
struct Wearer_Fields {
  // 0 is the player's own cat, 1 the partner, 2 to 4 the kittens. The pointers below lead straight
  // into the managers' data, so writing through them changes what is saved; fetch them anew for
  // each action and do not keep them.
  int Controlled = 0;
  std::string* Name = nullptr;
  int* Level = nullptr;
  int* Skin = nullptr;
  int* Eyes = nullptr;
  int* Name_Color = nullptr;
};

// Picks the record to read and write by the family's controlled number. Without a family manager
// the number counts as 0, so the player's own character is used. An own cat without its character
// manager, or a number above 4 or below 0, gives no wearer.
std::optional<Wearer_Fields> Wearer_Of(Manager_DB& hub) {
  Manager_Character* c = hub.Manager_Character.Get();
  Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  const int controlled = f ? f->Controlled_Character : 0;
  if (controlled == 0 && c) return Wearer_Fields{0, &c->Character_Name, &c->Level, &c->Skin, &c->Eyes, &c->Name_Color};
  if (!f) return std::nullopt;
  if (controlled == 1)
    return Wearer_Fields{1, &f->Partner_Name, &f->Partner_Level, &f->Partner_Skin, &f->Partner_Eyes,
                         &f->Partner_Name_Color};
  if (controlled >= 2 && controlled <= 4) {
    // The kitten lists start at 0 while their numbers start at 2: controlled 3 gives k = 1, the
    // second kitten.
    const auto k = static_cast<std::size_t>(controlled - 2);
    return Wearer_Fields{controlled,         &f->Kitten_Names[k], &f->Kitten_Level[k],
                         &f->Kitten_Skins[k], &f->Kitten_Eyes[k], &f->Kitten_Name_Colors[k]};
  }
  return std::nullopt;
}

// The flag of an owned list; an index the list does not hold reads as not owned.
bool Owned(const std::vector<int>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)] != 0;
}

}  // namespace

// What differs between the four choice sections.
struct Camp_Offline_Barbershop::Entry_Choice {
  int Section;
  // Valid entries run from 0 to Count - 1.
  int Count;
  std::string_view Template;
  // Pointers to members let Choose_Entry replace the item and set the choice of whichever section
  // calls it.
  Object_Ref Camp_Offline_Barbershop::*Item;
  std::int32_t Camp_Offline_Barbershop::*Chosen;
  std::int32_t Camp_Offline_Barbershop::*Texture_Slot;  // null: no texture shown
  // Read only when Texture_Slot is set; name colour and gender pass Skin here merely to fill the
  // field.
  Look_Category Look;                                  // the layer's category
};

// A section or index without a label is ignored, so callers may pass values taken from saved data
// or from sections that have no entries.
void Camp_Offline_Barbershop::Set_Label(int section, int index, const std::string& text) {
  if (section < 0 || section >= Section_Count) return;
  const std::vector<Object_Ref>& labels = Widgets.Labels[section];
  if (index >= 0 && index < static_cast<int>(labels.size())) Set_Text(labels[static_cast<std::size_t>(index)], text);
}

// Blanks the marks from index `from` upwards, which lets the name colours leave out entry 0.
void Camp_Offline_Barbershop::Clear_Labels(int section, int from) {
  if (section < 0 || section >= Section_Count) return;
  for (int i = from; i < static_cast<int>(Widgets.Labels[section].size()); ++i) Set_Label(section, i, "");
}

// Goes by message, so the barbershop need not know which component draws the counters. Each
// purchase calls it right after the price is taken.
void Camp_Offline_Barbershop::Show_Money() {
  if (Camp_Offline_GUI* gui = Gui())
    gui->Object().Send_Message(Shop_Money_Message, {}, Message_Need::Optional);
}

void Camp_Offline_Barbershop::Show_Main_Interface(bool shown) {
  if (Camp_Offline_GUI* gui = Gui()) gui->Show_Panel(Camp_Panel::Main_Interface, shown);
}

// The names are a contract with the window's buttons and the camp's back action. A rename on one
// side alone leaves a button without its handler.
void Camp_Offline_Barbershop::Awake() {
  Register_Message("Barbershop_Choose_Section", [this](const Message_Arg& a) { Barbershop_Choose_Section(Arg_Int(a)); });
  Register_Message("Barbershop_Choose_Skin", [this](const Message_Arg& a) { Barbershop_Choose_Skin(Arg_Int(a)); });
  Register_Message("Barbershop_Choose_Eyes", [this](const Message_Arg& a) { Barbershop_Choose_Eyes(Arg_Int(a)); });
  Register_Message("Barbershop_Choose_Name_Color",
                   [this](const Message_Arg& a) { Barbershop_Choose_Name_Color(Arg_Int(a)); });
  Register_Message("Barbershop_Choose_Gender", [this](const Message_Arg& a) { Barbershop_Choose_Gender(Arg_Int(a)); });
  Register_Message_Void("Barbershop_Buy_Apply", [this] { Barbershop_Buy_Apply(); });
  // The camp's back action closes a section, then the window, by name.
  Register_Message_Void("Barbershop_Close_Section", [this] { Barbershop_Close_Section(); });
  Register_Message_Void("Barbershop_Close", [this] { Barbershop_Close(); });
}

void Camp_Offline_Barbershop::Start() {
  // The ids are looked up once here; every later texture change on the preview cat uses them.
  Skin_Texture_ID = Texture_Property_Id(Skin_Property);
  Eyes_Texture_ID = Texture_Property_Id(Eyes_Property);
  // -1 and not 0 stands for no choice, because 0 is a valid entry index.
  Chosen_Skin = Chosen_Eyes = Chosen_Name_Color = Chosen_Gender = -1;
  Name_Change_Price = Default_Name_Change_Price;
  Clear_Name_Input();
}

// Keeps the cat it finds for later calls. The result is null while neither source has one, so each
// caller tests it.
Scene_Object* Camp_Offline_Barbershop::Preview() {
  // The scene gives the barbershop the wardrobe's preview cat; until it has
  // one it takes the shop's.
  if (!Preview_Cat)
    if (const Camp_Offline_Shop* shop = Get_Engine().Find_Component<Camp_Offline_Shop>()) Preview_Cat = shop->Preview_Cat;
  return Preview_Cat.Get();
}

// Logs a missing interface itself, so callers only need to test for null.
Camp_Offline_GUI* Camp_Offline_Barbershop::Gui() {
  Camp_Offline_GUI* gui = Camp_GUI.Get();
  if (!gui) Log::Warning("The barbershop has no camp interface");
  return gui;
}

void Camp_Offline_Barbershop::Message(const std::string& text) {
  if (Camp_Offline_GUI* gui = Gui()) gui->Show_Message_Panel(text);
}

void Camp_Offline_Barbershop::Clear_Name_Input() {
  if (auto* field = Widgets.Name_Input ? Widgets.Name_Input->Get_Component<UI_Input_Field>() : nullptr)
    field->Text.clear();
}

void Camp_Offline_Barbershop::Set_Button(const std::string& text, const std::string& icon) {
  Set_Text(Widgets.Button_Text, text);
  Set_Sprite(Widgets.Currency_Icon, icon);
}

void Camp_Offline_Barbershop::Open() {
  Camp_Offline_GUI* gui = Gui();
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  // Leaves before anything is hidden, so the main interface stays on screen when the window cannot
  // be opened.
  if (!gui || !hub) return;
  Show_Main_Interface(false);
  Show(Widgets.Window, true);
  Show(Widgets.Section_List, true);
  // Until an entry is chosen the button shows a neutral caption and no currency.
  Set_Button(Text(Get_Engine(), Table::Texts_Interface, 126), No_Icon);
  Set_Text(Widgets.Requirement, "");
  const std::string applied = Text(Get_Engine(), Table::Texts_Interface, 26);
  const std::optional<Wearer_Fields> w = Wearer_Of(*hub);
  // A look index outside its list (a damaged save) marks nothing.
  auto mark = [&](int section, int index, int count) {
    if (index >= 0 && index < count) Set_Label(section, index, applied);
  };
  // Without a wearer no skin, eyes or colour is marked, but the window still opens.
  if (w) {
    mark(Skin, *w->Skin, Skin_Count);
    mark(Eyes, *w->Eyes, Eyes_Count);
    // Name colour 0 means the member wears none, so there is no entry to mark.
    if (*w->Name_Color != 0) mark(Name_Color, *w->Name_Color, Name_Color_Count);
  }
  // Only the player's own cat can change gender; for a partner or kitten the section is not
  // offered.
  Show(Widgets.Gender_Button, w && w->Controlled == 0);
  if (const Manager_Character* c = hub->Manager_Character.Get()) mark(Gender, c->Gender, Gender_Count);
  // The preview cat is shared with the wardrobe, so the wardrobe dresses it before it is looked at
  // here.
  if (Camp_Offline_Shop* shop = Get_Engine().Find_Component<Camp_Offline_Shop>())
    shop->Shop_Update_Appearance();
  else
    Log::Warning("The camp has no wardrobe shop to dress the preview cat");
}

void Camp_Offline_Barbershop::Barbershop_Choose_Section(int section) {
  Camp_Offline_GUI* gui = Gui();
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  if (!gui) return;
  // The list goes away before the range check, so an unknown section number leaves neither list
  // nor section on screen.
  Show(Widgets.Section_List, false);
  if (section < Name || section > Gender) return;  // no section shown
  Show(Widgets.Sections[section], true);
  const std::string no_requirement = Text(Get_Engine(), Table::Texts_Interface, 27);
  // Name, name colour and gender show the no-requirement line at once. Skin and eyes have no
  // branch because Choose_Entry writes their level line when an entry is picked.
  if (section == Name) {
    Set_Text(Widgets.Requirement, no_requirement);
    Set_Text_Colour(Widgets.Requirement, Green);
    // A rename has no item template; its price comes from Name_Change_Price and is paid in coins,
    // currency 0, hence the icon "UI/Currency_0".
    Set_Button(Text(Get_Engine(), Table::Texts_Interface, 22) + std::string(Button_Separator) + Text(Get_Engine(), Table::Texts_Interface, 2) +
                   std::to_string(Name_Change_Price),
               std::string(Currency_Icon_Prefix) + "0");
  } else if (section == Name_Color) {
    Set_Text(Widgets.Requirement, no_requirement);
    Set_Text_Colour(Widgets.Requirement, Green);
    // The hub may be missing here. The preview label then keeps its old text, while the interface
    // is still asked to reload the colour.
    const std::optional<Wearer_Fields> w = hub ? Wearer_Of(*hub) : std::nullopt;
    if (w) Set_Text(Widgets.Name_Preview, *w->Name);
    gui->Name_Color_ReLoad();
  } else if (section == Gender) {
    Set_Text(Widgets.Requirement, no_requirement);
    Set_Text_Colour(Widgets.Requirement, Green);
  }
}

// Shared by the four choice sections. It replaces the section's preview item, records the choice,
// shows the look, and sets the button to either the price or the owned state. It takes no money
// and saves nothing.
void Camp_Offline_Barbershop::Choose_Entry(const Entry_Choice& choice, int index) {
  if (index < 0 || index >= choice.Count) {
    Log::Warning("The barbershop has no " + std::string(Entry_Names[static_cast<std::size_t>(choice.Section)]) +
                 " " + std::to_string(index) + "; nothing is chosen");
    return;
  }
  Camp_Offline_GUI* gui = Gui();
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!gui || !inventory) return;
  const std::string path = std::string(choice.Template) + std::to_string(index);
  Object_Ref& item = this->*choice.Item;
  // The old item goes first, so a section holds at most one. If the new one cannot be made, an
  // earlier Chosen_ index stays but the item is empty, and the purchase methods stop because they
  // find no stats.
  if (item) Get_Engine().Destroy(item.Get());
  item = Object_Ref();
  if (!Get_Engine().Get_Resources().Has(path)) {
    Log::Warning("The barbershop has no item template \"" + path + "\"; the entry cannot be chosen");
    return;
  }
  // Without a preview cat the item hangs on the barbershop's own object.
  Scene_Object* parent = Preview() ? Preview() : &Object();
  Scene_Object* made = Get_Engine().Get_Resources().Instantiate(Get_Engine(), path);
  if (!made) return;
  made->Set_Parent(parent);
  item = Object_Ref(made);
  const Item_Stats* stats = made->Get_Component<Item_Stats>();
  if (!stats) Log::Warning("The barbershop's \"" + path + "\" carries no price; it cannot be bought");
  // Only skin and eyes have a texture slot, so the other sections leave the preview cat's layers
  // alone.
  if (choice.Texture_Slot) Set_Preview_Texture(choice.Look, index, this->*choice.Texture_Slot);
  this->*choice.Chosen = index;
  // Must follow the assignment above, because the preview reads Chosen_Name_Color.
  if (choice.Section == Name_Color) Show_Name_Color_Preview();

  const std::optional<Wearer_Fields> w = Wearer_Of(*hub);
  const int price = stats ? stats->Price : 0, currency = stats ? stats->Currency_Type : 0;
  const std::string price_icon = std::string(Currency_Icon_Prefix) + std::to_string(currency);
  // Gender has neither a level line nor an owned list: the button shows it as current or at its
  // price, and the rest is skipped.
  if (choice.Section == Gender) {
    const Manager_Character* c = hub->Manager_Character.Get();
    if (c && index == c->Gender)
      Set_Button(Text(Get_Engine(), Table::Texts_Interface, 72), Owned_Icon);
    else
      Set_Button(Text(Get_Engine(), Table::Texts_Interface, 25) + std::string(Button_Separator) + Text(Get_Engine(), Table::Texts_Interface, 2) +
                     std::to_string(price),
                 price_icon);
    return;
  }
  if (w && stats) {
    // With level 3 and a required level of 5 the line turns red and shows 5 in its first half and
    // 3 in its second. A level equal to the required one counts as enough and shows green.
    const int level = *w->Level, required = stats->Required_Level;
    Set_Text_Colour(Widgets.Requirement, level < required ? Red : Green);
    Set_Text(Widgets.Requirement,
             Text(Get_Engine(), Table::Texts_Interface, 28) + std::to_string(required) + std::string(Level_Separator) +
                 Text(Get_Engine(), Table::Texts_Interface, 29) + std::to_string(level));
  }
  // Gender has returned already, so the last case can only be the name colour.
  const std::vector<int>& owned = choice.Section == Skin   ? inventory->Owned_Skins
                                  : choice.Section == Eyes ? inventory->Owned_Eyes
                                                           : inventory->Owned_Name_Colors;
  if (Owned(owned, index)) {
    // -1 matches no entry, so without a wearer an owned entry is offered for use and not shown as
    // applied. An owned skin 4 gives row 32 while skin 2 is worn, and row 31 once 4 itself is
    // worn.
    const int current = !w ? -1 : choice.Section == Skin ? *w->Skin : choice.Section == Eyes ? *w->Eyes : *w->Name_Color;
    std::string text;
    if (choice.Section == Skin) text = Text(Get_Engine(), Table::Texts_Interface, index == current ? 31 : 32);
    if (choice.Section == Eyes) text = Text(Get_Engine(), Table::Texts_Interface, index == current ? 33 : 32);
    if (choice.Section == Name_Color) text = Text(Get_Engine(), Table::Texts_Interface, index == current ? 72 : 73);
    Set_Button(text, Owned_Icon);
  } else {
    Set_Button(Text(Get_Engine(), Table::Texts_Interface, 30) + std::string(Button_Separator) + Text(Get_Engine(), Table::Texts_Interface, 2) +
                   std::to_string(price),
               price_icon);
  }
}

void Camp_Offline_Barbershop::Barbershop_Choose_Skin(int skin) {
  Choose_Entry({Skin, Skin_Count, Skin_Template, &Camp_Offline_Barbershop::Preview_Skin,
                &Camp_Offline_Barbershop::Chosen_Skin, &Camp_Offline_Barbershop::Skin_Texture_ID, Look_Category::Skin},
               skin);
}

void Camp_Offline_Barbershop::Barbershop_Choose_Eyes(int eyes) {
  Choose_Entry({Eyes, Eyes_Count, Eyes_Template, &Camp_Offline_Barbershop::Preview_Eyes,
                &Camp_Offline_Barbershop::Chosen_Eyes, &Camp_Offline_Barbershop::Eyes_Texture_ID, Look_Category::Eyes},
               eyes);
}

// There is no texture to show; the colour is seen on the name preview label instead.
void Camp_Offline_Barbershop::Barbershop_Choose_Name_Color(int name_color) {
  Choose_Entry({Name_Color, Name_Color_Count, Name_Color_Template, &Camp_Offline_Barbershop::Preview_Name_Color,
                &Camp_Offline_Barbershop::Chosen_Name_Color, nullptr, Look_Category::Skin},
               name_color);
}

void Camp_Offline_Barbershop::Barbershop_Choose_Gender(int gender) {
  Choose_Entry({Gender, Gender_Count, Gender_Template, &Camp_Offline_Barbershop::Preview_Gender,
                &Camp_Offline_Barbershop::Chosen_Gender, nullptr, Look_Category::Skin},
               gender);
}

void Camp_Offline_Barbershop::Show_Name_Color_Preview() {
  Set_Text_Colour(Widgets.Name_Preview, Name_Color_Of(Chosen_Name_Color, Name_Palette::Interface));
}

void Camp_Offline_Barbershop::Set_Preview_Texture(Look_Category look, int index, std::int32_t slot) {
  // An index outside the category reads as 0 and a missing texture leaves the
  // layer as it was, each with its log line.
  if (Scene_Object* cat = Preview()) Apply_Look_Texture(*cat, look, index, "the barbershop's preview cat", slot);
}

// ----------------------------------------------------------------- buying

void Camp_Offline_Barbershop::Barbershop_Buy_Apply() {
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  // Checked once for all purchases: the helpers below dereference the inventory, and two of them
  // the interface, without testing again.
  if (!hub || !hub->Manager_Inventory || !Gui()) {
    Log::Warning("The barbershop has no hub or interface; nothing is bought");
    return;
  }
  // One press handles everything pending, in this order. Each step checks the wallet for itself,
  // so an earlier purchase can leave too little for a later one. An empty name field makes the
  // first step do nothing.
  Buy_Name(*hub);
  if (Chosen_Skin != -1) Buy_Look(*hub, Skin);
  if (Chosen_Eyes != -1) Buy_Look(*hub, Eyes);
  if (Chosen_Name_Color != -1) Buy_Name_Color(*hub);
  if (Chosen_Gender != -1) Buy_Gender(*hub);
}

// True only when the name was paid for, changed and saved.
bool Camp_Offline_Barbershop::Buy_Name(Manager_DB& hub) {
  Camp_Offline_GUI& gui = *Gui();
  auto* field = Widgets.Name_Input ? Widgets.Name_Input->Get_Component<UI_Input_Field>() : nullptr;
  if (!field || field->Text.empty()) return false;
  const std::string name = field->Text;
  // Emptied before the checks, so a refused or unaffordable name has to be typed again and a
  // second press cannot buy the same name twice.
  field->Text.clear();
  // -1 means the name is accepted. 27 and 28 are also the rows of the main menu texts that explain
  // the refusal; every other value gets the general message with the detail that the name could
  // not be checked.
  const int refusal = Character_Name_Rules::Rename_Refusal_Text(name, &Game_Bad_Word_Filter(Get_Engine()));
  if (refusal == 27) {
    Message(Text(Get_Engine(), Table::Texts_Main_Menu, 27));
    return false;
  }
  if (refusal == 28) {
    Message(Text(Get_Engine(), Table::Texts_Main_Menu, 28));
    return false;
  }
  if (refusal != -1) {
    Message(Text(Get_Engine(), Table::Texts_Main_Menu, 34) + std::string(Character_Name_Rules::Cannot_Check_Detail));
    return false;
  }
  int& coins = hub.Manager_Inventory->Currencies[Manager_Inventory::Coins];
  if (coins < Name_Change_Price) {
    Message(Not_Enough_Text(Get_Engine(), 0, Text(Get_Engine(), Table::Texts_Interface, 35)));
    return false;
  }
  // A price of 0 or less is not on sale, so the name stays as it is.
  if (Name_Change_Price <= 0) return false;
  const std::optional<Wearer_Fields> w = Wearer_Of(hub);
  // The wearer is settled before the coins are taken; otherwise the player could pay without
  // anyone being renamed. With a price of 100, a wallet of 120 then drops to 20.
  if (!w) return false;
  coins -= Name_Change_Price;
  Show_Money();
  *w->Name = name;
  // Called after the new name is stored, so the interface can show it.
  gui.Set_Character_Name_And_Level();
  Message(Text(Get_Engine(), Table::Texts_Interface, 36));
  hub.Save_Data(true);
  return true;
}

// Skin and eyes follow the same path and differ in the lists, fields and text rows they use. An
// owned look is put on for free, an unowned one is bought first.
void Camp_Offline_Barbershop::Buy_Look(Manager_DB& hub, int section) {
  const bool skin = section == Skin;
  const int n = skin ? Chosen_Skin : Chosen_Eyes;
  // Price and level are read from the item made when the entry was chosen, so the player is
  // charged what the button showed.
  const Scene_Object* item = (skin ? Preview_Skin : Preview_Eyes).Get();
  const Item_Stats* stats = item ? item->Get_Component<Item_Stats>() : nullptr;
  const std::optional<Wearer_Fields> w = Wearer_Of(hub);
  std::vector<int>& owned = skin ? hub.Manager_Inventory->Owned_Skins : hub.Manager_Inventory->Owned_Eyes;
  if (!stats || !w || n < 0 || n >= static_cast<int>(owned.size())) return;
  const int level = *w->Level, required = stats->Required_Level, c = stats->Currency_Type, price = stats->Price;
  const std::string applied = Text(Get_Engine(), Table::Texts_Interface, skin ? 31 : 33);
  // Puts the look on and updates body, button and marks. It neither takes money nor saves, so each
  // path that calls it must save afterwards.
  auto apply = [&](const std::string& message) {
    *(skin ? w->Skin : w->Eyes) = n;
    // The stored index alone does not change the cat in the camp; its body is told to put on the
    // new layer.
    if (Scene_Object* body = Find_With_Tag(Local_Player_Tag))
      body->Send_Message(skin ? "Apply_Skin" : "Apply_Eyes", {}, Message_Need::Optional);
    Set_Button(applied, Owned_Icon);
    // All marks are cleared before the new one is set, so only one entry reads as applied.
    Clear_Labels(section, 0);
    Set_Label(section, n, Text(Get_Engine(), Table::Texts_Interface, 26));
    Message(message);
  };
  if (Owned(owned, n)) {
    // Owning a look does not lift its level requirement, since it can be bought before the member
    // may wear it.
    if (level < required) {
      Message(Text(Get_Engine(), Table::Texts_Interface, skin ? 41 : 44));
      return;
    }
    apply(applied);
    hub.Save_Data(true);
    return;
  }
  // The currency number comes from the item and indexes the wallet next, so it has to be within
  // range.
  if (c < 0 || c >= Manager_Inventory::Currency_Count) return;
  int& wallet = hub.Manager_Inventory->Currencies[static_cast<std::size_t>(c)];
  if (wallet < price) {
    Message(Not_Enough_Text(Get_Engine(), c, Text(Get_Engine(), Table::Texts_Interface, skin ? 40 : 48)));
    return;
  }
  if (price <= 0) return;
  wallet -= price;
  // Ownership is recorded before the level is looked at. At level 3, with 5 required, a price of
  // 50 and 80 in the wallet, the player ends with 30 and owns the look, but the member keeps the
  // old one until the level is reached.
  owned[static_cast<std::size_t>(n)] = 1;
  Show_Money();
  if (level < required) {
    Set_Button(Text(Get_Engine(), Table::Texts_Interface, 32), Owned_Icon);
    Message(Text(Get_Engine(), Table::Texts_Interface, skin ? 38 : 43));
  } else {
    apply(Text(Get_Engine(), Table::Texts_Interface, skin ? 37 : 42));
  }
  hub.Save_Data(true);
}

// Buys a colour and puts it on at once, or switches an owned one on and off without charge.
void Camp_Offline_Barbershop::Buy_Name_Color(Manager_DB& hub) {
  Camp_Offline_GUI& gui = *Gui();
  const int n = Chosen_Name_Color;
  const Scene_Object* item = Preview_Name_Color.Get();
  const Item_Stats* stats = item ? item->Get_Component<Item_Stats>() : nullptr;
  const std::optional<Wearer_Fields> w = Wearer_Of(hub);
  std::vector<int>& owned = hub.Manager_Inventory->Owned_Name_Colors;
  if (!stats || !w || n < 0 || n >= static_cast<int>(owned.size())) return;
  // Moves the mark to one entry. Index 0 clears the marks and sets none, as it stands for no
  // colour.
  auto mark_only = [&](int index) {
    Clear_Labels(Name_Color, 1);
    if (index > 0) Set_Label(Name_Color, index, Text(Get_Engine(), Table::Texts_Interface, 26));
  };
  if (Owned(owned, n)) {
    // Applying the colour already worn takes it off: with colour 5 worn and chosen, the stored
    // value becomes 0 and the button offers it again.
    if (n == *w->Name_Color) {
      *w->Name_Color = 0;
      Set_Button(Text(Get_Engine(), Table::Texts_Interface, 73), Owned_Icon);
      mark_only(0);
      Message(Text(Get_Engine(), Table::Texts_Interface, 143));
    } else {
      *w->Name_Color = n;
      Set_Button(Text(Get_Engine(), Table::Texts_Interface, 72), Owned_Icon);
      mark_only(n);
      Message(Text(Get_Engine(), Table::Texts_Interface, 142));
    }
    // Comes after the stored colour has changed, as it does on the purchase path below.
    gui.Name_Color_ReLoad();
    hub.Save_Data(true);
    return;
  }
  const int c = stats->Currency_Type, price = stats->Price;
  if (c < 0 || c >= Manager_Inventory::Currency_Count) return;
  int& wallet = hub.Manager_Inventory->Currencies[static_cast<std::size_t>(c)];
  if (wallet < price) {
    Message(Not_Enough_Text(Get_Engine(), c, Text(Get_Engine(), Table::Texts_Interface, 144)));
    return;
  }
  if (price <= 0) return;
  wallet -= price;
  owned[static_cast<std::size_t>(n)] = 1;
  Show_Money();
  *w->Name_Color = n;
  gui.Name_Color_ReLoad();
  Set_Button(Text(Get_Engine(), Table::Texts_Interface, 72), Owned_Icon);
  mark_only(n);
  Message(Text(Get_Engine(), Table::Texts_Interface, 141));
  hub.Save_Data(true);
}

// Gender is not kept in an owned list, so every change is paid for, including a change back.
void Camp_Offline_Barbershop::Buy_Gender(Manager_DB& hub) {
  const std::optional<Wearer_Fields> w = Wearer_Of(hub);
  Manager_Character* character = hub.Manager_Character.Get();
  if (!w || w->Controlled != 0 || !character) return;  // only the own cat changes gender
  const int g = Chosen_Gender;
  const Scene_Object* item = Preview_Gender.Get();
  const Item_Stats* stats = item ? item->Get_Component<Item_Stats>() : nullptr;
  if (!stats) return;
  // Choosing the present gender stops here, before the wallet is touched.
  if (g == character->Gender) {
    Message(Text(Get_Engine(), Table::Texts_Interface, 47));
    return;
  }
  const int c = stats->Currency_Type, price = stats->Price;
  if (c < 0 || c >= Manager_Inventory::Currency_Count) return;
  int& wallet = hub.Manager_Inventory->Currencies[static_cast<std::size_t>(c)];
  if (wallet < price) {
    Message(Not_Enough_Text(Get_Engine(), c, Text(Get_Engine(), Table::Texts_Interface, 46)));
    return;
  }
  if (price < 1) return;
  wallet -= price;
  Show_Money();
  character->Gender = g;
  Set_Button(Text(Get_Engine(), Table::Texts_Interface, 45), Owned_Icon);
  Clear_Labels(Gender, 0);
  Set_Label(Gender, g, Text(Get_Engine(), Table::Texts_Interface, 26));
  Message(Text(Get_Engine(), Table::Texts_Interface, 45));
  hub.Save_Data(true);
}

// ----------------------------------------------------------------- closing

void Camp_Offline_Barbershop::Barbershop_Close_Section() {
  // Without this reset the next press on the buy button would also handle an entry picked in the
  // section just left. The preview items stay until another choice in their section replaces them.
  Chosen_Skin = Chosen_Eyes = Chosen_Name_Color = Chosen_Gender = -1;
  Clear_Name_Input();
  Set_Text(Widgets.Requirement, "");
  Set_Button(Text(Get_Engine(), Table::Texts_Interface, 126), No_Icon);
  Show(Widgets.Section_List, true);
  // All sections are hidden, so the method need not know which one was open.
  for (const Object_Ref& section : Widgets.Sections) Show(section, false);
}

// Undoes Open and any section state in one go, so it also works while a section is still showing.
void Camp_Offline_Barbershop::Barbershop_Close() {
  Show_Main_Interface(true);
  Show(Widgets.Window, false);
  Chosen_Skin = Chosen_Eyes = Chosen_Name_Color = Chosen_Gender = -1;
  Clear_Name_Input();
  Show(Widgets.Section_List, false);
  for (const Object_Ref& section : Widgets.Sections) Show(section, false);
  // Another family member may be steered at the next visit, so the marks are dropped here and Open
  // sets them afresh.
  Clear_Labels(Skin, 0);
  Clear_Labels(Eyes, 0);
  Clear_Labels(Gender, 0);
  Clear_Labels(Name_Color, 1);  // entry 0 is never marked
  // Gives the shared preview cat its own look back, undoing skins and eyes that were tried on but
  // not bought.
  Barbershop_Update_Appearance();
  if (Scene_Object* cat = Preview()) cat->Set_Active(false);
}

void Camp_Offline_Barbershop::Barbershop_Update_Appearance() {
  // A second start supersedes the first, so the later own look wins.
  Stop_Routine(Preview_Run_);
  Preview_Run_ = Start_Routine(Update_Preview_Routine());
}

// Redresses the preview cat from the player's own character, whichever member is steered.
Routine Camp_Offline_Barbershop::Update_Preview_Routine() {
  if (Scene_Object* cat = Preview()) cat->Set_Active(true);
  co_await Wait_End_Of_Frame();
  // Looked up after the wait, so no pointer into the hub is held while the routine is suspended.
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  const Manager_Character* c = hub ? hub->Manager_Character.Get() : nullptr;
  // Without a character the cat keeps the textures it has.
  if (!c) co_return;
  Set_Preview_Texture(Look_Category::Skin, c->Skin, Skin_Texture_ID);
  Set_Preview_Texture(Look_Category::Eyes, c->Eyes, Eyes_Texture_ID);
}

// The shop is searched for on each entry and uses its own reference to the interface, which is why
// the parameter stays unnamed.
void Trigger_Camp_Offline_Barbershop::Entered(Camp_Offline_GUI&) {
  if (Camp_Offline_Barbershop* shop = Get_Engine().Find_Component<Camp_Offline_Barbershop>())
    shop->Open();
  else
    Log::Warning("The barbershop's trigger finds no barbershop in the camp");
}

}  // namespace wh
