// The trainer's part of the saved game: its level and the seven skills'.
// Levels outside what the trainer teaches would index past its price and
// description tables; each is read as the nearest level it can have, with one
// log line for the table.
#include <memory>
#include <string>

#include "camp/family/Manager_Trainer.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"
#include "engine/Log.h"

namespace wh::save {
namespace {

// Moves `level` into [low, high]; notes what it was when it moved.
void Into_Range(int& level, int low, int high, const std::string& what, std::string& moved) {
  if (level >= low && level <= high) return;
  moved += (moved.empty() ? "" : ", ") + what + " " + std::to_string(level);
  level = level < low ? low : high;
}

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
    std::string moved;
    Into_Range(s.Trainer_Level, Manager_Trainer::Lowest_Level, Manager_Trainer::Highest_Level, "trainer level", moved);
    for (std::size_t i = 0; i < s.Skill_Levels.size(); ++i)
      Into_Range(s.Skill_Levels[i], 0, Manager_Trainer::Highest_Skill_Level, "skill " + std::to_string(i), moved);
    if (!moved.empty()) Log::Warning("Saved game: trainer levels out of range are read as the nearest: " + moved);
    if (auto* t = hub.Manager_Trainer.Get()) {
      t->Trainer_Level = s.Trainer_Level;
      Copy_Over(s.Skill_Levels, t->Skill_Levels);
    }
  }

  void Reset(Manager_DB& hub) override {
    if (auto* t = hub.Manager_Trainer.Get()) {
      t->Trainer_Level = Manager_Trainer::Lowest_Level;
      t->Skill_Levels.fill(0);
    }
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Trainer_Part() { return std::make_unique<Trainer_Saved_Part>(); }

}  // namespace wh::save
