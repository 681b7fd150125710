// The house's part of the saved game: which of its parts are built. Parts
// beyond the house's own list (a text from a later release) are kept and
// written back unchanged.
#include <algorithm>
#include <memory>
#include <string>

#include "camp/family/Manager_Cats_House.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"
#include "engine/Log.h"

namespace wh::save {
namespace {

class House_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return House_Table; }
  int Order() const override { return 90; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_House s;
    if (const auto* h = hub.Manager_Cats_House.Get()) s.Parts = h->House_Parts;
    for (std::size_t i = s.Parts.size(); i < Kept_.Parts.size(); ++i) s.Parts.push_back(Kept_.Parts[i]);
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_House s;
    auto* h = hub.Manager_Cats_House.Get();
    if (h) s.Parts.assign(h->House_Parts.size(), 0);
    // A saved list of another length loads what fits: missing parts stay
    // unbuilt, parts beyond the house are kept for the next save.
    const std::size_t saved = House_Parts_In(table);
    if (h && saved != 0 && saved != h->House_Parts.size())
      Log::Warning("saved house: " + std::to_string(saved) + " parts for a house of " +
                   std::to_string(h->House_Parts.size()) + "; missing parts count as unbuilt, extra ones are not shown");
    Read_Table(table, s);
    if (h) Copy_Over(s.Parts, h->House_Parts);
    Kept_ = std::move(s);
  }

  void Reset(Manager_DB& hub) override {
    if (auto* h = hub.Manager_Cats_House.Get()) std::fill(h->House_Parts.begin(), h->House_Parts.end(), 0);
    Kept_ = Saved_House{};
  }

 private:
  Saved_House Kept_;
};

}  // namespace

std::unique_ptr<Saved_Part> House_Part() { return std::make_unique<House_Saved_Part>(); }

}  // namespace wh::save
