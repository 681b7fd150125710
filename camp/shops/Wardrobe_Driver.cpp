/*
 * Writes two text lines that a driver script can print or compare: the outfit stored for the
 * steered member, and the state of the wardrobe window. The wardrobe line sets what is chosen,
 * what the preview cat shows and what the steered cat wears side by side, so a script can see
 * where they differ. The last two are worked out from the numbers at the end of object and texture
 * names.
 */
#include "camp/shops/Wardrobe_Driver.h"

#include <cstdlib>
#include <optional>

#include "camp/Wearer_Look.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "engine/render/Shape_Material.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

// Pairs "category:index" of the categories whose value is not 0, or "none".
template <class Value_Of>
std::string Categories_Line(Value_Of value_of) {
  std::string line;
  for (const Wardrobe_Category& c : Wardrobe_Categories())
    if (const int v = value_of(c.Slot); v != 0)
      line += (line.empty() ? "" : ",") + std::string(Look_Info(c.Look).Name) + ":" + std::to_string(v);
  return line.empty() ? "none" : line;
}

// The number at the end of a resource's name ("Headwear_3", "Costumes/Costume_3").
int Index_In_Name(const std::string& name) {
  const std::size_t underscore = name.rfind('_');
  // Reads from behind the last underscore, so "Headwear_3" gives 3; a name with no underscore, or
  // with no number behind it, gives 0, which the lines treat as nothing.
  return underscore == std::string::npos ? 0 : std::atoi(name.c_str() + underscore + 1);
}

// The index of the item a preview object shows, from its name ("Headwear_3").
int Shown_Index(Camp_Offline_Shop& shop, Wardrobe_Slot slot) {
  Scene_Object* o = shop.Preview_Object(slot).Get();
  // An object that is switched off or about to be destroyed counts as showing nothing, even while
  // the shop still refers to it.
  if (!o || o->Destroy_Pending() || !o->Active_Self()) return 0;
  return Index_In_Name(o->Name());
}

// What the steered cat shows of a category: the index of its layer's texture,
// or of the item standing on its point (items are named after their resource).
int Worn_By_Cat(Scene_Object& cat, Wardrobe_Slot slot) {
  const Look_Category look = Wardrobe_Info(slot).Look;
  const Look_Category_Info& info = Look_Info(look);
  // A texture category has no item object to look for, so the layer's texture path tells the
  // index; a missing material or layer reads as 0.
  if (info.Kind == Look_Kind::Texture) {
    auto* material = cat.Get_Component_In_Children<Shape_Material>(true);
    const Layer_Texture* layer = material ? material->Layer(Texture_Property_Id(info.Texture_Property)) : nullptr;
    return layer ? Index_In_Name(layer->Path) : 0;
  }
  // The entries follow the order of Attach_Point from Head on, so a point added or moved there
  // must be matched here.
  const std::string_view paths[] = {Head_Point_Path, Eyes_Point_Path, Neck_Joint_Path, "", Back_Point_Path};
  const std::string_view path = paths[static_cast<int>(info.Point) - static_cast<int>(Attach_Point::Head)];
  Scene_Object* point = path.empty() ? &cat : cat.Find_Child(path);
  if (!point) return 0;
  // Items are matched by the last part of the resource path, so the folders are cut off; with no
  // slash, npos + 1 wraps to 0 and the whole prefix stays.
  const std::string prefix(info.Prefix.substr(info.Prefix.rfind('/') + 1));
  for (const Scene_Object* child : point->Children())
    if (!child->Destroy_Pending() && child->Active_Self() && child->Name().rfind(prefix, 0) == 0)
      return Index_In_Name(child->Name());
  return 0;
}

}  // namespace

std::string Describe_Outfit(Manager_DB& hub) {
  const int member = Controlled_Character_Value(hub);
  std::string line = "outfit: member=" + std::to_string(member);
  // A steered character outside the family has no wearer: the line still carries its member
  // number, with "-" for each category.
  std::optional<Wearer> wearer = Wearer_From_Controlled(member);
  for (const Wardrobe_Category& c : Wardrobe_Categories()) {
    const int* index = wearer ? Stored_Look_Index(hub, *wearer, c.Look) : nullptr;
    line += " " + std::string(Look_Info(c.Look).Name) + "=" + (index ? std::to_string(*index) : "-");
  }
  return line;
}

std::string Describe_Wardrobe(Camp_Offline_Shop& shop) {
  std::string line = "wardrobe: chosen=" + Categories_Line([&](Wardrobe_Slot s) { return shop.Chosen(s); });
  const UI_Text* level = nullptr;
  if (Scene_Object* o = shop.Widgets.Level_Line.Get()) level = o->Get_Component<UI_Text>();
  line += " level=";
  // Only the balance of red and green is read: the shops' Red gives "red", their Green gives
  // "green", and a colour with both equal also gives "green".
  if (!level || level->Text.empty()) line += "none";
  else line += level->Colour.r > level->Colour.g ? "red" : "green";
  const UI_Text* action = nullptr;
  if (Scene_Object* o = shop.Widgets.Action_Label.Get()) action = o->Get_Component<UI_Text>();
  line += " action=\"" + (action ? action->Text : std::string()) + "\"";
  const UI_Image* icon = nullptr;
  if (Scene_Object* o = shop.Widgets.Action_Icon.Get()) icon = o->Get_Component<UI_Image>();
  line += " icon=" + (icon && !icon->Sprite_Path().empty() ? icon->Sprite_Path() : std::string("none"));
  line += " preview=" + Categories_Line([&](Wardrobe_Slot s) { return Shown_Index(shop, s); });
  Scene_Object* cat = shop.Get_Engine().Find_With_Tag(Local_Player_Tag);
  // Here "-" means there is no local cat in the scene, while "none" means the cat is there with
  // nothing on.
  line += " cat=" + (cat ? Categories_Line([&](Wardrobe_Slot s) { return Worn_By_Cat(*cat, s); }) : "-");
  return line;
}

// Hub and shop are looked up each time a command runs, so registering can come before either
// exists.
void Register_Wardrobe_Driver(Script_Runner& runner) {
  runner.Register_Print("outfit", [&runner](const Script_Command& c) {
    Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
    if (!hub) return runner.Fail(c.Line, "print outfit: no hub yet");
    runner.Print(Describe_Outfit(*hub));
  });
  runner.Register_Command("expect_outfit", {1, 1, {}}, [&runner](const Script_Command& c) {
    Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
    if (!hub) return runner.Fail(c.Line, "expect_outfit: no hub yet");
    runner.Expect_Line(c, Describe_Outfit(*hub));
  });
  runner.Register_Print("wardrobe", [&runner](const Script_Command& c) {
    auto* shop = runner.Get_Engine().Find_Component<Camp_Offline_Shop>();
    if (!shop) return runner.Fail(c.Line, "print wardrobe: no wardrobe in this scene");
    runner.Print(Describe_Wardrobe(*shop));
  });
  runner.Register_Command("expect_wardrobe", {1, 1, {}}, [&runner](const Script_Command& c) {
    auto* shop = runner.Get_Engine().Find_Component<Camp_Offline_Shop>();
    if (!shop) return runner.Fail(c.Line, "expect_wardrobe: no wardrobe in this scene");
    runner.Expect_Line(c, Describe_Wardrobe(*shop));
  });
}

}  // namespace wh
