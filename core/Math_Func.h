// Rounding shared by stats, bars, rewards and damage: a value rounded to a
// number of decimal digits, exact halves going to the even neighbour (2.5
// gives 2, 3.5 gives 4, -2.5 gives -2).
#pragma once

namespace wh {

class Math_Func {
 public:
  static float Rounding(float value, int digits);
};

}  // namespace wh
