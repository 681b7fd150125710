// The campfire's part of the saved game: its level.
#include <memory>

#include "camp/family/Manager_Campfire.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"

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
    if (auto* c = hub.Manager_Campfire.Get()) c->Campfire_Level = s.Campfire_Level;
  }

  void Reset(Manager_DB& hub) override {
    if (auto* c = hub.Manager_Campfire.Get()) c->Campfire_Level = Saved_Campfire{}.Campfire_Level;
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Campfire_Part() { return std::make_unique<Campfire_Saved_Part>(); }

}  // namespace wh::save
