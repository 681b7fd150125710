// The camp's experience shop: for coins, the steered family member buys
// exactly the experience it lacks to its next level, two coins a point, so
// one purchase always raises it one level. The trigger at the shop's station
// fills the panel and opens it; the panel's buy button pays.
#pragma once

#include <string>

#include "camp/Camp_Station_Triggers.h"
#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_GUI;
class Manager_DB;
struct Stats_Panel_Values;

class Camp_Offline_Shop_Exp : public Component {
 public:
  static constexpr int Coins_Per_Exp = 2;

  // The panel and what it writes, handed over by the camp's builder.
  struct Panel_Widgets {
    Object_Ref Window, Name, Experience, Bar, Buy_Text;
  };

  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  Panel_Widgets Widgets;

  void Awake() override;
  // The buy button: checks the level cap and the coins, pays, adds the
  // missing experience to the steered member, refreshes and saves.
  void Shop_Exp_Buy();
  // The station's trigger: fills the panel for the steered member (the
  // texts stay as they were for one outside the family) and opens it.
  void Open();

  // "Increase a level\nfor 160": the price of the missing experience.
  static std::string Buy_Text(Engine& engine, int exp, int exp_need);

 private:
  void Fill_Panel(const Stats_Panel_Values& v);
};

class Trigger_Camp_Offline_Exp_Shop final : public Camp_Station_Trigger {
  void Entered(Camp_Offline_GUI& gui) override;
};

}  // namespace wh
