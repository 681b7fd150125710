/*
 * Turns the stored stats of the steered cat into ready texts and bar fills. Stats_Panel_Of first
 * copies the member's values into one Member_Stats, whichever manager holds them, then formats
 * them along a single path, so every member is written alike.
 */
#include "camp/Stats_Panel.h"

#include <cstdint>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Math_Func.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

constexpr int Level_Prefix_Text = 0, Highest_Level_Text = 4;  // of the interface texts

struct Member_Stats {
  std::string Name;
  int Level = 0, HP = 0, HP_Cap = 0, EXP = 0, EXP_Need = 0;
};

std::string Pair(int value, int maximum) {
  return std::to_string(value) + std::string(Stats_Value_Separator) + std::to_string(maximum);
}

}  // namespace

std::optional<Stats_Panel_Values> Stats_Panel_Of(const Manager_DB& hub) {
  const Manager_Character* c = hub.Manager_Character.Get();
  // Needed even when the partner or a kitten is steered, because the level cap below is read from
  // the character state.
  if (!c) return std::nullopt;
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  const int controlled = f ? f->Controlled_Character : 0;
  Member_Stats m;
  if (controlled == 0) {
    m = {c->Character_Name, c->Level, c->HP, c->HP_Cap, c->EXP, c->EXP_To_Next_Level};
  } else if (f && controlled == 1) {
    m = {f->Partner_Name, f->Partner_Level, f->Partner_HP, f->Partner_HP_Cap, f->Partner_Exp, f->Partner_Exp_To_New_Level};
  } else if (f && controlled >= 2 && controlled <= 4) {
    // Kittens are members 2 to 4 while their arrays start at 0, so member 4 reads entry 2.
    const auto k = static_cast<std::size_t>(controlled - 2);
    m = {f->Kitten_Names[k], f->Kitten_Level[k], f->Kitten_HP[k], f->Kitten_HP_Cap[k], f->Kitten_Exp[k],
         f->Kitten_Exp_To_New_Level[k]};
  } else {
    return std::nullopt;
  }
  Stats_Panel_Values v;
  // No space is put between the prefix and the number; any gap has to come from the table text.
  v.Name = m.Name + std::string(Stats_Name_Separator) + Text(hub.Get_Engine(), Table::Texts_Interface, Level_Prefix_Text) +
           std::to_string(m.Level);
  v.Health = Pair(m.HP, m.HP_Cap);
  v.Health_Fill = Math_Func::Bar_Fill(m.HP, m.HP_Cap);
  v.Level = m.Level;
  v.EXP = m.EXP;
  v.EXP_Need = m.EXP_Need;
  // One cap serves all members. At the cap the experience text and bar stop following the numbers,
  // but EXP and EXP_Need still carry them.
  v.At_Level_Cap = m.Level >= c->Level_Cap;
  if (!v.At_Level_Cap) {
    v.Experience = Pair(m.EXP, m.EXP_Need);
    v.Experience_Fill = Math_Func::Bar_Fill(m.EXP, m.EXP_Need);
  } else {
    v.Experience = Text(hub.Get_Engine(), Table::Texts_Interface, Highest_Level_Text);
    v.Experience_Fill = 1;
  }
  return v;
}

}  // namespace wh
