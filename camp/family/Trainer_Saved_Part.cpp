// The trainer's part of the saved game: its level and the seven skills'.
#include <memory>

#include "camp/family/Manager_Trainer.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"

namespace wh::save {
namespace {

class Trainer_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Trainer_Table; }
  int Order() const override { return 70; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Trainer s;
    if (const auto* t = hub.Manager_Trainer.Get()) {
      s.Trainer_Level = t->Trainer_Level;
      Copy_Over(t->Skill_Levels, s.Skill_Levels);
    }
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Trainer s;
    Read_Table(table, s);
    if (auto* t = hub.Manager_Trainer.Get()) {
      t->Trainer_Level = s.Trainer_Level;
      Copy_Over(s.Skill_Levels, t->Skill_Levels);
    }
  }

  void Reset(Manager_DB& hub) override {
    if (auto* t = hub.Manager_Trainer.Get()) {
      t->Trainer_Level = 1;
      t->Skill_Levels.fill(0);
    }
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Trainer_Part() { return std::make_unique<Trainer_Saved_Part>(); }

}  // namespace wh::save
