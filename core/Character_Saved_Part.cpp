// The cat's part of the saved game: name, looks, level and health. Its level
// is held to the character manager's cap and its skin and eyes to the
// inventory's lists. A second step at the end of a load works out the cat's
// stats from all that was loaded.
#include <memory>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"

namespace wh::save {
namespace {

constexpr Field_Links Cat_Fields{
    Link(&Manager_Character::Character_Name, &Saved_Character::Name), Link(&Manager_Character::Skin, &Saved_Character::Skin),
    Link(&Manager_Character::Eyes, &Saved_Character::Eyes),
    Link(&Manager_Character::Name_Color, &Saved_Character::Name_Color),
    Link(&Manager_Character::Gender, &Saved_Character::Gender), Link(&Manager_Character::Level, &Saved_Character::Level),
    Link(&Manager_Character::VIP_Level, &Saved_Character::Level_VIP), Link(&Manager_Character::EXP, &Saved_Character::Exp),
    Link(&Manager_Character::HP, &Saved_Character::HP)};

class Character_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Character_Table; }
  int Order() const override { return 40; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Character s;
    if (const auto* c = hub.Manager_Character.Get()) Cat_Fields.Capture(*c, s);
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Read_Limits limits;
    if (const auto* c = hub.Manager_Character.Get()) limits.Character_Level_Cap = c->Level_Cap;
    const Saved_Inventory lists;
    const auto* inv = hub.Manager_Inventory.Get();
    const auto skins = inv ? inv->Owned_Skins.size() : lists.Skins_Owned.size();
    const auto eyes = inv ? inv->Owned_Eyes.size() : lists.Eyes_Owned.size();
    Saved_Character s;
    Read_Table(table, s, limits, static_cast<int>(skins), static_cast<int>(eyes));
    auto* c = hub.Manager_Character.Get();
    if (c) Cat_Fields.Apply(s, *c);
  }

  void Reset(Manager_DB& hub) override {
    if (auto* c = hub.Manager_Character.Get()) c->Reset_To_New_Game();
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Character_Part() { return std::make_unique<Character_Saved_Part>(); }
std::unique_ptr<Saved_Part> Character_Stats_After_Load() {
  return Load_Step(130, 0, [](Manager_DB& hub) {
    if (auto* c = hub.Manager_Character.Get()) c->Calculate_All_Variables();
  });
}

}  // namespace wh::save
