// Rounding shared by stats, bars, rewards and damage: a value rounded to a
// number of decimal digits, exact halves going to the even neighbour (2.5
// gives 2, 3.5 gives 4, -2.5 gives -2).
#pragma once

namespace wh {

class Math_Func {
 public:
  static float Rounding(float value, int digits);
  // How full every bar of the game is drawn, 0 to 1, in whole percents: the
  // value times 100 divided by the cap with the quotient truncated, times
  // 0.01, to 3 decimals (37 of 120 fills 0.3). A cap of 0 gives an empty bar;
  // a fraction below 0 shows as empty and one above 1 as full.
  static float Bar_Fill(int value, int cap);
};

}  // namespace wh
