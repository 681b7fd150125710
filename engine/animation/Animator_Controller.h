// The data of an animated model's state machine, shared by every animator of
// that model: its named parameters, its states (each playing one clip of a
// known length at a speed, optionally scaled by a float parameter), the
// transitions between them by parameter conditions, and the named events each
// clip fires at its times. Headless, a clip is only its length and events.
#pragma once

#include <string>
#include <vector>

#include "engine/Message.h"

namespace wh {

struct Animation_Event {
  float Time = 0;            // [Units: s] from the clip's start [Limit: 0..clip length]
  std::string Function;      // the message sent to the animator's object
  Message_Arg Argument;
};

struct Animation_Clip {
  std::string Name;
  float Length = 1.0f;  // [Units: s] [Limit: > 0]
  bool Loop = true;
  std::vector<Animation_Event> Events;
};

enum class Animator_Parameter_Type { Float, Int, Bool, Trigger };

struct Animator_Parameter {
  std::string Name;
  Animator_Parameter_Type Type = Animator_Parameter_Type::Float;
  float Default_Value = 0;  // floats and ints; bools read it as non-zero
};

enum class Condition_Mode { If, If_Not, Greater, Less, Equals, Not_Equal };

// A bool or a trigger is tested with If / If_Not; floats and ints against the threshold.
struct Animator_Condition {
  std::string Parameter;
  Condition_Mode Mode = Condition_Mode::If;
  float Threshold = 0;
};

struct Animator_State {
  std::string Name;
  Animation_Clip Clip;
  float Speed = 1.0f;               // [Limit: >= 0]
  std::string Speed_Parameter;      // a float parameter that multiplies Speed; empty: none
};

struct Animator_Transition {
  std::string From;                 // empty: from any state
  std::string To;
  std::vector<Animator_Condition> Conditions;  // all must hold
  bool Has_Exit_Time = false;
  float Exit_Time = 1.0f;           // in clip lengths played in the state [Limit: >= 0]
  bool Can_Transition_To_Self = false;  // for transitions from any state
};

struct Animator_Controller {
  std::string Name;
  std::vector<Animator_Parameter> Parameters;
  std::vector<Animator_State> States;  // the first is the default state
  std::vector<Animator_Transition> Transitions;  // tried in this order, any-state ones first
};

}  // namespace wh
