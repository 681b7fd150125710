/*
 * Keeps one state of a shared controller playing and turns elapsed clip time into messages to the
 * object. Each Advance takes at most one transition, moves the clip time, collects the events in
 * the stretch it crossed and sends them last, once the animator's own fields are settled.
 * Parameters of all types live as floats in one list keyed by name hash, which the setters write
 * and the conditions and speed scaling read.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Animation_System.h"

namespace wh {
namespace {

constexpr int Max_Loops_Per_Step = 64;  // events of more loops than this in one frame are dropped
constexpr float Min_Clip_Length = 1e-3f;  // [Units: s] shorter clips count as this long

const std::string No_State;

// Also replaces an infinite or NaN length, so later divisions by it stay finite.
float Clip_Length(const Animation_Clip& c) {
  return std::isfinite(c.Length) && c.Length > Min_Clip_Length ? c.Length : Min_Clip_Length;
}

const char* Type_Name(Animator_Parameter_Type t) {
  switch (t) {
    case Animator_Parameter_Type::Float: return "float";
    case Animator_Parameter_Type::Int: return "int";
    case Animator_Parameter_Type::Bool: return "bool";
    case Animator_Parameter_Type::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

int Animator::String_To_Hash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

Animator::Animator(std::shared_ptr<const Animator_Controller> controller) { Set_Controller(std::move(controller)); }

Animator::~Animator() = default;

// Parameter values and the playing state do not carry over. With a null controller, or one without
// states, State_ stays -1, which the playback methods test before they index States.
void Animator::Set_Controller(std::shared_ptr<const Animator_Controller> controller) {
  Controller_ = std::move(controller);
  Values_.clear();
  State_ = -1;
  if (!Controller_) return;
  for (const Animator_Parameter& p : Controller_->Parameters) {
    // Defaults are brought to the form of their type: an int default of 2.6 becomes 3, a bool or
    // trigger default of 0.5 becomes 1.
    float v = p.Type == Animator_Parameter_Type::Int ? std::round(p.Default_Value) : p.Default_Value;
    if (p.Type == Animator_Parameter_Type::Bool || p.Type == Animator_Parameter_Type::Trigger) v = v != 0 ? 1.0f : 0.0f;
    Values_.push_back({String_To_Hash(p.Name), p.Type, v});
  }
  if (!Controller_->States.empty()) Enter(0);
}

void Animator::Warn_Once(const std::string& what) const {
  // The set holds the message text, so a failing call repeated every frame logs one line while a
  // different message still gets through.
  if (!Warned_.insert(what).second) return;
  std::string where = Controller_ ? " (" + Controller_->Name + ")" : "";
  Log::Warning("Animator on \"" + Object().Path() + "\"" + where + ": " + what);
}

int Animator::Find(int id) const {
  for (std::size_t i = 0; i < Values_.size(); ++i)
    if (Values_[i].Id == id) return static_cast<int>(i);
  return -1;
}

// Gives the stored value if its type is a or b; callers that accept one type pass it twice. The
// pointer leads into Values_ and holds only until Set_Controller rebuilds the list.
Animator::Value* Animator::Get_Value(int id, Animator_Parameter_Type a, Animator_Parameter_Type b, const char* op) {
  int i = Find(id);
  if (i < 0) {
    Warn_Once(std::string(op) + ": no parameter with id " + std::to_string(id));
    return nullptr;
  }
  Value& v = Values_[static_cast<std::size_t>(i)];
  if (v.Type != a && v.Type != b) {
    Warn_Once(std::string(op) + ": parameter " + std::to_string(id) + " is a " + Type_Name(v.Type));
    return nullptr;
  }
  return &v;
}

void Animator::Set_Float(int id, float value) {
  // An infinite value could reach the play time through a speed parameter, and a NaN would fail
  // Greater, Less and Equals alike, so the old value is kept.
  if (!std::isfinite(value)) {
    Warn_Once("a float parameter was given a value that is not a number");
    return;
  }
  if (Value* v = Get_Value(id, Animator_Parameter_Type::Float, Animator_Parameter_Type::Float, "Set_Float"))
    v->Number = value;
}
void Animator::Set_Int(int id, int value) {
  if (Value* v = Get_Value(id, Animator_Parameter_Type::Int, Animator_Parameter_Type::Int, "Set_Int"))
    v->Number = static_cast<float>(value);
}
void Animator::Set_Bool(int id, bool value) {
  if (Value* v = Get_Value(id, Animator_Parameter_Type::Bool, Animator_Parameter_Type::Trigger, "Set_Bool"))
    v->Number = value ? 1.0f : 0.0f;
}
void Animator::Set_Trigger(int id) {
  if (Value* v = Get_Value(id, Animator_Parameter_Type::Trigger, Animator_Parameter_Type::Trigger, "Set_Trigger"))
    v->Number = 1.0f;
}
void Animator::Reset_Trigger(int id) {
  if (Value* v = Get_Value(id, Animator_Parameter_Type::Trigger, Animator_Parameter_Type::Trigger, "Reset_Trigger"))
    v->Number = 0.0f;
}
// Returns the id even when no parameter has it. Callers look it up again before going on, so an
// unknown name is not reported a second time by number.
int Animator::Named(std::string_view name, const char* op) const {
  int id = String_To_Hash(name);
  if (Find(id) < 0) Warn_Once(std::string(op) + ": no parameter \"" + std::string(name) + "\"");
  return id;
}

void Animator::Set_Float(std::string_view name, float value) {
  int id = Named(name, "Set_Float");
  if (Find(id) >= 0) Set_Float(id, value);
}
void Animator::Set_Int(std::string_view name, int value) {
  int id = Named(name, "Set_Int");
  if (Find(id) >= 0) Set_Int(id, value);
}
void Animator::Set_Bool(std::string_view name, bool value) {
  int id = Named(name, "Set_Bool");
  if (Find(id) >= 0) Set_Bool(id, value);
}
void Animator::Set_Trigger(std::string_view name) {
  int id = Named(name, "Set_Trigger");
  if (Find(id) >= 0) Set_Trigger(id);
}
void Animator::Reset_Trigger(std::string_view name) {
  int id = Named(name, "Reset_Trigger");
  if (Find(id) >= 0) Reset_Trigger(id);
}

float Animator::Get_Float(int id) const {
  int i = Find(id);
  return i < 0 ? 0.0f : Values_[static_cast<std::size_t>(i)].Number;
}
int Animator::Get_Int(int id) const { return static_cast<int>(Get_Float(id)); }
bool Animator::Get_Bool(int id) const { return Get_Float(id) != 0; }

const std::string& Animator::Current_State() const {
  if (!Controller_ || State_ < 0) return No_State;
  return Controller_->States[static_cast<std::size_t>(State_)].Name;
}

const Animator_State* Animator::Playing() const {
  if (!Controller_ || State_ < 0) return nullptr;
  return &Controller_->States[static_cast<std::size_t>(State_)];
}

float Animator::Normalized_Time() const {
  if (!Controller_ || State_ < 0) return 0;
  return static_cast<float>(State_Time_ / Clip_Length(Controller_->States[static_cast<std::size_t>(State_)].Clip));
}

bool Animator::Play(std::string_view state) {
  if (Controller_)
    for (std::size_t i = 0; i < Controller_->States.size(); ++i)
      if (Controller_->States[i].Name == state) {
        Enter(static_cast<int>(i));
        return true;
      }
  Log::Warning("Animator on \"" + Object().Path() + "\": no state \"" + std::string(state) + "\" to play");
  return false;
}

void Animator::Enter(int state) {
  State_ = state;
  State_Time_ = 0;
  // Collect_Events otherwise counts only times after the step's start, which would lose an event
  // at time 0.
  Fresh_State_ = true;
}

bool Animator::Holds(const Animator_Condition& c) const {
  int i = Find(String_To_Hash(c.Parameter));
  if (i < 0) {
    Warn_Once("a transition reads the unknown parameter \"" + c.Parameter + "\"");
    return false;
  }
  float v = Values_[static_cast<std::size_t>(i)].Number;
  switch (c.Mode) {
    case Condition_Mode::If: return v != 0;
    case Condition_Mode::If_Not: return v == 0;
    case Condition_Mode::Greater: return v > c.Threshold;
    case Condition_Mode::Less: return v < c.Threshold;
    case Condition_Mode::Equals: return v == c.Threshold;
    case Condition_Mode::Not_Equal: return v != c.Threshold;
  }
  return false;
}

void Animator::Take_Transitions() {
  const std::string& current = Current_State();
  for (const Animator_Transition& t : Controller_->Transitions) {
    if (!t.From.empty() && t.From != current) continue;
    // Without this, an any-state transition whose condition stays true would restart its target on
    // every step. A transition that names its From state may lead back to it without the flag.
    if (t.From.empty() && t.To == current && !t.Can_Transition_To_Self) continue;
    if (t.Has_Exit_Time && Normalized_Time() < t.Exit_Time) continue;
    bool all = true;
    // Starts true, so a transition without conditions passes. After the first failure Holds is no
    // longer called.
    for (const Animator_Condition& c : t.Conditions) all = all && Holds(c);
    if (!all) continue;
    // The triggers this transition read are used up by it.
    for (const Animator_Condition& c : t.Conditions) {
      // Reached only when all conditions hold, so a trigger set early stays set until a transition
      // can use it.
      int i = Find(String_To_Hash(c.Parameter));
      if (i >= 0 && Values_[static_cast<std::size_t>(i)].Type == Animator_Parameter_Type::Trigger)
        Values_[static_cast<std::size_t>(i)].Number = 0;
    }
    int to = -1;
    for (std::size_t s = 0; s < Controller_->States.size(); ++s)
      if (Controller_->States[s].Name == t.To) to = static_cast<int>(s);
    if (to < 0) {
      Warn_Once("a transition leads to the unknown state \"" + t.To + "\"");
      continue;
    }
    Enter(to);
    return;  // one transition a frame
  }
}

// The span is open at its start and closed at its end: an event exactly at the end fires now and
// not again next step, where that time is the start.
void Animator::Collect_Events(double from, double to, std::vector<const Animation_Event*>& out) const {
  const Animation_Clip& clip = Controller_->States[static_cast<std::size_t>(State_)].Clip;
  if (clip.Events.empty()) return;
  double length = Clip_Length(clip);
  bool fresh = Fresh_State_;
  if (!clip.Loop) {
    for (const Animation_Event& e : clip.Events)
      if ((e.Time > from || (fresh && e.Time >= from)) && e.Time <= to) out.push_back(&e);
    return;
  }
  // With a length of 2, an event at 0.5 and a step from 1.8 to 2.6, loops 0 and 1 are tried: 0.5
  // lies before the step and 2.5 inside it, so the event fires once.
  double first_loop = std::floor(from / length);
  double last_loop = std::floor(to / length);
  // The latest loops are the ones kept: a step from loop 0 to loop 100 starts at 36.
  if (last_loop - first_loop > Max_Loops_Per_Step) first_loop = last_loop - Max_Loops_Per_Step;
  for (double k = first_loop; k <= last_loop; ++k)
    for (const Animation_Event& e : clip.Events) {
      double at = k * length + e.Time;
      if ((at > from || (fresh && at >= from)) && at <= to) out.push_back(&e);
    }
}

void Animator::Advance(float dt) {
  // Written as a negation so that a NaN dt is refused like a negative one. A dt of 0 goes on and
  // can still take a transition or fire events at time 0.
  if (!Controller_ || State_ < 0 || !(dt >= 0)) return;
  Take_Transitions();
  const Animator_State& state = Controller_->States[static_cast<std::size_t>(State_)];
  float rate = std::max(0.0f, Speed) * std::max(0.0f, state.Speed);
  if (!state.Speed_Parameter.empty()) {
    int i = Find(String_To_Hash(state.Speed_Parameter));
    if (i < 0) Warn_Once("the speed parameter \"" + state.Speed_Parameter + "\" does not exist");
    else rate *= std::max(0.0f, Values_[static_cast<std::size_t>(i)].Number);
  }
  double from = State_Time_;
  double to = from + static_cast<double>(dt) * rate;
  // A clip that does not loop holds at its end, where Normalized_Time stays at 1, so a transition
  // with the default Exit_Time can still leave it later.
  if (!state.Clip.Loop) to = std::min(to, static_cast<double>(Clip_Length(state.Clip)));
  std::vector<const Animation_Event*> events;
  if (to > from || Fresh_State_) Collect_Events(from, to, events);
  // Both fields are set before any message goes out, so a receiver that calls Play keeps the zero
  // time and fresh mark that Enter gives the new state.
  State_Time_ = to;
  Fresh_State_ = false;
  // The events go out after the step: a receiver may set parameters, play
  // another state or destroy the object.
  std::vector<std::pair<std::string, Message_Arg>> calls;
  // The collected pointers lead into the controller's clips, which a receiver may replace through
  // Set_Controller, so names and arguments are copied first.
  calls.reserve(events.size());
  for (const Animation_Event* e : events) calls.emplace_back(e->Function, e->Argument);
  // Asked again before each message, as the one before may have destroyed the object; the events
  // left are then dropped.
  Object_Ref self(&Object());
  for (auto& [name, arg] : calls) {
    Scene_Object* o = self.Get();
    if (!o || o->Destroy_Pending()) return;
    if (o->Send_Message(name, arg, Message_Need::Optional) == 0)
      Warn_Once("the clip event \"" + name + "\" has no receiver");
  }
}

// The system keeps a bare pointer, so the animator has to leave it through On_Disable before it
// goes away.
void Animator::On_Enable() { Animation_System::Of(Get_Engine()).Add(*this); }

void Animator::On_Disable() {
  if (auto* system = Get_Engine().Service<Animation_System>()) system->Remove(*this);
}

}  // namespace wh
