// The camp's garden: eight beds, each shown empty, growing or ripe. The
// player walks onto an empty bed and presses "Plant seed": the steered cat
// digs for two seconds and a seed is planted on the server's day. A seed has
// grown once the server's day is another one (the account manager decides,
// core/Manager_Account_Status), and the ripe plant shows from the next visit
// of the camp; reaping it digs again and pays a fixed harvest.
//
// A dig holds its bed from the press on: a second press while it runs, or
// walking onto another bed meanwhile, plants or reaps nothing more.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Camp_Offline_GUI;

class Camp_Offline_Farm : public Component {
 public:
  static constexpr int Bed_Count = 8;
  static constexpr double Dig_Seconds = 2;  // [Units: s of game time]
  // What every harvest pays, whatever the bed, day or level.
  static constexpr int Harvest_Coins = 100, Harvest_Gems = 20;
  // The garden sign over the farm, in the camp's label list.
  static constexpr int Garden_Sign_Label = 20;

  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  std::array<Object_Ref, Bed_Count> Empty_Beds, Growing_Plants, Ripe_Plants;
  int Bed_To_Plant = 0;
  int Bed_To_Reap = 0;

  void Awake() override;
  void Start() override;

  void Plant_Seed();
  void Reap_Harvest();
  // Whether a planting or reaping dig runs now.
  bool Digging() const { return static_cast<bool>(Dig_); }

  // The sign's text with the seeds held.
  static std::string Garden_Sign_Text(Engine& engine, int seeds);

 private:
  struct Parts;
  Parts Find_Parts() const;
  Routine Plant_Seed_After(int bed, double wait_s);
  Routine Reap_Harvest_After(int bed, double wait_s);
  // The cat digs and the bed's button and the controls hide until the dig ends.
  void Start_Dig(Camp_Offline_GUI& gui, int button);
  void Play_Dig(bool digging);
  static void Show(const Object_Ref& o, bool shown);
  Routine_Id Dig_;
};

}  // namespace wh
