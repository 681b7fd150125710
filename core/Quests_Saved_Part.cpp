// The quests' part of the saved game: the story quests' progress and
// rewards, the daily quest and the day it was rolled. Once it is in (or the
// text had none), the daily check runs, so that a new day's reset is not
// undone by the saved game's old progress.
#include <memory>

#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"

namespace wh::save {
namespace {

// The story quest's rewards are one list in the manager and three fields in
// the record.
template <std::size_t N>
constexpr auto Reward = [](auto& quests) -> auto& { return quests.Quest_Rewards[N]; };

constexpr Field_Links Quest_Fields{
    Link(&Manager_Quests::Tutorial_Complete, &Saved_Quests::Tutorial_Complete),
    Link(&Manager_Quests::Quest_Num_Frags, &Saved_Quests::Quest_Num_Frags),
    Link(&Manager_Quests::Quest_Progress_Frags, &Saved_Quests::Quest_Progress_Frags),
    Link(&Manager_Quests::Quest_To_Complete_Frags, &Saved_Quests::Quest_To_Complete_Frags),
    Link(&Manager_Quests::Quest_Num_Items, &Saved_Quests::Quest_Num_Items),
    Link(&Manager_Quests::Quest_Progress_Items, &Saved_Quests::Quest_Progress_Items),
    Link(&Manager_Quests::Quest_To_Complete_Items, &Saved_Quests::Quest_To_Complete_Items),
    Link(Reward<0>, &Saved_Quests::Reward_Coins),
    Link(Reward<1>, &Saved_Quests::Reward_Gems),
    Link(Reward<2>, &Saved_Quests::Reward_Exp),
    Link(&Manager_Quests::Quest_Daily_Type, &Saved_Quests::Daily_Type),
    Link(&Manager_Quests::Quest_Daily_Progress, &Saved_Quests::Daily_Progress)};

class Quests_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Quests_Table; }
  int Order() const override { return 60; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Quests s;
    if (const auto* q = hub.Manager_Quests.Get()) Quest_Fields.Capture(*q, s);
    if (const auto* a = hub.Manager_Account_Status.Get()) s.Daily_Day = a->Day_When_Daily_Quest_Rolled;
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Quests s;
    Read_Table(table, s);
    if (auto* q = hub.Manager_Quests.Get()) {
      Quest_Fields.Apply(s, *q);
      q->Correct_Loaded_Fields();
    }
    if (auto* a = hub.Manager_Account_Status.Get()) a->Day_When_Daily_Quest_Rolled = s.Daily_Day;
  }

  void After_Turn(Manager_DB& hub) override {
    if (auto* a = hub.Manager_Account_Status.Get()) a->Check_For_Daily_Quest();
  }

  // A new game starts with every quest, story and daily, at its beginning.
  void Reset(Manager_DB& hub) override {
    auto* q = hub.Manager_Quests.Get();
    if (!q) return;
    q->Tutorial_Complete = false;
    q->Quest_Num_Frags = q->Quest_Num_Items = -1;
    q->Quest_Progress_Frags = q->Quest_To_Complete_Frags = 0;
    q->Quest_Progress_Items = q->Quest_To_Complete_Items = 0;
    q->Quest_Rewards.fill(0);
    q->Quest_Daily_Type = -1;
    q->Quest_Daily_Progress.fill(0);
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Quests_Part() { return std::make_unique<Quests_Saved_Part>(); }

}  // namespace wh::save
