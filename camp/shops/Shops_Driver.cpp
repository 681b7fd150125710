/*
 * Turns the steered member's stored look and the preview cat's object tree into single text lines
 * that a driver script can print, and in the look's case compare. The look is asked of the hub,
 * while the preview is read from the objects under the shop's cat, recognised by their names. Hub
 * and shop are looked up when a command runs, so registering needs neither.
 */
#include "camp/shops/Shops_Driver.h"

#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "camp/Name_Colors.h"
#include "camp/Wearer_Look.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "core/Cat_Look.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Engine.h"
#include "engine/Scene_Object.h"
#include "engine/driver/Script_Runner.h"

namespace wh {
namespace {

// The template folders of the models a preview cat carries, by the name a
// model of each is made with. (The barbershop's entries and a chosen
// costume's stand there too, as price records with nothing drawn: they are
// not models.)
struct Model_Folder {
  std::string_view Name_Prefix, Folder;
};
constexpr std::array<Model_Folder, 5> Model_Folders = {{{"Headwear_", "Headwear/"},
                                                        {"Glasses_", "Glasses/"},
                                                        {"Collar_", "Collars/"},
                                                        {"shop_Trail_", "Trails/"},
                                                        {"Backpack_", "Backpacks/"}}};

// A name counts only when a known prefix is followed by digits and nothing else: "Headwear_3"
// gives "Headwear/Headwear_3", while "Headwear_" and "Headwear_3b" give nothing.
std::optional<std::string> Template_Of(const std::string& name) {
  for (const Model_Folder& m : Model_Folders) {
    if (name.size() <= m.Name_Prefix.size() || name.compare(0, m.Name_Prefix.size(), m.Name_Prefix) != 0) continue;
    bool digits = true;
    // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
    for (std::size_t i = m.Name_Prefix.size(); i < name.size(); ++i)
      digits = digits && std::isdigit(static_cast<unsigned char>(name[i]));
    if (digits) return std::string(m.Folder) + name;
  }
  return std::nullopt;
}

// Walks depth first in child order and appends each model with a leading space, so a tree without
// models leaves the caller's heading unchanged.
void Collect_Models(const Scene_Object& o, std::string& line) {
  for (const Scene_Object* child : o.Children()) {
    // An object waiting to be destroyed can still hang in the tree; skipping it keeps a model on
    // its way out off the line.
    if (child->Destroy_Pending()) continue;
    if (std::optional<std::string> t = Template_Of(child->Name())) {
      line += " " + *t;
      continue;  // a model's own parts are not models
    }
    Collect_Models(*child, line);
  }
}

// Lists the indices whose flag is not 0: {1, 0, 1} gives "0,2", and a list with nothing owned
// gives "-".
std::string Owned(const std::vector<int>& flags) {
  std::string out;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i] != 0) out += (out.empty() ? "" : ",") + std::to_string(i);
  return out.empty() ? "-" : out;
}

}  // namespace

std::string Describe_Look(Manager_DB& hub) {
  const std::optional<Wearer> wearer = Controlled_Wearer(hub);
  if (!wearer) return {};
  const Cat_Look look = Stored_Look(hub, *wearer);
  std::string line = "look: member=" + std::to_string(static_cast<int>(*wearer)) +
                     " skin=" + std::to_string(look.Skin) + " eyes=" + std::to_string(look.Eyes) +
                     " ncolor=" + std::to_string(Controlled_Name_Color_Index(hub).value_or(0)) +
                     " costume=" + std::to_string(look.Costume) + " footwear=" + std::to_string(look.Footwear) +
                     " headwear=" + std::to_string(look.Headwear) + " glasses=" + std::to_string(look.Glasses) +
                     " collar=" + std::to_string(look.Collar) + " trail=" + std::to_string(look.Trail) +
                     " backpack=" + std::to_string(look.Backpack);
  // Without an inventory the line ends at the backpack, with no owned lists at all.
  if (const Manager_Inventory* inv = hub.Manager_Inventory.Get())
    line += " owned_sk=" + Owned(inv->Owned_Skins) + " owned_ey=" + Owned(inv->Owned_Eyes) +
            " owned_nc=" + Owned(inv->Owned_Name_Colors);
  return line;
}

std::string Describe_Preview(Engine& engine) {
  std::string line = "preview:";
  const Camp_Offline_Shop* shop = engine.Find_Component<Camp_Offline_Shop>();
  if (const Scene_Object* cat = shop ? shop->Preview_Cat.Get() : nullptr) Collect_Models(*cat, line);
  return line;
}

void Register_Shops_Driver(Script_Runner& runner) {
  // Reports the failure itself, so callers just stop on null. The commands keep their own copy of
  // it, since this local is gone once registering returns; the runner is held by reference and
  // must outlive them.
  auto hub_or_fail = [&runner](const Script_Command& c) {
    Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
    if (!hub) runner.Fail(c.Line, "no hub yet");
    return hub;
  };
  runner.Register_Print("look", [&runner, hub_or_fail](const Script_Command& c) {
    if (Manager_DB* hub = hub_or_fail(c)) {
      std::string line = Describe_Look(*hub);
      if (line.empty()) runner.Fail(c.Line, "the steered character is none of the family");
      else runner.Print(line);
    }
  });
  runner.Register_Command("expect_look", {1, 1, {}}, [&runner, hub_or_fail](const Script_Command& c) {
    Manager_DB* hub = hub_or_fail(c);
    if (!hub) return;
    runner.Expect_Line(c, Describe_Look(*hub));
  });
  runner.Register_Print("preview", [&runner](const Script_Command&) {
    runner.Print(Describe_Preview(runner.Get_Engine()));
  });
}

}  // namespace wh
