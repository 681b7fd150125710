// The animator of one model: it holds the values of its controller's named
// parameters, plays one state at a time, takes the first transition whose
// conditions hold (a trigger is used up by the transition that reads it), and
// sends each clip event to its object by name when the state's play time
// passes the event's time: once per loop of the clip, however long the frames.
// Animators advance in the engine's update step, after the components' updates.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/animation/Animator_Controller.h"

namespace wh {

class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const Animator_Controller> controller = nullptr);
  ~Animator() override;

  // A parameter's id from its name, the same in every run.
  static int String_To_Hash(std::string_view name);

  void Set_Controller(std::shared_ptr<const Animator_Controller> controller);
  const Animator_Controller* Controller() const { return Controller_.get(); }

  // --- parameters: by id or by name; an unknown one logs once and is ignored
  void Set_Float(int id, float value);
  void Set_Int(int id, int value);
  void Set_Bool(int id, bool value);
  void Set_Trigger(int id);
  void Reset_Trigger(int id);
  float Get_Float(int id) const;
  int Get_Int(int id) const;
  bool Get_Bool(int id) const;
  bool Get_Trigger(int id) const { return Get_Bool(id); }
  void Set_Float(std::string_view name, float value);
  void Set_Int(std::string_view name, int value);
  void Set_Bool(std::string_view name, bool value);
  void Set_Trigger(std::string_view name);
  void Reset_Trigger(std::string_view name);
  float Get_Float(std::string_view name) const { return Get_Float(String_To_Hash(name)); }
  int Get_Int(std::string_view name) const { return Get_Int(String_To_Hash(name)); }
  bool Get_Bool(std::string_view name) const { return Get_Bool(String_To_Hash(name)); }
  bool Has_Parameter(std::string_view name) const { return Find(String_To_Hash(name)) >= 0; }

  // --- playback
  // The whole animator's speed multiplier [Limit: >= 0].
  float Speed = 1.0f;
  const std::string& Current_State() const;
  // The state playing now with its clip; null without a controller.
  const Animator_State* Playing() const;
  bool Is_In_State(std::string_view name) const { return Current_State() == name; }
  // Clip lengths played in the current state (1.5: one and a half loops).
  float Normalized_Time() const;
  // Jumps to a state from its start; false (and a log line) for an unknown one.
  bool Play(std::string_view state);

  // Advances by `dt` seconds of game time (the animation step calls this).
  void Advance(float dt);

  void On_Enable() override;
  void On_Disable() override;

 private:
  struct Value {
    int Id;
    Animator_Parameter_Type Type;
    float Number;
  };
  int Find(int id) const;
  Value* Get_Value(int id, Animator_Parameter_Type a, Animator_Parameter_Type b, const char* op);
  bool Holds(const Animator_Condition& c) const;
  void Enter(int state);
  void Take_Transitions();
  void Collect_Events(double from, double to, std::vector<const Animation_Event*>& out) const;
  void Warn_Once(const std::string& what) const;
  // The id of a parameter named in a call; warns once by name when there is none.
  int Named(std::string_view name, const char* op) const;

  std::shared_ptr<const Animator_Controller> Controller_;
  std::vector<Value> Values_;
  int State_ = -1;
  double State_Time_ = 0;  // [Units: s] of clip time since the state was entered
  bool Fresh_State_ = false;  // events at time 0 of a state just entered fire too
  mutable std::set<std::string> Warned_;
};

}  // namespace wh
