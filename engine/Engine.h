// The engine: owns the scene objects, runs the frame, steps routines and
// invokes, loads scenes by name, and holds the shared services (time, random,
// input, resources, the key-value store and the platform services).
//
// The frame, in order (Step_Frame):
//   1. time advances (scaled game time, unscaled time, frame count)
//   2. Start of components that have not started yet
//   3. fixed steps, as many as the accumulated game time asks: Fixed_Update of
//      every component, then each system's fixed step (physics, triggers)
//   4. Start of components created during the fixed steps, then Update
//   5. systems' update step (navigation agents, animators), routines, invokes
//   6. Late_Update
//   7. routines waiting for the end of the frame
//   8. destruction of objects and components flagged during the frame
//   9. scene-load steps (a load takes two frames: unload, then build)
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene_Object.h"

namespace wh {

struct Game_Time {
  float Delta_Time = 0;            // scaled seconds of this frame
  float Unscaled_Delta_Time = 0;   // real seconds of this frame
  double Time = 0;                 // scaled seconds since start
  double Unscaled_Time = 0;        // real seconds since start
  std::uint64_t Frame_Count = 0;
  float Time_Scale = 1;            // [Limit: >= 0]
  int Target_Frame_Rate = 30;      // [Units: frames per second]
  float Fixed_Delta_Time = 0.02f;  // [Units: s] [Limit: > 0]
  float Fixed_Time = 0;            // scaled seconds at the current fixed step
  bool In_Fixed_Step = false;
};

// A world-wide piece of the frame (physics, navigation, animation).
class Engine_System {
 public:
  virtual ~Engine_System() = default;
  virtual void Fixed_Step(float /*dt*/) {}
  virtual void Update_Step(float /*dt*/) {}
  virtual void Late_Step(float /*dt*/) {}
  // Called just before a scene's objects are destroyed by a load.
  virtual void On_Scene_Unloading() {}
  // Called just before a loaded scene is built, which may take a while: the
  // last moment to show something on the screen before it.
  virtual void On_Scene_Building(const std::string& /*scene*/) {}
};

using Scene_Builder = std::function<void(Engine&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- frame --------------------------------------------------------------
  // Runs one frame of `real_dt` real seconds (the headless loop passes a fixed
  // 1/30 s; it never sleeps).
  void Step_Frame(float real_dt);
  // Frames of 1/Target_Frame_Rate seconds.
  void Step_Frames(int frames);
  void Step_Seconds(double seconds);
  // The most time one frame counts: a longer one (a stall, a pause in a
  // debugger) counts as this much, so nothing leaps. [Units: s]
  static constexpr float Max_Delta_Time = 1.0f / 3.0f;
  // Lets minutes pass in frames of Max_Delta_Time, the longest the engine
  // counts, for a wait that need not be stepped 30 times a second (a
  // cooldown). A frame steps at most ten fixed steps, so physics falls
  // behind in them: nothing should move meanwhile.
  void Step_Seconds_In_Longest_Frames(double seconds);
  const Game_Time& Time() const { return Time_; }
  Game_Time& Mutable_Time() { return Time_; }
  void Set_Time_Scale(float scale) { Time_.Time_Scale = scale < 0 ? 0 : scale; }

  // The tag of the object a scene without a camera is seen from behind (the
  // fallback view of render/Scene_View.h); empty: a fixed view. The game
  // sets it: the engine knows nothing of what is steered.
  std::string Followed_Tag;

  // --- objects ------------------------------------------------------------
  Scene_Object& Create_Object(std::string name, Scene_Object* parent = nullptr);
  // Flags the object and its children; they go at the end of the frame.
  void Destroy(Scene_Object* object);
  void Destroy(Component* component);
  // Rises each time an object or a component is freed, so that whoever keeps
  // plain pointers into the scene between frames (the interface's layout) can
  // tell that they may be stale.
  std::uint64_t Destruction_Count() const { return Destruction_Count_; }
  // Destroys the object after `delay_s` seconds of game time.
  void Destroy_After(Scene_Object* object, double delay_s);
  Scene_Object* Resolve(Object_Id id) const;

  // Active objects only, as a player-facing engine finds them.
  Scene_Object* Find(std::string_view name) const;
  Scene_Object* Find_With_Tag(std::string_view tag) const;
  std::vector<Scene_Object*> Find_All_With_Tag(std::string_view tag) const;
  // "Canvas/Panel/Button": a root named Canvas, then children by name.
  Scene_Object* Find_By_Path(std::string_view path) const;
  template <class T>
  T* Find_Component() const {
    return Find_Component_If<T>([](const T&) { return true; });
  }
  // The first active component of type T for which `holds` is true, with no
  // allocation; `holds` must not create or destroy objects.
  template <class T, class F>
  T* Find_Component_If(F&& holds) const {
    for (Scene_Object* o : Objects_)
      if (o && o->Active_In_Hierarchy())
        for (const auto& c : o->Components())
          if (T* t = dynamic_cast<T*>(c.get()); t && holds(*t)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> Find_Components() const {
    std::vector<T*> out;
    for (Scene_Object* o : Live_Objects())
      if (o->Active_In_Hierarchy())
        for (T* c : o->Get_Components<T>()) out.push_back(c);
    return out;
  }
  // Every live object, in creation order.
  std::vector<Scene_Object*> Live_Objects() const;
  std::vector<Scene_Object*> Root_Objects() const;
  // Calls f(Scene_Object&) for each live root object in creation order, with
  // no allocation; f must not create or destroy objects.
  template <class F>
  void For_Each_Root(F&& f) const {
    for (Scene_Object* o : Objects_)
      if (o && !o->Parent()) f(*o);
  }
  std::size_t Object_Count() const { return Live_Count_; }

  // --- scenes -------------------------------------------------------------
  void Register_Scene(std::string name, Scene_Builder builder);
  bool Has_Scene(std::string_view name) const;
  std::vector<std::string> Scene_Names() const;
  // Starts an asynchronous load replacing the current scene. A load asked for
  // during a load is queued. An unknown name logs and keeps the current scene.
  bool Load_Scene(std::string_view name);
  bool Is_Loading() const { return Load_State_ != Load_State::Idle || !Load_Queue_.empty(); }
  // How far the loads asked for are [Limit: 0..1]: the share of their steps
  // done (each load unloads, then builds, a frame each; queued loads count);
  // 1 when idle.
  float Load_Progress() const;
  // The steps of the loads asked for since the engine was last idle, done
  // and to come (0 when idle). [Units: frames]
  int Load_Steps() const;
  const std::string& Active_Scene() const { return Active_Scene_; }
  // Called after each load, once the new scene's objects exist (before their Start).
  using Scene_Loaded_Listener = std::function<void(const std::string& scene)>;
  std::uint64_t Add_Scene_Loaded_Listener(Scene_Loaded_Listener listener, Component* owner = nullptr);
  void Remove_Scene_Loaded_Listener(std::uint64_t id);
  // Called when the game starts: the first scene is loaded synchronously.
  void Load_First_Scene(std::string_view name);

  // --- systems and services -------------------------------------------------
  void Add_System(Engine_System* system);
  void Remove_System(Engine_System* system);
  template <class T>
  void Provide(std::shared_ptr<T> service) {
    Services_[std::type_index(typeid(T))] = std::move(service);
  }
  template <class T>
  T* Service() const {
    auto it = Services_.find(std::type_index(typeid(T)));
    if (it == Services_.end()) return nullptr;
    return static_cast<T*>(it->second.get());
  }
  // This game's own T, made on first use: state that belongs to one game
  // and never to the process (its text tables and language, the saved text
  // it last stored), so two engines in one process keep theirs apart. T is
  // default-constructible. A slot per type, so a read costs no hashing.
  template <class T>
  T& Own() {
    static const std::size_t slot = Next_Own_Slot();
    if (slot >= Own_.size()) Own_.resize(slot + 1);
    if (!Own_[slot]) Own_[slot] = std::make_shared<T>();
    return *static_cast<T*>(Own_[slot].get());
  }

  Random& Rng() { return Random_; }
  Input& Get_Input() { return Input_; }
  Resources& Get_Resources() { return Resources_; }
  const Resources& Get_Resources() const { return Resources_; }
  const Wall_Clock& Clock() const { return *Clock_; }
  void Set_Clock(std::shared_ptr<Wall_Clock> clock) { Clock_ = std::move(clock); }
  // The local time of day (the system's, unless a test or script sets one).
  const Local_Clock& Local_Time() const { return *Local_Clock_; }
  void Set_Local_Clock(std::shared_ptr<Local_Clock> clock) { Local_Clock_ = std::move(clock); }

  // --- routines and invokes (used by Component) -----------------------------
  Routine_Id Start_Routine(Component& owner, Routine routine);
  void Stop_Routine(Component& owner, Routine_Id id);
  void Stop_All_Routines(const Component& owner);
  std::size_t Running_Routines() const;
  void Add_Invoke(Component& owner, std::string name, double delay, double rate);
  void Cancel_Invoke(const Component& owner, std::string_view name);
  bool Is_Invoking(const Component& owner, std::string_view name) const;

  // Internal to the routine machinery.
  void Suspend_Routine(Routine_Task* task, std::coroutine_handle<> leaf, Routine_Wait wait,
                       double seconds, std::function<bool()> condition);

 private:
  friend class Scene_Object;
  friend class Component;
  enum class Load_State { Idle, Unload, Build };
  struct Object_Slot {
    std::unique_ptr<Scene_Object> Object;
    std::uint32_t Generation = 1;
  };
  struct Invoke_Entry {
    Component* Owner;
    std::uint64_t Owner_Serial;
    std::string Name;
    double Next_Time;
    double Rate;  // < 0: once
    bool Cancelled = false;
  };
  struct Listener_Entry {
    std::uint64_t Id;
    Scene_Loaded_Listener Fn;
    Component* Owner;
    std::uint64_t Owner_Serial;
    Object_Ref Owner_Object;
  };

  void Register_Component(Component& c);
  void Activate_Component(Component& c);    // awake and enable as its object allows
  void Deactivate_Component(Component& c);  // disable call and routines stopped
  void Run_Pending_Starts();
  void Run_Routines(bool end_of_frame);
  void Run_Invokes();
  void Resume_Task(Routine_Task& task);
  void Destroy_Task(Routine_Task& task);
  void Sweep_Tasks();
  void Flush_Destroyed();
  void Free_Object(Scene_Object* object);
  void Step_Scene_Load();
  void Unload_Scene_Objects();
  void Build_Scene(const std::string& name);
  void Fire_Scene_Loaded(const std::string& name);
  bool Owner_Alive(const Component* owner, std::uint64_t serial) const;
  void Compact_Lists();
  void Unregister_Component(Component& c);
  int Resume_Depth_ = 0;
  bool Tasks_Dirty_ = false;

  Game_Time Time_;
  double Fixed_Accumulator_ = 0;
  std::vector<Object_Slot> Slots_;
  std::vector<std::uint32_t> Free_Slots_;
  std::size_t Live_Count_ = 0;
  std::vector<Scene_Object*> Objects_;  // creation order; null where freed
  bool Objects_Has_Holes_ = false;
  std::vector<Component*> Updating_;  // creation order; null where freed
  bool Updating_Has_Holes_ = false;
  std::vector<Component*> Pending_Start_;
  std::vector<Scene_Object*> Destroy_Queue_;
  std::uint64_t Destruction_Count_ = 0;
  std::vector<Component*> Component_Destroy_Queue_;
  std::uint64_t Next_Serial_ = 1;
  std::unordered_map<std::uint64_t, Component*> Live_Components_;  // by serial

  std::vector<std::unique_ptr<Routine_Task>> Tasks_;
  std::vector<std::unique_ptr<Routine_Task>> Spare_Tasks_;
  static constexpr std::size_t Max_Spare_Tasks = 64;
  std::uint64_t Next_Routine_Id_ = 1;
  std::vector<Invoke_Entry> Invokes_;
  struct Timed_Destroy { Object_Ref Target; double Time; };
  std::vector<Timed_Destroy> Timed_Destroys_;

  std::map<std::string, Scene_Builder, std::less<>> Scenes_;
  std::string Active_Scene_;
  std::string Loading_Scene_;
  Load_State Load_State_ = Load_State::Idle;
  std::deque<std::string> Load_Queue_;
  int Load_Steps_Done_ = 0;  // since the engine was last idle
  std::vector<Listener_Entry> Listeners_;
  std::uint64_t Next_Listener_Id_ = 1;

  std::vector<Engine_System*> Systems_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> Services_;
  static std::size_t Next_Own_Slot();
  std::vector<std::shared_ptr<void>> Own_;  // indexed by Own<T>'s slot
  Random Random_;
  Input Input_;
  Resources Resources_;
  std::shared_ptr<Wall_Clock> Clock_;
  std::shared_ptr<Local_Clock> Local_Clock_;
};

}  // namespace wh
