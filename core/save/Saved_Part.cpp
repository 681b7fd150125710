/*
 * Keeps the parts of a save sorted by their order as they are added, and wraps a plain function as
 * a part without a table, whose work runs in After_Turn.
 */
#include "core/save/Saved_Part.h"

#include <algorithm>

#include "engine/Log.h"

namespace wh::save {
namespace {

class Step final : public Saved_Part {
 public:
  Step(int order, int frames, void (*step)(Manager_DB&)) : Order_(order), Frames_(frames), Step_(step) {}
  std::string_view Table() const override { return {}; }
  int Order() const override { return Order_; }
  int Load_Frames() const override { return Frames_; }
  void After_Turn(Manager_DB& hub) override { Step_(hub); }

 private:
  int Order_;
  int Frames_;
  void (*Step_)(Manager_DB&);
};

}  // namespace

std::unique_ptr<Saved_Part> Load_Step(int order, int frames, void (*step)(Manager_DB&)) {
  return std::make_unique<Step>(order, frames, step);
}

void Saved_Parts::Add(std::unique_ptr<Saved_Part> part) {
  if (!part) return;
  // Load steps have an empty table, so they skip this test; otherwise the second step added would
  // count as a duplicate.
  if (!part->Table().empty() && Find(part->Table())) {
    Log::Error("Saved game: a second part for " + std::string(part->Table()) + " is refused");
    return;
  }
  const int order = part->Order();
  // The search lands behind parts of equal order, so ties keep the order of adding: 10, 20, then
  // another 10 gives 10, 10, 20.
  auto at = std::upper_bound(Parts_.begin(), Parts_.end(), order,
                             [](int o, const std::unique_ptr<Saved_Part>& p) { return o < p->Order(); });
  Parts_.insert(at, std::move(part));
}

Saved_Part* Saved_Parts::Find(std::string_view table) const {
  for (const auto& p : Parts_)
    if (p->Table() == table) return p.get();
  return nullptr;
}

}  // namespace wh::save
