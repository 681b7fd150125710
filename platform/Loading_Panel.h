// The window's loading screen: from the moment the engine starts loading a
// scene until the new scene's first frame, a panel with a bar filled by the
// load's progress (the engine's load steps) covers the screen and takes every
// press. It is built from the interface's widgets, so the window draws it
// over the game's screens (alert dialogs stay above it).
//
// A load that is over in a few frames shows nothing, so the screen does not
// flicker: the panel comes up when the loads asked for take at least
// Min_Load_Steps frames, when a load has lasted Min_Seconds, or just before
// building a scene whose last build took Slow_Build_Seconds or more; then the
// window draws one frame at once, since the build holds the frame up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/Object_Ref.h"

namespace wh {

class Loading_Panel final : public Engine_System {
 public:
  // Over the game's screens, under alert dialogs.
  static constexpr int Sort_Order = 29000;
  // Loads shorter than this show nothing. [Units: frames, one load step each]
  static constexpr int Min_Load_Steps = 4;
  // A load that has lasted this long shows the panel. [Units: s of real time]
  static constexpr double Min_Seconds = 0.25;
  // A scene whose last build took this long shows it before it is built again. [Units: s]
  static constexpr double Slow_Build_Seconds = 0.1;

  // Seconds from any fixed point, never going back.
  using Clock = std::function<double()>;
  static double Steady_Seconds();

  explicit Loading_Panel(Engine& engine, Clock clock = &Loading_Panel::Steady_Seconds);
  ~Loading_Panel() override;
  Loading_Panel(const Loading_Panel&) = delete;
  Loading_Panel& operator=(const Loading_Panel&) = delete;

  // Draws and presents a frame at once (the window's), for the panel to be
  // seen while a scene builds.
  void Set_Present(std::function<void()> present) { Present_ = std::move(present); }
  // The text above the bar, read each time the panel comes up (the player's
  // language may have changed); none without it.
  void Set_Label(std::function<std::string()> label) { Label_ = std::move(label); }

  bool Shown() const;
  // What the bar shows [Limit: 0..1].
  float Progress() const { return Progress_; }
  // The panel's root object (the canvas), made the first time it is shown.
  Scene_Object* Root() const { return Root_.Get(); }

  void Update_Step(float dt) override;
  void On_Scene_Building(const std::string& scene) override;

 private:
  Scene_Object& Ensure_Panel();
  void Show(bool shown);
  void Set_Progress(float progress);

  Engine& Engine_;
  Clock Clock_;
  std::function<void()> Present_;
  std::function<std::string()> Label_;
  Object_Ref Root_, Text_, Bar_;
  std::uint64_t Listener_ = 0;
  bool Loading_ = false;
  double Load_Start_ = 0;
  float Progress_ = 1;
  // The build under way and how long each scene's last build took.
  std::string Building_;
  double Build_Start_ = 0;
  std::map<std::string, double, std::less<>> Build_Seconds_;
};

}  // namespace wh
