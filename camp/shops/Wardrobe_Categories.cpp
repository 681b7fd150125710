/*
 * Holds one constant table row per wardrobe category and answers questions about a slot from it:
 * item counts, preview paths and message texts go from the slot to its row, and from there to the
 * look, resource or text it names. The owned flags are the exception, picked by a switch because
 * they live in the inventory.
 */
#include "camp/shops/Wardrobe_Categories.h"

#include "core/Manager_Inventory.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

// The costumes' and footwear's preview objects carry only their price record;
// the look itself is the texture of the same index. Trails are previewed by
// the shop's own trail objects.
constexpr std::array<Wardrobe_Category, Wardrobe_Slot_Count> Categories{{
    {Wardrobe_Slot::Headwear, Look_Category::Headwear, "Shop_Choose_Headwear", "Section_Headwear", 0,
     "Prefabs/Headwear/Headwear_", 74, 12, "Equip_Headwear"},
    {Wardrobe_Slot::Glasses, Look_Category::Glasses, "Shop_Choose_Glasses", "Section_Glasses", 1,
     "Prefabs/Glasses/Glasses_", 80, 13, "Equip_Glasses"},
    {Wardrobe_Slot::Collar, Look_Category::Collar, "Shop_Choose_Collar", "Section_Collars", 2,
     "Prefabs/Collars/Collar_", 86, 14, "Equip_Collar"},
    {Wardrobe_Slot::Trail, Look_Category::Trail, "Shop_Choose_Trail", "Section_Trails", 20,
     "Prefabs/Trails/shop_Trail_", 128, 17, "Equip_Trail"},
    {Wardrobe_Slot::Costume, Look_Category::Costume, "Shop_Choose_Costume", "Section_Costumes", 3,
     "Prefabs/Costumes/Costume_", 92, 15, "Equip_Costume"},
    {Wardrobe_Slot::Footwear, Look_Category::Footwear, "Shop_Choose_Footwear", "Section_Footwear", 4,
     "Prefabs/Footwear/Footwear_", 98, 16, "Equip_Footwear"},
    {Wardrobe_Slot::Backpack, Look_Category::Backpack, "Shop_Choose_Backpack", "Section_Backpacks", 30,
     "Prefabs/Backpacks/Backpack_", 158, 24, "Equip_Backpack"},
}};

}  // namespace

const std::array<Wardrobe_Category, Wardrobe_Slot_Count>& Wardrobe_Categories() { return Categories; }

// Indexes the table by the slot's number with no search or bounds check, so the rows must stay in
// the order of Wardrobe_Slot and `slot` must be one of its seven values.
const Wardrobe_Category& Wardrobe_Info(Wardrobe_Slot slot) { return Categories[static_cast<std::size_t>(slot)]; }

// A look category with no row in the table gives nothing.
std::optional<Wardrobe_Slot> Wardrobe_Slot_Of(Look_Category look) {
  for (const Wardrobe_Category& c : Categories)
    if (c.Look == look) return c.Slot;
  return std::nullopt;
}

int Wardrobe_Item_Count(Wardrobe_Slot slot) { return Look_Info(Wardrobe_Info(slot).Look).Item_Count; }

std::vector<int>& Owned_Flags(Manager_Inventory& inventory, Wardrobe_Slot slot) {
  switch (slot) {
    case Wardrobe_Slot::Headwear: return inventory.Owned_Headwear;
    case Wardrobe_Slot::Glasses: return inventory.Owned_Glasses;
    case Wardrobe_Slot::Collar: return inventory.Owned_Collar;
    case Wardrobe_Slot::Trail: return inventory.Owned_Trail;
    case Wardrobe_Slot::Costume: return inventory.Owned_Costume;
    case Wardrobe_Slot::Footwear: return inventory.Owned_Footwear;
    // Backpack leaves the switch for the return below, which also gives every path a return value.
    case Wardrobe_Slot::Backpack: break;
  }
  return inventory.Owned_Backpack;
}

std::string Wardrobe_Preview_Path(Wardrobe_Slot slot, int index) {
  return std::string(Wardrobe_Info(slot).Preview_Prefix) + std::to_string(index);
}

// The row is the category's base plus the message's offset: Level_Too_Low for headwear is 74 + 5 =
// 79, just before the glasses' rows begin at 80.
const std::string& Wardrobe_Message_Text(Engine& engine, Wardrobe_Slot slot, Wardrobe_Message message) {
  return Text(engine, Table::Texts_Interface, Wardrobe_Info(slot).Message_Base + static_cast<int>(message));
}

}  // namespace wh
