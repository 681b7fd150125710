// A view into the scene: field of view, near and far clip, the colour behind
// everything, and the fog that thickens with distance (the day-and-night cycle
// sets it). It projects world points to screen pixels for floating texts and
// markers, and tells what lies within its view. The main camera is the first
// active one whose object carries the tag "MainCamera".
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/render/Camera_View.h"

namespace wh {

class Engine;

enum class Fog_Mode { Linear, Exponential, Exponential_Squared };

class Camera : public Component {
 public:
  static constexpr std::string_view Main_Camera_Tag = "MainCamera";

  float Field_Of_View = 60.0f;  // vertical [Units: degrees] [Limit: 1..179]
  float Near_Clip = 0.3f;       // [Units: m] [Limit: > 0]
  float Far_Clip = 1000.0f;     // [Units: m] [Limit: > Near_Clip]
  int Pixel_Width = 1280;       // [Units: pixels] the screen it draws to
  int Pixel_Height = 720;
  Color Background_Color{0.19f, 0.30f, 0.47f, 1};

  bool Fog = false;
  Fog_Mode Fog_Kind = Fog_Mode::Linear;
  Color Fog_Color{0.5f, 0.5f, 0.5f, 1};
  float Fog_Density = 0.01f;  // exponential modes [Units: 1/m] [Limit: >= 0]
  float Fog_Start = 0.0f;     // linear mode [Units: m]
  float Fog_End = 300.0f;     // linear mode [Units: m] [Limit: > Fog_Start]

  float Aspect() const;
  // x and y in pixels from the screen's top left, z the distance in front of
  // the camera along its forward (negative behind it).
  Vec3 World_To_Screen_Point(Vec3 world) const;
  // The world point at pixel (x, y) and `depth` metres in front of the camera.
  Vec3 Screen_To_World_Point(Vec3 screen) const;
  // Inside the view and between the near and far clip.
  bool Is_Visible(Vec3 world) const;
  // How much of a thing at `distance` the fog hides: 0 clear to 1 hidden.
  float Fog_Amount(float distance) const;

  // What the windowed renderer draws from this camera: its place, lens, fog
  // (exponential fog as the linear fog that hides about as much) and the
  // colour behind everything.
  Camera_View View() const;

  // The main camera, or null when no active camera is tagged so.
  static Camera* Main(const Engine& engine);
};

}  // namespace wh
