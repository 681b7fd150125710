// The engine-wide values that the player's options reach: the quality level,
// and the view distances (far clip plane and fog) that the game also gives
// the scene's main camera. The windowed client serves them; the recording
// one keeps what it was given, with every draw-distance change in order, for
// headless runs and tests.
#pragma once

#include <vector>

namespace wh {

struct View_Distances {
  float Far_Clip = 1000;  // [Units: m] [Limit: > 0]
  float Fog_Start = 0;    // [Units: m]
  float Fog_End = 300;    // [Units: m]
  bool operator==(const View_Distances&) const = default;
};

class Engine_Settings {
 public:
  virtual ~Engine_Settings() = default;
  virtual void Set_Quality_Level(int level) = 0;       // 0 without real-time shadows, 1 with
  virtual void Set_View_Distances(const View_Distances& distances) = 0;
};

class Recording_Engine_Settings : public Engine_Settings {
 public:
  void Set_Quality_Level(int level) override { Quality_Level = level; }
  void Set_View_Distances(const View_Distances& distances) override {
    View = distances;
    View_History.push_back(distances);
  }
  int Quality_Level = 0;
  View_Distances View;
  std::vector<View_Distances> View_History;
};

}  // namespace wh
