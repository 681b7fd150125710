// The stick drawn on a phone's screen: a finger that comes down in its area
// steers it, and its direction is where the finger is from the stick's
// centre, up to the stick's radius. By default the stick jumps to where the
// finger first touches (snapping); with snapping off (the fixed-joystick
// setting) it stays at its rest place and only a touch on it takes hold.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace wh {

struct Touch;

struct Screen_Rect {
  float X = 0, Y = 0, Width = 0, Height = 0;  // [Units: pixels] from the screen's top left
  bool Contains(Vec2 p) const { return p.x >= X && p.y >= Y && p.x <= X + Width && p.y <= Y + Height; }
};

class On_Screen_Stick {
 public:
  // Where a touch may take hold of the stick (with snapping), by default the
  // lower left quarter of a 1280 by 720 screen.
  Screen_Rect Area{0, 360, 640, 360};
  Vec2 Rest_Center{180, 560};  // [Units: pixels]
  float Radius = 100;          // [Units: pixels] [Limit: > 0] full deflection
  float Dead_Zone = 0.05f;     // [Limit: 0..1] smaller deflections read as none
  bool Snap_To_First_Touch = true;
  bool Enabled = true;         // switched off while a game pad is used

  // x right, y up, length at most 1; zero while no finger holds it.
  Vec2 Direction() const { return Direction_; }
  bool Held() const { return Finger_ >= 0; }
  Vec2 Center() const { return Center_; }

  // Follows this frame's touches (the input does this at each frame's start).
  void Step(const std::vector<Touch>& touches);
  void Release();

 private:
  int Finger_ = -1;
  Vec2 Center_ = Rest_Center;
  Vec2 Direction_;
};

}  // namespace wh
