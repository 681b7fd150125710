/*
 * Follows one finger from call to call and turns its offset from the centre into a direction. Step
 * first drops a finger that ended or vanished, then looks for a new touch, then computes.
 */
#include "engine/On_Screen_Stick.h"

#include <cmath>

#include "engine/Input.h"

namespace wh {

void On_Screen_Stick::Release() {
  Finger_ = -1;
  Center_ = Rest_Center;
  Direction_ = {};
}

void On_Screen_Stick::Step(const std::vector<Touch>& touches) {
  if (!Enabled) {
    Release();
    return;
  }
  const Touch* holding = nullptr;
  for (const Touch& t : touches)
    if (t.Finger_Id == Finger_) holding = &t;
  if (Finger_ >= 0 && (!holding || holding->Phase == Touch_Phase::Ended)) Release();
  if (Finger_ < 0) {
    Center_ = Rest_Center;
    for (const Touch& t : touches) {
      if (t.Phase != Touch_Phase::Began) continue;
      bool takes = Snap_To_First_Touch ? Area.Contains(t.Position) : Distance({t.Position.x, t.Position.y, 0},
                                                                              {Rest_Center.x, Rest_Center.y, 0}) <= Radius;
      if (!takes) continue;
      Finger_ = t.Finger_Id;
      if (Snap_To_First_Touch) Center_ = t.Position;
      holding = &t;
      break;
    }
  }
  // After a lift `holding` may still point at the ended touch, so Finger_ is tested too.
  if (!holding || Finger_ < 0) {
    Direction_ = {};
    return;
  }
  float r = Radius > 0 ? Radius : 1;
  // Screen y grows downwards, so it is subtracted the other way: at radius 100, 50 pixels right
  // and 50 above gives (0.5, 0.5).
  Vec2 d{(holding->Position.x - Center_.x) / r, (Center_.y - holding->Position.y) / r};
  float length = d.Length();
  if (length > 1) d = d * (1 / length);
  Direction_ = length < Dead_Zone ? Vec2{} : d;
}

}  // namespace wh
