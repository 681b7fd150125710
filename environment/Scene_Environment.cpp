#include "environment/Scene_Environment.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Object_Despawn.h"
#include "engine/Engine.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Light.h"
#include "engine/effects/Particle_System.h"
#include "engine/effects/Sky_Controller.h"
#include "engine/maps/Map_Data.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh_Combiner.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/Water_Surface.h"
#include "environment/Manager_Day_And_Night_Cycle.h"
#include "environment/Manager_Sky_System.h"
#include "environment/MeshCombinerHelper.h"
#include "environment/Random_Weather.h"
#include "environment/RotateMe.h"
#include "environment/WaterColor.h"
#include "environment/Water_Bubbles.h"
#include "environment/Water_Splash.h"

namespace wh {
namespace {

// The sun as placed in every map: full strength, white. The cycle scales it.
constexpr float Authored_Sun_Intensity = 1.0f;
// The still camera's fog. [Units: m]
constexpr float Camera_Fog_Start = 25, Camera_Fog_End = 110, Camera_Far_Clip = 160;
// The water: one repeat of its ripples every 4 m; the second, deeper layer a
// little below the surface. [Units: repeats per m, m]
constexpr float Water_Tiling = 0.25f;
constexpr float Deep_Layer_Depth = 0.08f;
constexpr Color Water_Texture{0.2f, 0.48f, 0.72f, 1};
// The splash: a short burst of drops, given back to the pool when it is over.
constexpr const char* Splash_Template = "Effects/Water_Splash";
constexpr float Splash_Seconds = 1.0f;

void Add_Water(Engine& engine, Scene_Object& water, const Map_Entry& entry) {
  water.Add_Component<Water_Splash>().Splash_Template = Splash_Template;
  Vec3 size{1, 1, 1};
  if (entry.Shape && entry.Shape->Shape == Collider_Shape::Box) size = entry.Shape->Size;
  // The surfaces' holder is as wide and deep as the water, so the tiling
  // repeats the ripples by its size.
  Scene_Object& colour = engine.Create_Object("Water_Colour", &water);
  colour.Set_Local_Scale({size.x, 1, size.z});
  auto material = std::make_shared<Surface_Material>();
  material->Texture_Colour = Water_Texture;
  Scene_Object& top = engine.Create_Object("Surface", &colour);
  Water_Surface& first = top.Add_Component<Water_Surface>(Vec2{1, 1}, material);
  Scene_Object& deep = engine.Create_Object("Surface_Deep", &colour);
  deep.Set_Local_Position({0, -Deep_Layer_Depth, 0});
  Water_Surface& second = deep.Add_Component<Water_Surface>(Vec2{1, 1}, material);
  WaterColor& tint = colour.Add_Component<WaterColor>(&first, &second);
  tint.Tiling = Water_Tiling;
  tint.Apply_Tiling();
}

void Add_Weather(Scene_Object& o, bool snow) {
  Particle_System& effect = o.Add_Component<Particle_System>();
  // Falling from a wide sheet above the map.
  o.Set_Rotation(Quat::Euler(90, 0, 0));
  // A thick sheet, so that the fall fills the air from the start.
  effect.Emitter_Box = {70, 70, snow ? 14.0f : 4.0f};
  effect.Cone_Angle = snow ? 12 : 2;
  effect.Looping = true;
  effect.Duration = 5;
  if (snow) {
    effect.Start_Speed = 1.6f;
    effect.Start_Lifetime = 10;
    effect.Emission_Rate = 260;
    effect.Max_Particles = 2800;
    effect.Particle_Size = {0.09f, 0.09f, 0.09f};
    effect.Colour = {0.96f, 0.97f, 1.0f, 1};
  } else {
    effect.Start_Speed = 14;
    effect.Start_Lifetime = 1.2f;
    effect.Emission_Rate = 700;
    effect.Max_Particles = 900;
    effect.Streaks = true;
    effect.Particle_Size = {0.025f, 0.55f, 0.025f};
    effect.Colour = {0.7f, 0.76f, 0.86f, 0.55f};
  }
  o.Add_Component<Random_Weather>();
}

Scene_Object& Build_Splash(Engine& engine) {
  Scene_Object& o = engine.Create_Object("Water_Splash");
  o.Set_Tag(std::string(Splash_Tag));
  Particle_System& drops = o.Add_Component<Particle_System>();
  drops.Looping = false;
  drops.Duration = 0.2f;
  drops.Emission_Rate = 0;
  drops.Burst_Count = 18;
  drops.Start_Speed = 2.6f;
  drops.Start_Lifetime = 0.6f;
  drops.Cone_Angle = 35;
  drops.Gravity_Modifier = 1;
  drops.Particle_Size = {0.07f, 0.07f, 0.07f};
  drops.Colour = {0.8f, 0.9f, 1.0f, 0.85f};
  o.Add_Component<Object_Despawn>(Splash_Seconds);
  return o;
}

// The map's standing shapes (obstacles, trees, houses, props) are merged into
// a few meshes once the scene runs; their colliders stay where they are.
void Merge_Static_Shapes(Engine& engine, const Map_Data& map) {
  Scene_Object& group = engine.Create_Object("Static_Meshes");
  int moved = 0;
  for (const Map_Entry& entry : map.Entries) {
    if (entry.Kind != Map_Entry_Kind::Obstacle && entry.Kind != Map_Entry_Kind::Tree &&
        entry.Kind != Map_Entry_Kind::House && entry.Kind != Map_Entry_Kind::Prop)
      continue;
    if (Scene_Object* o = engine.Find(entry.Name)) {
      o->Set_Parent(&group);
      ++moved;
    }
  }
  if (moved == 0) {
    engine.Destroy(&group);
    return;
  }
  group.Add_Component<Mesh_Combiner>();
  MeshCombinerHelper& helper = group.Add_Component<MeshCombinerHelper>();
  helper.Multi_Material = true;
  helper.Keep_Children_Active = true;
}

// A small shape that tumbles slowly above its point.
void Add_Turning_Decoration(Engine& engine, Scene_Object& o) {
  Scene_Object& body = engine.Create_Object("Gem", &o);
  body.Add_Component<Shape_Renderer>(Shape_Kind::Cone, Vec3{1.0f, 1.4f, 1.0f}, Color{0.55f, 0.8f, 0.95f, 1}).Offset =
      {0, 0.7f, 0};
  Scene_Object& base = engine.Create_Object("Gem_Base", &o);
  base.Add_Component<Shape_Renderer>(Shape_Kind::Cone, Vec3{1.0f, 0.8f, 1.0f}, Color{0.4f, 0.65f, 0.85f, 1}).Offset =
      {0, -0.4f, 0};
  base.Set_Local_Rotation(Quat::Euler(180, 0, 0));
  o.Add_Component<RotateMe>();
}

// A float that bobs: it dips under the water and comes up again, bubbling
// while it is under.
class Bobbing_Float : public Component {
 public:
  static constexpr float Depth = 1.5f, Period = 6;  // [Units: m, s]
  Vec3 Rest;
  void Start() override { Rest = Object().Position(); }
  void Update() override {
    const float phase = static_cast<float>(Time().Time) * 6.2831853f / Period;
    Object().Set_Position(Rest + Vec3{0, -Depth * (0.5f + 0.5f * std::sin(phase)), 0});
  }
};

void Add_Bubbling_Float(Engine& engine, Scene_Object& o) {
  o.Set_Tag(std::string(Water_Splash::Bubbles_Tag));
  o.Add_Component<Shape_Renderer>(Shape_Kind::Sphere, Vec3{0.6f, 0.6f, 0.6f}, Color{0.85f, 0.3f, 0.2f, 1});
  o.Add_Component<Collider>(Collider_Geometry::Sphere(0.3f)).Set_Is_Kinematic(true);
  Water_Bubbles& bubbles = o.Add_Component<Water_Bubbles>();
  for (int i = 0; i < 2; ++i) {
    Scene_Object& holder = engine.Create_Object(i == 0 ? "Bubbles_0" : "Bubbles_1", &o);
    holder.Set_Local_Position({i == 0 ? 0.15f : -0.15f, 0, 0});
    holder.Set_Local_Rotation(Quat::Euler(-90, 0, 0));  // rising
    Particle_System& effect = holder.Add_Component<Particle_System>();
    effect.Emission_Enabled = false;
    effect.Emission_Rate = i == 0 ? 14.0f : 9.0f;
    effect.Start_Speed = 0.6f;
    effect.Start_Lifetime = 2.5f;
    effect.Cone_Angle = 15;
    effect.Particle_Size = {0.07f, 0.07f, 0.07f};
    effect.Colour = {0.85f, 0.93f, 1.0f, 0.7f};
    (i == 0 ? bubbles.First_Bubbles : bubbles.Second_Bubbles) = &effect;
  }
  o.Add_Component<Bobbing_Float>();
}

}  // namespace

void Register_Environment_Resources(Engine& engine) {
  engine.Get_Resources().Register_Template(Splash_Template, Build_Splash);
}

void Set_Up_Scene_Environment(Engine& engine, const Map_Data& map) {
  Merge_Static_Shapes(engine, map);
  for (const Map_Entry& entry : map.Entries) {
    Scene_Object* o = engine.Find(entry.Name);
    if (!o) continue;
    if (entry.Tag == Turning_Decoration_Tag) Add_Turning_Decoration(engine, *o);
    if (entry.Tag == Water_Splash::Bubbles_Tag) Add_Bubbling_Float(engine, *o);
    if (entry.Kind == Map_Entry_Kind::Water) Add_Water(engine, *o, entry);
    if (entry.Tag == Manager_Day_And_Night_Cycle::Sun_Light_Tag) o->Add_Component<Light>(Authored_Sun_Intensity);
    if (entry.Tag == Manager_Sky_System::Sky_Tag) o->Add_Component<Sky_Controller>();
    if (entry.Tag == Snow_Weather_Tag || entry.Tag == Rain_Weather_Tag) Add_Weather(*o, entry.Tag == Snow_Weather_Tag);
    if (entry.Tag == Camera::Main_Camera_Tag) Give_Scene_Fog(o->Add_Component<Camera>());
  }
}

void Give_Scene_Fog(Camera& camera) {
  camera.Fog = true;
  camera.Fog_Start = Camera_Fog_Start;
  camera.Fog_End = Camera_Fog_End;
  camera.Far_Clip = Camera_Far_Clip;
}

}  // namespace wh
