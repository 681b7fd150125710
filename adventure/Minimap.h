// The adventure's small map in a corner of the screen: it centres on one
// tracked object (the cat the player steers) and shows a dot for every
// marker whose flag is on, so the player sees where the family and the way
// back are. A marker is a component on the object it stands for.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"

namespace wh {

class Minimap_Marker : public Component {
 public:
  bool Shown = true;
  Color Colour{1, 1, 1, 1};
};

class Minimap : public Component {
 public:
  // How far from the tracked object the corner map reaches. [Units: world units] [Limit: > 0]
  static constexpr float Range = 40;
  void Set_Tracked(Scene_Object* tracked) { Tracked_ = Object_Ref(tracked); }
  Scene_Object* Tracked() const { return Tracked_.Get(); }

  // The markers drawn now: shown, alive and within range of the tracked object.
  std::vector<Minimap_Marker*> Visible_Markers() const;

 private:
  Object_Ref Tracked_;
};

}  // namespace wh
