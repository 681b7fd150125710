/*
 * Turns the place objects of a map into live animals. A species word from the map is matched
 * against the kinds' object names, and the kind found then picks a body radius from a table and a
 * profile component from a switch. Both are keyed by Zev_Kind, so a new kind needs a radius at the
 * position of its enum value and a case of its own in the switch.
 */
#include "adventure/Adventure_Animals.h"

#include <string>

#include "ai/Zev_AI.h"
#include "ai/Zev_Profiles.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio_Source.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Collider.h"

namespace wh {
namespace {

constexpr int Animal_Layer = 11;
constexpr const char* Animal_Tag = "Animal";
constexpr float Stopping_Distance = 0.8f;  // [Units: world units]

// How far each kind reaches from its middle: its collider, its agent and the
// height of its hit point. The figure it is drawn with comes with its kind's
// profile. [Units: world units]
constexpr float Body_Radius[Zev_Kind_Count] = {
    0.15f, 0.15f, 0.2f, 0.45f, 0.15f, 0.3f, 0.5f,
    0.5f, 0.18f, 0.2f, 0.2f, 0.35f, 0.35f, 0.35f,
    0.7f, 0.9f, 0.2f, 0.25f, 0.3f, 0.4f, 0.22f,
    0.35f, 0.55f, 0.6f, 0.2f, 0.4f, 0.4f, 0.65f,
};

// Gives the one-word form that map files use: "Green Lizard" becomes "Green_Lizard". The driver's
// "animals" print makes the same swap, so its kind= text matches the species word.
std::string Species_Word(Zev_Kind kind) {
  std::string word(Zev_Kind_Object_Name(kind));
  for (char& c : word)
    if (c == ' ') c = '_';
  return word;
}

// There is no default case: a kind without a case gets no profile component, and the driver then
// prints it as kind=none.
void Add_Profile(Scene_Object& o, Zev_Kind kind) {
  switch (kind) {
    case Zev_Kind::Rat: o.Add_Component<Zev_AI_Rat>(); break;
    case Zev_Kind::Viper: o.Add_Component<Zev_AI_Viper>(); break;
    case Zev_Kind::Green_Lizard: o.Add_Component<Zev_AI_Green_Lizard>(); break;
    case Zev_Kind::Shepherd: o.Add_Component<Zev_AI_Shepherd>(); break;
    case Zev_Kind::Frog: o.Add_Component<Zev_AI_Frog>(); break;
    case Zev_Kind::Rooster: o.Add_Component<Zev_AI_Rooster>(); break;
    case Zev_Kind::Sheep: o.Add_Component<Zev_AI_Sheep>(); break;
    case Zev_Kind::Goat: o.Add_Component<Zev_AI_Goat>(); break;
    case Zev_Kind::Squirrel: o.Add_Component<Zev_AI_Squirrel>(); break;
    case Zev_Kind::Bat: o.Add_Component<Zev_AI_Bat>(); break;
    case Zev_Kind::Hedgehog: o.Add_Component<Zev_AI_Hedgehog>(); break;
    case Zev_Kind::Raccoon: o.Add_Component<Zev_AI_Raccoon>(); break;
    case Zev_Kind::Seal_Cub: o.Add_Component<Zev_AI_Seal_Cub>(); break;
    case Zev_Kind::Arctic_Fox: o.Add_Component<Zev_AI_Arctic_Fox>(); break;
    case Zev_Kind::Walrus: o.Add_Component<Zev_AI_Walrus>(); break;
    case Zev_Kind::Yeti: o.Add_Component<Zev_AI_Yeti>(); break;
    case Zev_Kind::Crab: o.Add_Component<Zev_AI_Crab>(); break;
    case Zev_Kind::Duck: o.Add_Component<Zev_AI_Duck>(); break;
    case Zev_Kind::Box_Turtle: o.Add_Component<Zev_AI_Box_Turtle>(); break;
    case Zev_Kind::Snapping_Turtle: o.Add_Component<Zev_AI_Snapping_Turtle>(); break;
    case Zev_Kind::Hare: o.Add_Component<Zev_AI_Hare>(); break;
    case Zev_Kind::Fox: o.Add_Component<Zev_AI_Fox>(); break;
    case Zev_Kind::Boar: o.Add_Component<Zev_AI_Boar>(); break;
    case Zev_Kind::Deer: o.Add_Component<Zev_AI_Deer>(); break;
    case Zev_Kind::Perch: o.Add_Component<Zev_AI_Perch>(); break;
    case Zev_Kind::Crane_Bird: o.Add_Component<Zev_AI_Crane_Bird>(); break;
    case Zev_Kind::Monkey: o.Add_Component<Zev_AI_Monkey>(); break;
    case Zev_Kind::Tiger: o.Add_Component<Zev_AI_Tiger>(); break;
  }
}

}  // namespace

// Tries the kinds in enum order and compares exactly, so upper and lower case matter.
// Adventure_Map_Fault relies on the empty result to refuse a map with an unknown species.
std::optional<Zev_Kind> Zev_Kind_Of_Species(std::string_view species) {
  for (int k = 0; k < Zev_Kind_Count; ++k)
    if (Species_Word(static_cast<Zev_Kind>(k)) == species) return static_cast<Zev_Kind>(k);
  return std::nullopt;
}

void Make_Animal(Scene_Object& o, Zev_Kind kind) {
  Engine& engine = o.Get_Engine();
  const float radius = Body_Radius[static_cast<int>(kind)];
  o.Set_Tag(Animal_Tag);
  o.Set_Layer(Animal_Layer);
  Nav_Agent& agent = o.Add_Component<Nav_Agent>();
  agent.Radius = radius;
  agent.Stopping_Distance = Stopping_Distance;
  // Raising the sphere by its own radius rests it on the object's origin: with radius 0.5 it spans
  // heights 0 to 1.
  o.Add_Component<Sphere_Collider>(radius, Vec3{0, radius, 0}).Set_Is_Kinematic(true);
  o.Add_Component<Animator>(Zev_Animator_Controller());
  o.Add_Component<Audio_Source>();
  Scene_Object& hit_point = engine.Create_Object("Hit_Point", &o);
  // A little above the sphere's centre: radius 0.5 puts the hit point at height 0.7. As a child
  // object it moves with the animal.
  hit_point.Set_Local_Position({0, radius * 1.4f, 0});
  Zev_AI& ai = o.Add_Component<Zev_AI>();
  ai.Hit_Effect_Anchor = Object_Ref(hit_point);
  Add_Profile(o, kind);
}

}  // namespace wh
