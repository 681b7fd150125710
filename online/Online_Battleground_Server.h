// The score keeper of a battleground: two teams, one point per call, and the
// first team to 30 points wins. Until online play is built the scores are
// kept here alone, with nothing sent to the room.
#pragma once

#include <array>

#include "engine/Component.h"

namespace wh {

class Online_Battleground_Server : public Component {
 public:
  static constexpr int Winning_Score = 30;
  std::array<int, 2> Scores{};  // team 0 red, team 1 blue
  int Winner = -1;               // -1 while nobody has won

  // One point to the team (0 or 1); any other value, or a decided game, scores nothing.
  void Add_Score(int team) {
    if (team < 0 || team > 1 || Winner >= 0) return;
    if (++Scores[static_cast<std::size_t>(team)] >= Winning_Score) Winner = team;
  }
};

}  // namespace wh
