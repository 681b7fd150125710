/*
 * Passes its two options to the mesh combiner on the same object, then has it combine one frame
 * end later.
 */
#include "environment/MeshCombinerHelper.h"

#include "engine/render/Mesh_Combiner.h"

namespace wh {

void MeshCombinerHelper::Start() {
  Combiner = Component_Ref<Mesh_Combiner>(Get_Component<Mesh_Combiner>());
  Start_Routine(Combine_Meshes_Later());
}

Routine MeshCombinerHelper::Combine_Meshes_Later() {
  co_await Wait_End_Of_Frame();
  if (Mesh_Combiner* combiner = Combiner.Get()) {
    combiner->Set_Create_Multi_Material_Mesh(Multi_Material);
    combiner->Set_Deactivate_Combined_Children(!Keep_Children_Active);
    combiner->Set_Deactivate_Combined_Children_Mesh_Renderers(Keep_Children_Active);
  }
  co_await Wait_End_Of_Frame();
  // The combiner is fetched again because it may have been destroyed during the wait.
  if (Mesh_Combiner* combiner = Combiner.Get()) combiner->Combine_Meshes(true);
}

}  // namespace wh
