// The inventory's part of the saved game: what the cat wears, its currencies
// and every owned list at the inventory's own lengths.
#include <array>
#include <memory>
#include <utility>

#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"

namespace wh::save {
namespace {

// The owned lists in the same order on both sides.
template <class Inventory, class Saved>
auto Owned_Pairs(Inventory& inv, Saved& s) {
  // The order is a rule: Apply tells wearables from the rest by position, so the seven wearable
  // lists must stay first and new ones go before the skins. The pairs hold pointers, so they serve
  // only while both the inventory and the record live.
  return std::array{std::pair{&inv.Owned_Headwear, &s.Headwear_Owned}, std::pair{&inv.Owned_Glasses, &s.Glasses_Owned},
                    std::pair{&inv.Owned_Collar, &s.Collars_Owned},    std::pair{&inv.Owned_Trail, &s.Trails_Owned},
                    std::pair{&inv.Owned_Backpack, &s.Backpacks_Owned}, std::pair{&inv.Owned_Costume, &s.Costumes_Owned},
                    std::pair{&inv.Owned_Footwear, &s.Footwear_Owned}, std::pair{&inv.Owned_Skins, &s.Skins_Owned},
                    std::pair{&inv.Owned_Eyes, &s.Eyes_Owned},         std::pair{&inv.Owned_Name_Colors, &s.Name_Colors_Owned}};
}

// One table serves both directions, so a field linked here is captured and applied alike.
constexpr Field_Links Worn_And_Held{Link(&Manager_Inventory::Equipped_Headwear, &Saved_Inventory::Headwear),
                                    Link(&Manager_Inventory::Equipped_Glasses, &Saved_Inventory::Glasses),
                                    Link(&Manager_Inventory::Equipped_Costume, &Saved_Inventory::Costume),
                                    Link(&Manager_Inventory::Equipped_Footwear, &Saved_Inventory::Footwear),
                                    Link(&Manager_Inventory::Equipped_Collar, &Saved_Inventory::Collar),
                                    Link(&Manager_Inventory::Equipped_Trail, &Saved_Inventory::Trail),
                                    Link(&Manager_Inventory::Equipped_Backpack, &Saved_Inventory::Backpack),
                                    Link(&Manager_Inventory::Currencies, &Saved_Inventory::Currencies)};

// Entry 0 of the seven wearable lists stands for nothing worn and is not stored.
constexpr std::size_t Wearable_Lists = 7;

// Copies between the live inventory and a record by way of the two tables above, so a new list or
// field is added there and not in the methods.
class Inventory_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Inventory_Table; }
  int Order() const override { return 50; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Inventory s;
    // With no inventory on the hub the record keeps its defaults and is still written.
    if (const auto* inv = hub.Manager_Inventory.Get()) {
      Worn_And_Held.Capture(*inv, s);
      for (auto [held, saved] : Owned_Pairs(*inv, s)) *saved = *held;
    }
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    auto* inv = hub.Manager_Inventory.Get();
    // The record takes the inventory's list lengths before it is read.
    Saved_Inventory s;
    if (inv)
      for (auto [held, saved] : Owned_Pairs(*inv, s)) saved->assign(held->size(), 0);
    // The table is read even when there is no inventory to receive it; the record is then dropped.
    Read_Table(table, s);
    if (!inv) return;
    Worn_And_Held.Apply(s, *inv);
    std::size_t list = 0;
    for (auto [held, saved] : Owned_Pairs(*inv, s)) {
      // Positions 0 to 6 start at entry 1, leaving the inventory's own entry 0 untouched; skins,
      // eyes and name colors, at 7 to 9, start at 0 because their first entry is a real item.
      const std::size_t first = list++ < Wearable_Lists ? 1 : 0;
      // Both lengths bound the copy, so if reading changed the record's length, entries beyond the
      // shorter list keep what the inventory had.
      for (std::size_t i = first; i < held->size() && i < saved->size(); ++i) (*held)[i] = (*saved)[i];
    }
  }

  void Reset(Manager_DB& hub) override {
    if (auto* inv = hub.Manager_Inventory.Get()) inv->Reset_To_New_Game();
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Inventory_Part() { return std::make_unique<Inventory_Saved_Part>(); }

}  // namespace wh::save
