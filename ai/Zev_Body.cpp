/*
 * Builds an animal's visible figure from simple coloured shapes, following one row of a table of
 * plans. Add_Zev_Body picks the row by the kind's number and gives it to a Figure_Builder, which
 * makes a body joint, hangs the head, legs and tail on it as the plan asks, and puts shapes on
 * each joint. The joints are recorded in a Figure_Pose, which has to exist before the head, legs
 * and tail are built because those steps write into it. At the end the pose receives the state,
 * parameter and event names that the animals' animator controller uses.
 */
#include "ai/Zev_Body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/Zev_AI.h"
#include "engine/Engine.h"
#include "engine/animation/Figure_Pose.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {
namespace {

constexpr float Deg = 57.2957795f;  // degrees in a radian

// How the figure stands.
enum class Form {
  Four_Legs,  // a trunk lying on four legs
  Two_Legs,   // a bird
  Upright,    // stands on two legs with two arms (the yeti, the monkey)
  Low,        // four short legs splayed sideways (lizards, turtles, frogs, crabs)
  No_Legs,    // lies or swims (snakes, seals, fish)
  Flyer,      // hangs in the air on its wings
};

enum class Ears { None, Pointed, Round, Long, Floppy };

// What tells a kind apart beyond its proportions.
enum Feature : unsigned {
  // One bit each, so that a plan can join several with | and Has can test one. A new feature takes
  // the next free bit and shows nothing until a building step tests for it.
  Comb = 1u << 0, Beak = 1u << 1, Wattle = 1u << 2, Wings = 1u << 3, Horns = 1u << 4, Antlers = 1u << 5,
  Tusks = 1u << 6, Shell = 1u << 7, Fins = 1u << 8, Claws = 1u << 9, Spikes = 1u << 10, Mask = 1u << 11,
  Bands = 1u << 12, Beard = 1u << 13, Wool = 1u << 14, Big_Eyes = 1u << 15, Tail_Tip = 1u << 16,
  Segments = 1u << 17, Saddle = 1u << 18, Tail_Bands = 1u << 19, Flippers = 1u << 20,
};

// Which of its colours a part takes.
enum Paint { Main, Second, Accent, Beak_Legs };

// One kind's figure. [Units: m; degrees]
struct Plan {
  // The row is chosen by its position in the table, not by this field. The field only picks out
  // exceptions in Head: the crane's longer beak and the walrus's hanging tusks.
  Zev_Kind Kind;
  Form Shape;
  // Indexed by Paint, so the order here must stay that of the enum.
  Color Colours[4];  // main, second, accent, beak and bird legs
  // Mind the axes: for a lying trunk y is the length and z the height, while Head has y as height
  // and z as length. The trunk's order suits a capsule, whose long axis is y.
  Vec3 Trunk;        // across, along, up (upright: across, up, along)
  float Leg, Leg_Width;
  Vec3 Head;         // across, up, along
  float Head_Up, Head_Forward;  // of the head's centre from the trunk's front top
  float Snout;       // its length; 0 none
  float Tail, Tail_Width, Tail_Lift;  // lift 0 straight back, 90 straight up
  Ears Ear;
  unsigned Features;
  // Not read for upright and low figures, whose legs take Main.
  Paint Leg_Paint = Main;
  Paint Head_Paint = Main;
  float Lift = 0;    // of a legless figure's trunk centre above the ground
};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xB07838 gives 176, 120 and 56, or
// about 0.69, 0.47 and 0.22. C(0) is therefore opaque black, not transparent.
constexpr Color C(unsigned rgb) {
  return {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255, float(rgb & 255) / 255, 1};
}

// One row per kind, in the order of the kinds.
const Plan Plans[Zev_Kind_Count] = {
    {Zev_Kind::Rat, Form::Four_Legs, {C(0x7A7068), C(0xD8A0A0), C(0x2A2A2A), C(0xD8A0A0)}, {0.09f, 0.2f, 0.08f},
     0.04f, 0.025f, {0.07f, 0.06f, 0.09f}, 0.0f, 0.03f, 0.04f, 0.24f, 0.014f, -10, Ears::Round, 0},
    {Zev_Kind::Viper, Form::No_Legs, {C(0x6B7A3A), C(0xC8C090), C(0x2E3418), C(0xB02020)}, {0.07f, 1.0f, 0.05f},
     0, 0, {0.08f, 0.04f, 0.09f}, -0.01f, 0.04f, 0, 0, 0, 0, Ears::None, Segments | Bands, Main, Main, 0.03f},
    {Zev_Kind::Green_Lizard, Form::Low, {C(0x4E9A3A), C(0xB8D080), C(0x2E5A22), C(0)}, {0.08f, 0.24f, 0.05f},
     0.06f, 0.025f, {0.06f, 0.04f, 0.08f}, -0.01f, 0.03f, 0, 0.3f, 0.03f, 0, Ears::None, 0},
    {Zev_Kind::Shepherd, Form::Four_Legs, {C(0xB07838), C(0x2E2620), C(0x2E2620), C(0)}, {0.22f, 0.5f, 0.24f},
     0.34f, 0.07f, {0.16f, 0.15f, 0.2f}, 0.14f, 0.06f, 0.1f, 0.32f, 0.06f, 20, Ears::Pointed, Saddle},
    {Zev_Kind::Frog, Form::Low, {C(0x5A9A30), C(0xD0E0A0), C(0x2E5A1A), C(0)}, {0.13f, 0.14f, 0.08f}, 0.06f,
     0.035f, {0.11f, 0.05f, 0.07f}, -0.02f, 0.0f, 0, 0, 0, 0, Ears::None, Big_Eyes},
    {Zev_Kind::Rooster, Form::Two_Legs, {C(0xC0702A), C(0x1E4A32), C(0xD81A1A), C(0xE8B830)}, {0.22f, 0.3f, 0.24f},
     0.17f, 0.025f, {0.1f, 0.11f, 0.11f}, 0.2f, 0.02f, 0, 0.24f, 0.16f, 65, Ears::None,
     Comb | Beak | Wattle | Wings, Beak_Legs},
    {Zev_Kind::Sheep, Form::Four_Legs, {C(0xECE8DC), C(0x3A3430), C(0x3A3430), C(0)}, {0.34f, 0.5f, 0.32f}, 0.22f,
     0.06f, {0.14f, 0.14f, 0.18f}, 0.1f, 0.04f, 0, 0.08f, 0.06f, -30, Ears::Floppy, Wool, Second, Second},
    {Zev_Kind::Goat, Form::Four_Legs, {C(0xD8D0C0), C(0x8A7A60), C(0x5A4A3A), C(0)}, {0.24f, 0.46f, 0.26f}, 0.32f,
     0.055f, {0.12f, 0.13f, 0.2f}, 0.18f, 0.04f, 0.06f, 0.08f, 0.04f, 50, Ears::Pointed, Horns | Beard},
    {Zev_Kind::Squirrel, Form::Four_Legs, {C(0xB0622E), C(0xE8D8C0), C(0x5A2E14), C(0)}, {0.08f, 0.14f, 0.09f},
     0.06f, 0.025f, {0.07f, 0.07f, 0.08f}, 0.05f, 0.02f, 0, 0.2f, 0.09f, 75, Ears::Pointed, 0},
    {Zev_Kind::Bat, Form::Flyer, {C(0x3A3038), C(0x6A5660), C(0x1A161A), C(0)}, {0.07f, 0.12f, 0.07f}, 0, 0,
     {0.06f, 0.06f, 0.06f}, 0.0f, 0.0f, 0, 0, 0, 0, Ears::Pointed, Wings, Main, Main, 0.75f},
    {Zev_Kind::Hedgehog, Form::Four_Legs, {C(0x6A5038), C(0xD8C0A0), C(0x3A2A1E), C(0)}, {0.16f, 0.2f, 0.12f},
     0.03f, 0.03f, {0.07f, 0.06f, 0.08f}, -0.03f, 0.02f, 0.04f, 0, 0, 0, Ears::Round, Spikes, Second, Second},
    {Zev_Kind::Raccoon, Form::Four_Legs, {C(0x7A7670), C(0xE8E4DC), C(0x2A2622), C(0)}, {0.2f, 0.34f, 0.2f}, 0.16f,
     0.05f, {0.13f, 0.11f, 0.12f}, 0.06f, 0.03f, 0.05f, 0.28f, 0.08f, 20, Ears::Round, Mask | Tail_Bands},
    {Zev_Kind::Seal_Cub, Form::No_Legs, {C(0xF0F0EC), C(0xC8C8C4), C(0x202020), C(0)}, {0.22f, 0.5f, 0.2f}, 0, 0,
     {0.15f, 0.14f, 0.15f}, 0.06f, 0.0f, 0, 0, 0, 0, Ears::None, Flippers | Big_Eyes, Main, Main, 0.1f},
    {Zev_Kind::Arctic_Fox, Form::Four_Legs, {C(0xF4F4F0), C(0xD8D8D0), C(0x2A2A2A), C(0)}, {0.16f, 0.36f, 0.16f},
     0.2f, 0.045f, {0.12f, 0.11f, 0.14f}, 0.1f, 0.04f, 0.07f, 0.34f, 0.11f, 10, Ears::Pointed, 0},
    {Zev_Kind::Walrus, Form::No_Legs, {C(0x8A5A40), C(0xC8A080), C(0xF0ECE0), C(0)}, {0.6f, 1.1f, 0.55f}, 0, 0,
     {0.34f, 0.3f, 0.3f}, 0.1f, 0.0f, 0.1f, 0, 0, 0, Ears::None, Tusks | Flippers, Main, Main, 0.28f},
    {Zev_Kind::Yeti, Form::Upright, {C(0xEEF2F6), C(0x8AA0B8), C(0x3A4A5A), C(0)}, {0.7f, 1.0f, 0.45f}, 0.8f, 0.26f,
     {0.45f, 0.42f, 0.45f}, 0, 0, 0, 0, 0, 0, Ears::None, 0},
    {Zev_Kind::Crab, Form::Low, {C(0xD8402A), C(0xF0C0A0), C(0x8A2010), C(0)}, {0.22f, 0.16f, 0.07f}, 0.07f, 0.025f,
     {0, 0, 0}, 0, 0, 0, 0, 0, 0, Ears::None, Claws | Big_Eyes},
    {Zev_Kind::Duck, Form::Two_Legs, {C(0x8A7A60), C(0x2E6A3A), C(0xF0F0EA), C(0xE8A020)}, {0.16f, 0.26f, 0.14f},
     0.08f, 0.025f, {0.08f, 0.08f, 0.1f}, 0.13f, 0.0f, 0, 0.06f, 0.08f, 40, Ears::None, Beak | Wings, Beak_Legs,
     Second},
    {Zev_Kind::Box_Turtle, Form::Low, {C(0x7A6A4A), C(0xC8B070), C(0x6A4A22), C(0)}, {0.18f, 0.22f, 0.08f}, 0.05f,
     0.035f, {0.06f, 0.05f, 0.07f}, -0.01f, 0.04f, 0, 0.05f, 0.02f, 0, Ears::None, Shell},
    {Zev_Kind::Snapping_Turtle, Form::Low, {C(0x4A4A3A), C(0x6A6A50), C(0x2E3024), C(0)}, {0.26f, 0.32f, 0.1f},
     0.06f, 0.045f, {0.1f, 0.07f, 0.11f}, -0.01f, 0.05f, 0, 0.18f, 0.035f, 0, Ears::None, Shell | Spikes},
    {Zev_Kind::Hare, Form::Four_Legs, {C(0xA08060), C(0xF0E8E0), C(0x4A3A2A), C(0)}, {0.14f, 0.26f, 0.16f}, 0.12f,
     0.04f, {0.09f, 0.09f, 0.11f}, 0.1f, 0.02f, 0, 0.05f, 0.06f, 40, Ears::Long, Tail_Tip},
    {Zev_Kind::Fox, Form::Four_Legs, {C(0xD8702A), C(0xF4F0E8), C(0x2A2420), C(0)}, {0.16f, 0.38f, 0.16f}, 0.22f,
     0.045f, {0.12f, 0.11f, 0.14f}, 0.1f, 0.04f, 0.08f, 0.36f, 0.1f, 10, Ears::Pointed, Tail_Tip, Accent},
    {Zev_Kind::Boar, Form::Four_Legs, {C(0x4A3A30), C(0x7A6050), C(0xF0ECE0), C(0)}, {0.34f, 0.62f, 0.4f}, 0.2f,
     0.08f, {0.2f, 0.24f, 0.26f}, 0.02f, 0.08f, 0.08f, 0.12f, 0.02f, -20, Ears::Pointed, Tusks},
    {Zev_Kind::Deer, Form::Four_Legs, {C(0xA8743E), C(0xF0E8D8), C(0x7A5A38), C(0)}, {0.26f, 0.62f, 0.32f}, 0.58f,
     0.05f, {0.14f, 0.14f, 0.22f}, 0.34f, 0.08f, 0.06f, 0.08f, 0.06f, 40, Ears::Pointed, Antlers},
    {Zev_Kind::Perch, Form::No_Legs, {C(0x8A9A3A), C(0xE89030), C(0x3A4A20), C(0)}, {0.07f, 0.3f, 0.12f}, 0, 0,
     {0.06f, 0.09f, 0.08f}, -0.03f, 0.0f, 0, 0, 0, 0, Ears::None, Fins | Bands, Main, Main, 0.2f},
    {Zev_Kind::Crane_Bird, Form::Two_Legs, {C(0xC8CCD0), C(0x1A1A1A), C(0xC02020), C(0x3A3A3A)},
     {0.2f, 0.34f, 0.2f}, 0.5f, 0.02f, {0.07f, 0.07f, 0.09f}, 0.45f, 0.06f, 0, 0.12f, 0.12f, 20, Ears::None,
     Beak | Wings | Comb, Beak_Legs},
    {Zev_Kind::Monkey, Form::Upright, {C(0x7A5232), C(0xD8B890), C(0x3A2414), C(0)}, {0.22f, 0.3f, 0.18f}, 0.26f,
     0.06f, {0.17f, 0.17f, 0.16f}, 0, 0, 0, 0.45f, 0.03f, 60, Ears::Round, 0},
    {Zev_Kind::Tiger, Form::Four_Legs, {C(0xE07A20), C(0xF8F0E0), C(0x1E1A16), C(0)}, {0.42f, 0.95f, 0.42f}, 0.5f,
     0.12f, {0.3f, 0.28f, 0.3f}, 0.16f, 0.06f, 0.08f, 0.7f, 0.07f, -10, Ears::Round, Bands},
};

// Serves one animal: Pose_ belongs to the figure that Build made. The engine and the plan are held
// by reference and must outlive the builder.
class Figure_Builder {
 public:
  Figure_Builder(Engine& engine, const Plan& plan) : Engine_(engine), Plan_(plan) {}

  // Place and turn are relative to the parent, so whatever hangs on a joint moves with it.
  Scene_Object& Joint(const char* name, Scene_Object& parent, Vec3 place, Vec3 turn = {}) {
    Scene_Object& o = Engine_.Create_Object(name, &parent);
    o.Set_Local_Position(place);
    o.Set_Local_Rotation(Quat::Euler(turn));
    return o;
  }
  // Each shape is one more component on the same joint. Its offset and turn apply to the shape
  // alone and leave the joint's own rotation free for the pose to use.
  void Part(Scene_Object& on, Shape_Kind kind, Vec3 size, Vec3 at, Paint paint, Vec3 turn = {}) {
    auto& shape = on.Add_Component<Shape_Renderer>(kind, size, Plan_.Colours[paint]);
    shape.Offset = at;
    shape.Turn = Quat::Euler(turn);
  }
  // For colours outside the plan's four, such as the dark of the eyes.
  void Own_Colour_Part(Scene_Object& on, Shape_Kind kind, Vec3 size, Vec3 at, Color colour) {
    on.Add_Component<Shape_Renderer>(kind, size, colour).Offset = at;
  }
  bool Has(Feature f) const { return (Plan_.Features & f) != 0; }

  // A capsule from a to b (both in the joint's space), along the y-z plane.
  void Limb(Scene_Object& on, Vec3 a, Vec3 b, float width, Paint paint) {
    // A capsule's long axis is y, so the turn about x is the angle from y towards z: a limb
    // straight up gets 0 degrees, one straight ahead 90. A difference in x would lengthen the limb
    // without tilting it, so both ends need the same x.
    const Vec3 d = b - a;
    const float length = d.Length();
    Part(on, Shape_Kind::Capsule, {width, length, width}, (a + b) * 0.5f, paint,
         {std::atan2(d.z, d.y) * Deg, 0, 0});
  }

  void Build(Scene_Object& animal) {
    const Plan& p = Plan_;
    const Vec3 t = p.Trunk;
    const bool upright = p.Shape == Form::Upright;
    const float height = Body_Height();
    // The body joint sits at the trunk's centre, and the places of head, legs and tail are
    // measured from there.
    Scene_Object& body = Joint("Body", animal, {0, height, 0});
    // Has to come before Head, Legs and Tail, which use Pose_ without a null test.
    Pose_ = &animal.Add_Component<Figure_Pose>();
    Pose_->Body = Object_Ref(body);
    Pose_->Body_Height = height;
    // Half the trunk's thickness in the direction it comes to rest on: the width for a lying
    // trunk, the depth for an upright one. The tiger gets 0.42 / 2 = 0.21, the yeti 0.45 / 2 =
    // 0.225. The floor of 0.02 keeps the result at 0.01 or more.
    Pose_->Lying_Height = std::max(upright ? t.z : t.x, 0.02f) / 2;

    Trunk(body);
    Head(body);
    Legs(body);
    Tail(body);
  }

  // Null until Build has run.
  Figure_Pose* Pose() const { return Pose_; }

 private:
  // Height of the trunk's centre above the ground. Legs derives the leg lengths from the same
  // value, so a change of a factor here has to be matched there or the feet will float or sink.
  float Body_Height() const {
    const Plan& p = Plan_;
    switch (p.Shape) {
      // Legs are attached 0.3 of the trunk's height below its centre, so this puts their tops
      // exactly p.Leg above the ground: the shepherd's centre is at 0.34 + 0.24 * 0.3 = 0.412.
      case Form::Four_Legs: return p.Leg + p.Trunk.z * 0.3f;
      case Form::Two_Legs: return p.Leg + p.Trunk.z * 0.4f;
      case Form::Upright: return p.Leg + p.Trunk.y * 0.45f;
      case Form::Low: return p.Leg * 0.45f + p.Trunk.z * 0.5f;
      case Form::No_Legs:
      case Form::Flyer: return p.Lift;
    }
    // Reached only by a value outside the enum; it gives every path a return value.
    return p.Lift;
  }

  // Upright figures and snakes return early, so the features tested further down, such as Wool,
  // Shell or Wings, have no effect on them.
  void Trunk(Scene_Object& body) {
    const Plan& p = Plan_;
    const Vec3 t = p.Trunk;
    if (p.Shape == Form::Upright) {
      // No turn here: an upright trunk has its length on y already, as the capsule does.
      Part(body, Shape_Kind::Capsule, {t.x, t.y, t.z}, {}, Main);
      Part(body, Shape_Kind::Sphere, {t.x * 0.7f, t.y * 0.45f, t.z * 0.3f}, {0, 0, t.z * 0.38f}, Second);
      return;
    }
    if (Has(Segments)) {
      // A snake: its length in pieces winding from side to side.
      constexpr int Pieces = 5;
      // The viper's 1.0 m makes five pieces of 0.2. Each capsule is drawn 1.35 times as long,
      // 0.27, so that neighbours overlap and no gap opens at the bends.
      const float piece = t.y / Pieces;
      for (int i = 0; i < Pieces; ++i) {
        // Counts from the front: the viper's pieces are centred at 0.4, 0.2, 0, -0.2 and -0.4. The
        // first has x = 0, in line with the head.
        const float z = t.y / 2 - piece * (float(i) + 0.5f);
        const float x = 0.06f * std::sin(float(i) * 1.6f);
        // Each piece is a tenth of the full width thinner than the one before, down to 0.6 at the
        // tail. The 90 lays the capsule down, and the second angle turns it with the winding, half
        // a step ahead of its sideways offset.
        Part(body, Shape_Kind::Capsule, {t.x * (1 - 0.1f * float(i)), piece * 1.35f, t.z}, {x, 0, z}, Main,
             {90, std::sin(float(i) * 1.6f + 0.8f) * 25, 0});
        // Slightly taller than the piece and raised by 4 mm, so the marking shows on the back
        // instead of vanishing inside the capsule.
        if (Has(Bands)) Part(body, Shape_Kind::Sphere, {t.x * 0.7f, t.z * 1.05f, piece * 0.3f}, {x, 0.004f, z}, Accent);
      }
      return;
    }
    // The quarter turn about x lays the length along the body's z axis. Turned parts below keep
    // the order x, y, z of Trunk, while unturned ones swap the last two: {t.x, t.z, t.y}.
    Part(body, Shape_Kind::Capsule, {t.x, t.y, t.z}, {}, Main, {90, 0, 0});
    // Reaches 0.22 + 0.3 = 0.52 of the trunk's height below the centre, where the trunk ends at
    // 0.5, so a thin strip shows underneath. Made smaller or set higher, it would be hidden.
    if (p.Shape == Form::Four_Legs || p.Shape == Form::No_Legs)  // a lighter belly
      Part(body, Shape_Kind::Capsule, {t.x * 0.8f, t.y * 0.8f, t.z * 0.6f}, {0, -t.z * 0.22f, 0}, Second, {90, 0, 0});
    if (Has(Wool))
      for (int i = 0; i < 4; ++i)
        Part(body, Shape_Kind::Sphere, {t.x * 0.75f, t.z * 0.7f, t.y * 0.45f},
             {(i % 2 ? 0.3f : -0.3f) * t.x, t.z * 0.22f, (i < 2 ? 0.22f : -0.22f) * t.y}, Main);
    // The inner dome reaches 0.62 + 0.65 = 1.27 of the trunk's height above the centre, the outer
    // one 0.35 + 0.8 = 1.15, so the second colour shows as a patch on top of the shell.
    if (Has(Shell)) {
      Part(body, Shape_Kind::Sphere, {t.x * 1.25f, t.z * 1.6f, t.y * 1.15f}, {0, t.z * 0.35f, 0}, Accent);
      Part(body, Shape_Kind::Sphere, {t.x * 0.7f, t.z * 1.3f, t.y * 0.6f}, {0, t.z * 0.62f, 0}, Second);
    }
    // Rises to 0.55 of the trunk's height and is 4% wider than the trunk, so it covers the back as
    // a thin patch.
    if (Has(Saddle)) Part(body, Shape_Kind::Sphere, {t.x * 1.04f, t.z * 0.6f, t.y * 0.55f}, {0, t.z * 0.25f, -t.y * 0.05f}, Second);
    // Four rings at -0.3, -0.12, 0.06 and 0.24 of the length, 3% thicker than the trunk so that
    // they stand out from its surface.
    if (Has(Bands) && p.Shape == Form::Four_Legs)
      for (int i = 0; i < 4; ++i)
        Part(body, Shape_Kind::Cylinder, {t.x * 1.03f, t.y * 0.05f, t.z * 1.03f},
             {0, 0, t.y * (-0.3f + 0.18f * float(i))}, Accent, {90, 0, 0});
    // Snakes have returned by now with bands of their own, so this serves a legless figure with a
    // single trunk, such as the perch.
    if (Has(Bands) && p.Shape == Form::No_Legs)
      for (int i = 0; i < 3; ++i)
        Part(body, Shape_Kind::Cylinder, {t.x * 1.05f, t.y * 0.06f, t.z * 1.02f},
             {0, 0, t.y * (-0.2f + 0.2f * float(i))}, Accent, {90, 0, 0});
    // Six cones from rear to front, at -0.32 to 0.33 of the length. Even ones stand left and odd
    // ones right; each leans backward and away from the middle.
    if (Has(Spikes))
      for (int i = 0; i < 6; ++i)
        Part(body, Shape_Kind::Cone, {t.x * 0.28f, t.z * 0.55f, t.x * 0.28f},
             {(i % 2 ? 0.2f : -0.2f) * t.x, t.z * 0.45f, t.y * (-0.32f + 0.13f * float(i))}, Accent,
             {-25, 0, i % 2 ? -20.0f : 20.0f});
    // A flyer's wings are fixed sizes in metres and do not follow the trunk: 0.32 long and centred
    // 0.17 out, they span about 0.66 m in all. A bird's are scaled from the trunk and lie against
    // its sides.
    if (Has(Wings)) {
      const bool flyer = p.Shape == Form::Flyer;
      const Vec3 wing = flyer ? Vec3{0.32f, 0.015f, 0.16f} : Vec3{t.x * 0.35f, t.z * 0.6f, t.y * 0.7f};
      for (float side : {-1.0f, 1.0f})
        Part(body, Shape_Kind::Sphere, wing,
             flyer ? Vec3{side * 0.17f, 0.01f, 0} : Vec3{side * t.x * 0.45f, t.z * 0.05f, -t.y * 0.05f}, Second,
             {0, 0, flyer ? side * -15 : 0});
    }
    if (Has(Flippers)) {
      // Two flippers at the front and flat flukes behind.
      for (float side : {-1.0f, 1.0f})
        Part(body, Shape_Kind::Sphere, {t.x * 0.5f, t.z * 0.12f, t.y * 0.22f},
             {side * t.x * 0.55f, -t.z * 0.38f, t.y * 0.15f}, Main, {0, side * 30, side * -15});
      Part(body, Shape_Kind::Sphere, {t.x * 0.9f, t.z * 0.12f, t.y * 0.2f}, {0, -t.z * 0.3f, -t.y * 0.55f}, Main);
    }
    if (Has(Fins)) {
      Part(body, Shape_Kind::Cone, {t.x * 0.3f, t.z * 0.8f, t.y * 0.3f}, {0, t.z * 0.55f, 0}, Second, {-20, 0, 0});
      Part(body, Shape_Kind::Cone, {t.x * 1.4f, t.z * 0.9f, t.x * 0.3f}, {0, 0, -t.y * 0.55f}, Second, {-90, 0, 0});
    }
  }

  // A neck is added only to a lying trunk whose head is raised by more than 0.6 of the head's
  // height. The shepherd's 0.14 passes its limit of 0.09 and gets one; the boar's 0.02 is below
  // 0.144, so its head joins the trunk directly.
  void Head(Scene_Object& body) {
    const Plan& p = Plan_;
    const Vec3 t = p.Trunk, h = p.Head;
    if (h.x <= 0) return;
    const bool upright = p.Shape == Form::Upright;
    // Head_Up counts from 0.3 of the trunk's height above its centre, not from the centre itself:
    // the deer's head is 0.096 + 0.34 = 0.436 up. An upright figure ignores Head_Up and
    // Head_Forward, and its head sinks a little into the trunk so that no gap shows.
    const Vec3 at = upright ? Vec3{0, t.y / 2 + h.y * 0.35f, t.z * 0.1f}
                            : Vec3{0, t.z * 0.3f + p.Head_Up, t.y / 2 + p.Head_Forward};
    Scene_Object& head = Joint("Head", body, at);
    // Parts put on this joint follow when the pose moves the head; the neck is on the body and
    // stays.
    Pose_->Head = Object_Ref(head);
    // A neck where the head stands clear of the trunk.
    if (!upright && p.Head_Up > h.y * 0.6f)
      Limb(body, {0, t.z * 0.25f, t.y * 0.38f}, at, std::min(h.x, t.x) * 0.55f, p.Head_Paint);
    Part(head, Shape_Kind::Sphere, h, {}, p.Head_Paint);
    // A quarter of the head's width is added to the length because the rear of the snout is buried
    // in the head: the shepherd's 0.1 is drawn 0.14 long.
    if (p.Snout > 0)
      Part(head, Shape_Kind::Capsule, {h.x * 0.5f, p.Snout + h.x * 0.25f, h.y * 0.5f}, {0, -h.y * 0.15f, h.z * 0.45f},
           Second, {90, 0, 0});
    // The floor keeps tiny heads from losing their eyes: the rat's 0.07 * 0.16 = 0.0112 is raised
    // to 0.012. The frog's big eyes come to 0.11 * 0.32 = 0.035.
    const float eye = std::max(0.012f, h.x * (Has(Big_Eyes) ? 0.32f : 0.16f));
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 where{side * h.x * 0.3f, h.y * (Has(Big_Eyes) ? 0.42f : 0.15f), h.z * 0.36f};
      // Big eyes are bumps in the head's colour with a dark ball on each. The ball is moved
      // forward by 0.35 of the bump's size, or it would stay hidden inside.
      if (Has(Big_Eyes)) Part(head, Shape_Kind::Sphere, {eye, eye, eye}, where, p.Head_Paint);
      Own_Colour_Part(head, Shape_Kind::Sphere, {eye * 0.6f, eye * 0.6f, eye * 0.6f},
                      where + Vec3{0, 0, eye * (Has(Big_Eyes) ? 0.35f : 0.1f)}, {0.05f, 0.05f, 0.05f, 1});
    }
    Ear_Parts(head);
    // Alpha is 1 for each colour made by C, so red plus green decides: a plan that leaves the
    // fourth colour at C(0) gets a beak in its accent colour. A pure blue would count as unset
    // too.
    const Paint beak = p.Colours[Beak_Legs].a > 0 && (p.Colours[Beak_Legs].r + p.Colours[Beak_Legs].g) > 0 ? Beak_Legs
                                                                                                       : Accent;
    if (Has(Beak))
      Part(head, Shape_Kind::Cone, {h.x * 0.35f, h.z * (p.Kind == Zev_Kind::Crane_Bird ? 1.6f : 0.7f), h.y * 0.3f},
           {0, -h.y * 0.05f, h.z * (p.Kind == Zev_Kind::Crane_Bird ? 1.1f : 0.7f)}, beak, {90, 0, 0});
    if (Has(Comb))
      for (int i = 0; i < 3; ++i)
        Part(head, Shape_Kind::Sphere, {h.x * 0.2f, h.y * 0.45f, h.z * 0.25f},
             {0, h.y * 0.55f, h.z * (0.2f - 0.2f * float(i))}, Accent);
    if (Has(Wattle)) Part(head, Shape_Kind::Sphere, {h.x * 0.2f, h.y * 0.45f, h.z * 0.2f}, {0, -h.y * 0.5f, h.z * 0.35f}, Accent);
    // Tilted backward by 40 degrees and outward by 10, the sign of side mirroring the pair.
    if (Has(Horns))
      for (float side : {-1.0f, 1.0f})
        Part(head, Shape_Kind::Cone, {h.x * 0.18f, h.y * 1.3f, h.x * 0.18f}, {side * h.x * 0.22f, h.y * 0.8f, -h.z * 0.15f},
             Accent, {-40, 0, side * -10});
    // Thickness, length and sideways places are in metres and do not scale with the head; only the
    // height follows it. They fit the deer, and a head of another size would need other numbers.
    if (Has(Antlers))
      for (float side : {-1.0f, 1.0f}) {
        Part(head, Shape_Kind::Cylinder, {0.02f, 0.3f, 0.02f}, {side * 0.09f, h.y * 0.5f + 0.13f, -0.02f}, Accent,
             {-15, 0, side * -30});
        Part(head, Shape_Kind::Cylinder, {0.018f, 0.16f, 0.018f}, {side * 0.13f, h.y * 0.5f + 0.2f, 0.05f}, Accent,
             {35, 0, side * -10});
        Part(head, Shape_Kind::Cylinder, {0.018f, 0.14f, 0.018f}, {side * 0.19f, h.y * 0.5f + 0.27f, -0.04f}, Accent,
             {-30, 0, side * -45});
      }
    // The walrus's tusks are turned right over to point down from below the head; others point up,
    // leaning slightly back.
    if (Has(Tusks))
      for (float side : {-1.0f, 1.0f})
        Part(head, Shape_Kind::Cone, {h.x * 0.1f, h.y * 0.45f, h.x * 0.1f},
             {side * h.x * 0.2f, p.Kind == Zev_Kind::Walrus ? -h.y * 0.7f : -h.y * 0.05f, h.z * 0.62f}, Accent,
             {p.Kind == Zev_Kind::Walrus ? 180.0f : -20.0f, 0, 0});
    if (Has(Beard)) Part(head, Shape_Kind::Cone, {h.x * 0.25f, h.y * 0.6f, h.x * 0.25f}, {0, -h.y * 0.6f, h.z * 0.3f}, Second, {180, 0, 0});
    if (Has(Mask)) Part(head, Shape_Kind::Box, {h.x * 1.02f, h.y * 0.22f, h.z * 0.4f}, {0, h.y * 0.12f, h.z * 0.22f}, Accent);
    if (Has(Claws))
      for (float side : {-1.0f, 1.0f})
        Part(body, Shape_Kind::Sphere, {t.x * 0.3f, t.z * 0.9f, t.y * 0.45f}, {side * t.x * 0.45f, 0, t.y * 0.75f}, Main);
  }

  // Draws both ears in one call. Multiplying x and the sideways turn by side mirrors the left ear
  // from the right.
  void Ear_Parts(Scene_Object& head) {
    const Plan& p = Plan_;
    const Vec3 h = p.Head;
    for (float side : {-1.0f, 1.0f}) {
      switch (p.Ear) {
        case Ears::None: break;
        case Ears::Pointed:
          Part(head, Shape_Kind::Cone, {h.x * 0.35f, h.y * 0.6f, h.x * 0.16f}, {side * h.x * 0.3f, h.y * 0.55f, 0}, p.Head_Paint,
               {0, 0, side * -15});
          break;
        case Ears::Round:
          Part(head, Shape_Kind::Sphere, {h.x * 0.3f, h.y * 0.35f, h.x * 0.12f}, {side * h.x * 0.36f, h.y * 0.45f, 0},
               p.Head_Paint);
          break;
        case Ears::Long:
          // Twice as long as the head is high: the hare's are 0.18 m, centred 0.117 above the
          // middle of the head, so their roots stay inside it.
          Part(head, Shape_Kind::Capsule, {h.x * 0.32f, h.y * 2.0f, h.x * 0.14f}, {side * h.x * 0.2f, h.y * 1.3f, -h.z * 0.15f},
               p.Head_Paint, {-15, 0, side * -8});
          break;
        case Ears::Floppy:
          Part(head, Shape_Kind::Capsule, {h.x * 0.18f, h.y * 0.6f, h.x * 0.1f}, {side * h.x * 0.55f, h.y * 0.1f, 0},
               p.Head_Paint, {0, 0, side * -70});
          break;
      }
    }
  }

  void Legs(Scene_Object& body) {
    const Plan& p = Plan_;
    const Vec3 t = p.Trunk;
    // Must equal the height at which Build placed the body, because the leg lengths below are
    // worked out from it.
    const float height = Body_Height();
    // The joint is the hip, and the capsule hangs half its length below, so turning the joint
    // swings the leg from its top. The front and left flags let the pose tell the legs apart.
    auto leg = [&](const char* name, Vec3 at, bool front, bool left, float length, float width, Vec3 turn, Paint paint) {
      Scene_Object& joint = Joint(name, body, at, turn);
      Part(joint, Shape_Kind::Capsule, {width, length, width}, {0, -length / 2, 0}, paint);
      Pose_->Legs.push_back({Object_Ref(joint), front, left});
    };
    switch (p.Shape) {
      case Form::Four_Legs: {
        // For the shepherd the tops are 0.412 - 0.072 = 0.34 above the ground and the legs 0.34 +
        // 0.021 = 0.361 long. The extra 0.3 of the width sinks the rounded ends slightly, so the
        // feet look flat on the ground.
        const float top = -t.z * 0.3f, length = height - t.z * 0.3f + p.Leg_Width * 0.3f;
        leg("Leg_Front_Left", {-t.x * 0.3f, top, t.y * 0.34f}, true, true, length, p.Leg_Width, {}, p.Leg_Paint);
        leg("Leg_Front_Right", {t.x * 0.3f, top, t.y * 0.34f}, true, false, length, p.Leg_Width, {}, p.Leg_Paint);
        // Rear legs are 15% thicker than the front ones.
        leg("Leg_Rear_Left", {-t.x * 0.3f, top, -t.y * 0.34f}, false, true, length, p.Leg_Width * 1.15f, {},
            p.Leg_Paint);
        leg("Leg_Rear_Right", {t.x * 0.3f, top, -t.y * 0.34f}, false, false, length, p.Leg_Width * 1.15f, {},
            p.Leg_Paint);
        break;
      }
      case Form::Two_Legs: {
        // Ends exactly at the ground: the rooster's centre is at 0.266, the tops 0.072 lower at
        // 0.194, and the length is 0.194. Both legs are recorded as rear legs.
        const float top = -t.z * 0.3f, length = height - t.z * 0.3f;
        leg("Leg_Left", {-t.x * 0.2f, top, 0}, false, true, length, p.Leg_Width, {}, p.Leg_Paint);
        leg("Leg_Right", {t.x * 0.2f, top, 0}, false, false, length, p.Leg_Width, {}, p.Leg_Paint);
        break;
      }
      case Form::Upright: {
        // Negative, so height + hip is the hip's height above the ground and also the leg's
        // length: for the yeti 1.25 - 0.4 = 0.85.
        const float hip = -t.y * 0.4f;
        leg("Leg_Left", {-t.x * 0.25f, hip, 0}, false, true, height + hip, p.Leg_Width, {}, Main);
        leg("Leg_Right", {t.x * 0.25f, hip, 0}, false, false, height + hip, p.Leg_Width, {}, Main);
        // The arms swing as front legs do, hanging from the shoulders.
        const float shoulder = t.y * 0.32f, arm = p.Leg * 1.1f;
        leg("Arm_Left", {-(t.x / 2 + p.Leg_Width * 0.35f), shoulder, 0}, true, true, arm, p.Leg_Width * 0.85f,
            {0, 0, 8}, Main);
        leg("Arm_Right", {t.x / 2 + p.Leg_Width * 0.35f, shoulder, 0}, true, false, arm, p.Leg_Width * 0.85f,
            {0, 0, -8}, Main);
        for (float side : {-1.0f, 1.0f})
          Part(body, Shape_Kind::Sphere, {p.Leg_Width, p.Leg_Width * 0.8f, p.Leg_Width},
               {side * (t.x / 2 + p.Leg_Width * 0.5f), shoulder - arm, 0}, Second);
        break;
      }
      case Form::Low: {
        const float length = p.Leg * 1.3f;
        for (int i = 0; i < 4; ++i) {
          // The index gives front left, front right, rear left, rear right, in that order.
          const bool front = i < 2, left = i % 2 == 0;
          const float side = left ? -1.0f : 1.0f;
          leg(front ? (left ? "Leg_Front_Left" : "Leg_Front_Right") : (left ? "Leg_Rear_Left" : "Leg_Rear_Right"),
              {side * t.x * 0.42f, 0, (front ? 0.3f : -0.3f) * t.y}, front, left, length, p.Leg_Width,
              {0, 0, side * -55}, Main);
        }
        break;
      }
      // Nothing is added, so the pose's list of legs stays empty; the height of such a figure
      // comes from Lift alone.
      case Form::No_Legs:
      case Form::Flyer: break;
    }
  }

  void Tail(Scene_Object& body) {
    const Plan& p = Plan_;
    // Without a tail no joint is made, and the pose's tail reference stays unset.
    if (p.Tail <= 0) return;
    const Vec3 t = p.Trunk;
    const bool upright = p.Shape == Form::Upright;
    const Vec3 at = upright ? Vec3{0, -t.y * 0.35f, -t.z * 0.45f} : Vec3{0, t.z * 0.15f, -t.y * 0.46f};
    // The tail's shapes run along the joint's y axis, so a turn of 0 would point straight up.
    // Taking off 90 makes a lift of 0 point straight back; the rat's -10 becomes -100 and droops a
    // little.
    Scene_Object& tail = Joint("Tail", body, at, {p.Tail_Lift - 90, 0, 0});
    Pose_->Tail = Object_Ref(tail);
    const bool bird = p.Shape == Form::Two_Legs;
    // Centred at 0.45 of the length, not at half, so the first twentieth is sunk in the body. A
    // bird's tail is a flat fan, 0.3 as thick as it is wide.
    Part(tail, bird ? Shape_Kind::Sphere : Shape_Kind::Capsule,
         {p.Tail_Width, p.Tail, bird ? p.Tail_Width * 0.3f : p.Tail_Width}, {0, p.Tail * 0.45f, 0},
         bird ? Second : Main);
    // Covers 0.65 to 0.95 of the length and so ends level with the tail itself; the 2% of extra
    // width keeps it from being hidden by the tail.
    if (Has(Tail_Tip))
      Part(tail, Shape_Kind::Sphere, {p.Tail_Width * 1.02f, p.Tail * 0.3f, p.Tail_Width * 1.02f}, {0, p.Tail * 0.8f, 0},
           Second);
    if (Has(Tail_Bands))
      for (int i = 0; i < 3; ++i)
        Part(tail, Shape_Kind::Cylinder, {p.Tail_Width * 1.05f, p.Tail * 0.09f, p.Tail_Width * 1.05f},
             {0, p.Tail * (0.3f + 0.2f * float(i)), 0}, Accent);
  }

  Engine& Engine_;
  const Plan& Plan_;
  Figure_Pose* Pose_ = nullptr;
};

}  // namespace

void Add_Zev_Body(Scene_Object& animal, Zev_Kind kind) {
  const int index = static_cast<int>(kind);
  // A kind outside the table would read past its end. An animal that already has a child named
  // "Body", the name Build gives the joint, is left as it is, so a second call does not double the
  // figure.
  if (index < 0 || index >= Zev_Kind_Count || animal.Find_Child("Body")) return;
  Figure_Builder builder(animal.Get_Engine(), Plans[index]);
  builder.Build(animal);
  // Safe to dereference only after Build, which creates the pose.
  Figure_Pose& pose = *builder.Pose();
  // These are the same constants the animator controller is built from. A state or event renamed
  // in Zev_AI thus changes for both, and the pose keeps following the controller.
  pose.Motions.Walk_States = {std::string(Zev_AI::Walk_State)};
  pose.Motions.Gait_Parameter = std::string(Zev_AI::Gait_Parameter);
  pose.Motions.Attack_State = std::string(Zev_AI::Attack_State);
  pose.Motions.Hit_Event = std::string(Zev_AI::Bite_Event);
  pose.Motions.Rest_State = std::string(Zev_AI::Idle_State);
  pose.Motions.Down_State = std::string(Zev_AI::Death_State);
}

}  // namespace wh
