// The campfire's part of the saved game: its level. A level outside the
// campfire's ten would index past its price and bonus tables; it is read as
// the nearest level the campfire has, with one log line.
#include <memory>
#include <string>

#include "camp/family/Manager_Campfire.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"
#include "engine/Log.h"

namespace wh::save {
namespace {

class Campfire_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Campfire_Table; }
  int Order() const override { return 20; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Campfire s;
    if (const auto* c = hub.Manager_Campfire.Get()) s.Campfire_Level = c->Campfire_Level;
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Campfire s;
    Read_Table(table, s);
    if (s.Campfire_Level < Manager_Campfire::Lowest_Level || s.Campfire_Level > Manager_Campfire::Highest_Level) {
      const int read = s.Campfire_Level;
      s.Campfire_Level = read < Manager_Campfire::Lowest_Level ? Manager_Campfire::Lowest_Level
                                                                : Manager_Campfire::Highest_Level;
      Log::Warning("Saved game: campfire level " + std::to_string(read) + " is read as " +
                   std::to_string(s.Campfire_Level));
    }
    if (auto* c = hub.Manager_Campfire.Get()) c->Campfire_Level = s.Campfire_Level;
  }

  void Reset(Manager_DB& hub) override {
    if (auto* c = hub.Manager_Campfire.Get()) c->Campfire_Level = Saved_Campfire{}.Campfire_Level;
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Campfire_Part() { return std::make_unique<Campfire_Saved_Part>(); }

}  // namespace wh::save
