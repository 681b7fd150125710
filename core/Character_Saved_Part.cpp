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

class Character_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Character_Table; }
  int Order() const override { return 40; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Character s;
    if (const auto* c = hub.Manager_Character.Get())
      s = {c->Character_Name, c->Skin, c->Eyes, c->Name_Color, c->Gender, c->Level, c->VIP_Level, c->EXP, c->HP};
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
    if (!c) return;
    c->Character_Name = s.Name;
    c->Skin = s.Skin;
    c->Eyes = s.Eyes;
    c->Name_Color = s.Name_Color;
    c->Gender = s.Gender;
    c->Level = s.Level;
    c->VIP_Level = s.Level_VIP;
    c->EXP = s.Exp;
    c->HP = s.HP;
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
