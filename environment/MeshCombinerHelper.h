// Merges the static meshes below its object once the scene runs: at the end
// of the frame in which it starts it sets the object's mesh combiner's
// options (one multi-material mesh or not; the combined children either stay
// active with their renderers off, or are deactivated, never destroyed), and
// at the end of the next frame it combines.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Mesh_Combiner;

class MeshCombinerHelper : public Component {
 public:
  bool Multi_Material = false;
  bool Keep_Children_Active = false;
  Component_Ref<Mesh_Combiner> Combiner;

  void Start() override;

 private:
  Routine Combine_Meshes_Later();
};

}  // namespace wh
