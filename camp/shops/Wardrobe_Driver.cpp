#include "camp/shops/Wardrobe_Driver.h"

#include <cstdlib>
#include <optional>

#include "camp/Wearer_Look.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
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

// The index of the item a preview object shows, from its name ("Headwear_3").
int Shown_Index(Camp_Offline_Shop& shop, Wardrobe_Slot slot) {
  Scene_Object* o = shop.Preview_Object(slot).Get();
  if (!o || o->Destroy_Pending() || !o->Active_Self()) return 0;
  const std::string& name = o->Name();
  const std::size_t underscore = name.rfind('_');
  return underscore == std::string::npos ? 0 : std::atoi(name.c_str() + underscore + 1);
}

}  // namespace

std::string Describe_Outfit(Manager_DB& hub) {
  const int member = Controlled_Character_Value(hub);
  std::string line = "outfit: member=" + std::to_string(member);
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
  if (!level || level->Text.empty()) line += "none";
  else line += level->Colour.r > level->Colour.g ? "red" : "green";
  const UI_Text* action = nullptr;
  if (Scene_Object* o = shop.Widgets.Action_Label.Get()) action = o->Get_Component<UI_Text>();
  line += " action=\"" + (action ? action->Text : std::string()) + "\"";
  const UI_Image* icon = nullptr;
  if (Scene_Object* o = shop.Widgets.Action_Icon.Get()) icon = o->Get_Component<UI_Image>();
  line += " icon=" + (icon && !icon->Sprite_Path().empty() ? icon->Sprite_Path() : std::string("none"));
  line += " preview=" + Categories_Line([&](Wardrobe_Slot s) { return Shown_Index(shop, s); });
  return line;
}

void Register_Wardrobe_Driver(Script_Runner& runner) {
  runner.Register_Print("outfit", [&runner](const Script_Command& c) {
    Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
    if (!hub) return runner.Fail(c.Line, "print outfit: no hub yet");
    runner.Print(Describe_Outfit(*hub));
  });
  runner.Register_Print("wardrobe", [&runner](const Script_Command& c) {
    auto* shop = runner.Get_Engine().Find_Component<Camp_Offline_Shop>();
    if (!shop) return runner.Fail(c.Line, "print wardrobe: no wardrobe in this scene");
    runner.Print(Describe_Wardrobe(*shop));
  });
}

}  // namespace wh
