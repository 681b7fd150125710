// The farm's part of the saved game: the seeds held, each bed's state and
// the day it was planted (kept by the account manager, which checks the
// growing). Once it is loaded, the beds whose time has come are grown.
//
// A saved game from elsewhere may hold more seeds than the store takes, or a
// bed in a state the farm does not know: the seeds are cut to the store and
// such a bed is read as empty, each with one log line, so the farm never
// shows a count or a plant it cannot have.
#include <memory>
#include <string>

#include "camp/family/Manager_Farm.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"
#include "engine/Log.h"

namespace wh::save {
namespace {

void Correct(Saved_Farm& s) {
  if (s.Seeds < 0 || s.Seeds > Manager_Farm::Seed_Store_Size) {
    const int read = s.Seeds;
    s.Seeds = s.Seeds < 0 ? 0 : Manager_Farm::Seed_Store_Size;
    Log::Warning("Saved game: the farm's " + std::to_string(read) + " seeds are read as " + std::to_string(s.Seeds));
  }
  std::string unknown;
  for (std::size_t bed = 0; bed < s.Bed_States.size(); ++bed) {
    const int state = s.Bed_States[bed];
    if (state == Manager_Farm::Bed_Empty || state == Manager_Farm::Bed_Planted) continue;
    unknown += (unknown.empty() ? "" : ", ") + std::to_string(bed) + " (" + std::to_string(state) + ")";
    s.Bed_States[bed] = Manager_Farm::Bed_Empty;
    s.Planting_Days[bed] = 0;
  }
  if (!unknown.empty()) Log::Warning("Saved game: farm beds in no known state are read as empty: " + unknown);
}

class Farm_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Farm_Table; }
  int Order() const override { return 100; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Farm s;
    if (const auto* f = hub.Manager_Farm.Get()) {
      s.Seeds = f->Seeds;
      Copy_Over(f->Bed_States, s.Bed_States);
    }
    if (const auto* a = hub.Manager_Account_Status.Get()) Copy_Over(a->Planting_Days, s.Planting_Days);
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Farm s;
    Read_Table(table, s);
    Correct(s);
    if (auto* f = hub.Manager_Farm.Get()) {
      f->Seeds = s.Seeds;
      Copy_Over(s.Bed_States, f->Bed_States);
    }
    if (auto* a = hub.Manager_Account_Status.Get()) {
      Copy_Over(s.Planting_Days, a->Planting_Days);
      a->Check_For_Seed_Grown();
    }
  }

  // The planting days are the account manager's and reset with it.
  void Reset(Manager_DB& hub) override {
    if (auto* f = hub.Manager_Farm.Get()) {
      f->Seeds = 0;
      f->Bed_States.fill(Manager_Farm::Bed_Empty);
    }
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Farm_Part() { return std::make_unique<Farm_Saved_Part>(); }

}  // namespace wh::save
