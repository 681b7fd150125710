/*
 * Runs the game frame by frame: Step_Frame advances the clocks, then calls the components,
 * systems, routines and invokes in a fixed order. Nothing is freed while those loops run: Destroy
 * flags and queues, Flush_Destroyed frees near the end of the frame, and Compact_Lists then closes
 * the null gaps left in the creation-order lists. Whatever outlives a call refers to an object by
 * slot and generation and to a component by pointer and serial, so a stale reference is recognised
 * instead of followed. Scene loads are advanced one step at the very end, when no loop is walking
 * the objects.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Debug_Assert.h"
#include "engine/Log.h"

namespace wh {
namespace {

constexpr int Max_Fixed_Steps_Per_Frame = 10;  // a long frame never spirals into more steps

}  // namespace

Engine::Engine()
    : Clock_(std::make_shared<System_Wall_Clock>()), Local_Clock_(std::make_shared<System_Local_Clock>()) {}

std::size_t Engine::Next_Own_Slot() {
  // Slots number the types, not the games: every engine has the same slot
  // for one T.
  static std::atomic<std::size_t> next{0};
  // The atomic increment gives two types a different slot even when they are first used at once on
  // two threads.
  return next++;
}

Engine::~Engine() {
  // Everything goes, persistent objects included, with their destroy calls.
  for (Scene_Object* o : Root_Objects()) Destroy(o);
  // Frees the objects here, while the engine's members still exist, because On_Disable and
  // On_Destroy may call back into them.
  Flush_Destroyed();
  Tasks_.clear();
}

// --- frame -------------------------------------------------------------------

void Engine::Step_Frame(float real_dt) {
  // Written as a negated test because an ordered comparison with NaN is false: real_dt < 0 would
  // let NaN through, and the running clocks would stay NaN from then on.
  if (!(real_dt >= 0)) real_dt = 0;  // NaN or negative
  Input_.Begin_Frame();
  Time_.Frame_Count++;
  Time_.Unscaled_Delta_Time = real_dt;
  Time_.Unscaled_Time += real_dt;
  // Only game time is capped and scaled. A stall of 2 s at scale 1 adds 2 to Unscaled_Time but 1/3
  // to Time.
  float dt = std::min(real_dt, Max_Delta_Time) * Time_.Time_Scale;
  Time_.Delta_Time = dt;
  Time_.Time += dt;

  // Comes before the fixed steps because Ticking_ needs Started_: a component made late in the
  // last frame would otherwise miss this frame's fixed updates.
  Run_Pending_Starts();

  // Keeps the remainder for later frames. With 0.02 s steps and frames of 0.0333 s, the first
  // frame runs one step and keeps 0.0133; the second starts from 0.0467, runs two and keeps
  // 0.0067.
  Fixed_Accumulator_ += dt;
  int steps = 0;
  while (Fixed_Accumulator_ >= Time_.Fixed_Delta_Time && steps < Max_Fixed_Steps_Per_Frame) {
    Fixed_Accumulator_ -= Time_.Fixed_Delta_Time;
    ++steps;
    Time_.Fixed_Time += Time_.Fixed_Delta_Time;
    Time_.In_Fixed_Step = true;
    // During a fixed step Delta_Time holds the step's length, so code reading it works in both
    // kinds of update. It is put back below before Update runs.
    Time_.Delta_Time = Time_.Fixed_Delta_Time;
    // The count is taken first, so components added by these calls wait for a later loop. Freed
    // ones leave a null, not a shift, so the index stays right.
    for (std::size_t i = 0, n = Updating_.size(); i < n; ++i) {
      Component* c = Updating_[i];
      if (c && c->Ticking_) c->Fixed_Update();
    }
    for (std::size_t i = 0; i < Systems_.size(); ++i) Systems_[i]->Fixed_Step(Time_.Fixed_Delta_Time);
    Time_.In_Fixed_Step = false;
    Time_.Delta_Time = dt;
  }
  // Drops the backlog once the cap is reached. At 0.02 s a step, ten steps cover 0.2 s, so a frame
  // of 1/3 s gives up about 0.13 s of fixed time instead of pushing it onto the next frame.
  if (steps == Max_Fixed_Steps_Per_Frame) Fixed_Accumulator_ = 0;

  Run_Pending_Starts();
  for (std::size_t i = 0, n = Updating_.size(); i < n; ++i) {
    Component* c = Updating_[i];
    if (c && c->Ticking_) c->Update();
  }
  for (std::size_t i = 0; i < Systems_.size(); ++i) Systems_[i]->Update_Step(dt);
  Run_Routines(false);
  Run_Invokes();

  for (std::size_t i = 0, n = Updating_.size(); i < n; ++i) {
    Component* c = Updating_[i];
    if (c && c->Ticking_) c->Late_Update();
  }
  for (std::size_t i = 0; i < Systems_.size(); ++i) Systems_[i]->Late_Step(dt);
  Run_Routines(true);

  // The order matters: free first, then close the gaps, then advance a load. Pointers to objects
  // flagged during the frame stay valid up to this point.
  Flush_Destroyed();
  Compact_Lists();
  Step_Scene_Load();
}

void Engine::Step_Frames(int frames) {
  int rate = Time_.Target_Frame_Rate > 0 ? Time_.Target_Frame_Rate : 30;
  for (int i = 0; i < frames; ++i) Step_Frame(1.0f / static_cast<float>(rate));
}

void Engine::Step_Seconds(double seconds) {
  int rate = Time_.Target_Frame_Rate > 0 ? Time_.Target_Frame_Rate : 30;
  // Rounds up to whole frames, so 0.51 s at 30 a second is 15.3 and takes 16. The small
  // subtraction keeps a product a hair above a whole number from costing one more frame.
  Step_Frames(static_cast<int>(std::ceil(seconds * rate - 1e-6)));
}

void Engine::Step_Seconds_In_Longest_Frames(double seconds) {
  // Frames are whole, so the time passed can exceed the request: 0.5 s takes two frames, about
  // 0.667 s.
  for (double passed = 0; passed < seconds; passed += Max_Delta_Time) Step_Frame(Max_Delta_Time);
}

// --- objects -----------------------------------------------------------------

Scene_Object& Engine::Create_Object(std::string name, Scene_Object* parent) {
  std::uint32_t index;
  // The slot freed last is reused first. Its generation was raised when it was freed, so handles
  // to the former object do not match the new one.
  if (!Free_Slots_.empty()) {
    index = Free_Slots_.back();
    Free_Slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(Slots_.size());
    Slots_.emplace_back();
  }
  Object_Slot& slot = Slots_[index];
  slot.Object = std::make_unique<Scene_Object>(*this, Object_Id{index, slot.Generation}, std::move(name));
  Scene_Object& object = *slot.Object;
  // Remembers the place in the creation order so that Free_Object can clear it without a search;
  // Compact_Lists must renumber it whenever entries move.
  object.Order_Slot_ = Objects_.size();
  Objects_.push_back(&object);
  ++Live_Count_;
  if (parent) object.Set_Parent(parent, false);
  return object;
}

// Gives null for a handle whose object is gone. A handle with index 3 and generation 1 stops
// matching once slot 3 moves on to generation 2, even if a new object lives there.
Scene_Object* Engine::Resolve(Object_Id id) const {
  if (id.Index >= Slots_.size()) return nullptr;
  const Object_Slot& slot = Slots_[id.Index];
  return slot.Generation == id.Generation ? slot.Object.get() : nullptr;
}

void Engine::Destroy(Scene_Object* object) {
  if (!object || object->Destroy_Pending_) return;
  // The whole subtree is flagged now; it goes at the end of the frame.
  std::vector<Scene_Object*> stack{object};
  while (!stack.empty()) {
    Scene_Object* o = stack.back();
    stack.pop_back();
    o->Destroy_Pending_ = true;
    for (auto& c : o->Components_) c->Destroy_Pending_ = true;
    for (Scene_Object* child : o->Children_) stack.push_back(child);
  }
  // Only the top object is queued, since Free_Object takes the children with it. The flag makes a
  // second call for anything in the subtree do nothing.
  Destroy_Queue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->Destroy_Pending_) return;
  component->Destroy_Pending_ = true;
  Component_Destroy_Queue_.push_back(component);
}

// Keeps a reference that can go empty, not a pointer, so the object may be destroyed earlier by
// other means. The delay is in game time and stands still at time scale 0.
void Engine::Destroy_After(Scene_Object* object, double delay_s) {
  if (!object) return;
  Timed_Destroys_.push_back({Object_Ref(object), Time_.Time + delay_s});
}

std::vector<Scene_Object*> Engine::Live_Objects() const {
  std::vector<Scene_Object*> out;
  out.reserve(Live_Count_);
  for (Scene_Object* o : Objects_)
    if (o) out.push_back(o);
  return out;
}

std::vector<Scene_Object*> Engine::Root_Objects() const {
  std::vector<Scene_Object*> out;
  for (Scene_Object* o : Objects_)
    if (o && !o->Parent_) out.push_back(o);
  return out;
}

Scene_Object* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) return Find_By_Path(name);
  // The oldest match wins. Destroy does not change the active flag, so an object flagged this
  // frame can still be found until it is freed.
  for (Scene_Object* o : Objects_)
    if (o && o->Active_In_Hierarchy_ && o->Name_ == name) return o;
  return nullptr;
}

Scene_Object* Engine::Find_With_Tag(std::string_view tag) const {
  for (Scene_Object* o : Objects_)
    if (o && o->Active_In_Hierarchy_ && o->Tag_ == tag) return o;
  return nullptr;
}

std::vector<Scene_Object*> Engine::Find_All_With_Tag(std::string_view tag) const {
  std::vector<Scene_Object*> out;
  for (Scene_Object* o : Objects_)
    if (o && o->Active_In_Hierarchy_ && o->Tag_ == tag) out.push_back(o);
  return out;
}

// For "Canvas/Panel/Button" the root name is "Canvas" and Find_Child gets "Panel/Button". Roots
// may share a name: the search goes on when one lacks the child or the child is inactive.
Scene_Object* Engine::Find_By_Path(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view root_name = path.substr(0, slash);
  for (Scene_Object* o : Objects_) {
    if (!o || o->Parent_ || o->Name_ != root_name) continue;
    Scene_Object* found = slash == std::string_view::npos ? o : o->Find_Child(path.substr(slash + 1));
    if (found && found->Active_In_Hierarchy_) return found;
  }
  return nullptr;
}

// --- components --------------------------------------------------------------

void Engine::Register_Component(Component& c) {
  // Serials only count up, so a new component placed at a freed one's address is still told apart
  // from it.
  c.Serial_ = Next_Serial_++;
  Live_Components_[c.Serial_] = &c;
  c.Update_Slot_ = Updating_.size();
  Updating_.push_back(&c);
  c.Start_Slot_ = Pending_Start_.size();
  Pending_Start_.push_back(&c);
  // Must come last: Awake and On_Enable run inside it and may use the engine, so the serial and
  // both slots have to be set by then.
  Activate_Component(c);
}

void Engine::Activate_Component(Component& c) {
  c.Refresh_Ticking();
  if (!c.Owner_->Active_In_Hierarchy_ || c.Destroy_Pending_) return;
  if (!c.Awoken_) {
    // Set before the call, so that activating the component again from within Awake does not run
    // Awake twice. Awake does not depend on Enabled_, only on the object being active.
    c.Awoken_ = true;
    c.Awake();
  }
  // Checks everything again because Awake may have disabled or destroyed the component or
  // deactivated its object.
  if (c.Enabled_ && !c.Enable_Called_ && !c.Destroy_Pending_ && c.Owner_->Active_In_Hierarchy_) {
    c.Enable_Called_ = true;
    c.On_Enable();
  }
}

void Engine::Deactivate_Component(Component& c) {
  c.Refresh_Ticking();
  if (c.Enable_Called_) {
    // Cleared before the call, so each On_Enable is paired with at most one On_Disable even if the
    // handler triggers another deactivation.
    c.Enable_Called_ = false;
    c.On_Disable();
  }
  Stop_All_Routines(c);
}

void Engine::Run_Pending_Starts() {
  bool any_started = false;
  // The size is read on every pass, so components created by a Start are started in this same
  // round. Inactive or disabled ones stay in the list until they qualify.
  for (std::size_t i = 0; i < Pending_Start_.size(); ++i) {
    Component* c = Pending_Start_[i];
    if (!c || c->Started_ || !c->Is_Active_And_Enabled()) continue;
    c->Started_ = true;
    c->Refresh_Ticking();
    Pending_Start_[i] = nullptr;
    any_started = true;
    c->Start();
  }
  // Without a start no entry has moved, so the stored slots still hold; nulls left by freed
  // components are skipped until a later round removes them.
  if (!any_started) return;
  std::erase_if(Pending_Start_, [](Component* c) { return c == nullptr || c->Started_; });
  for (std::size_t i = 0; i < Pending_Start_.size(); ++i) Pending_Start_[i]->Start_Slot_ = i;
}

void Engine::Unregister_Component(Component& c) {
  Stop_All_Routines(c);
  Cancel_Invoke(c, {});
  std::erase_if(Listeners_, [&](const Listener_Entry& l) { return l.Owner == &c; });
  // Leaves a null instead of erasing, because a loop over the list may be under way and the other
  // components' slots must keep matching.
  if (c.Update_Slot_ < Updating_.size() && Updating_[c.Update_Slot_] == &c) {
    Updating_[c.Update_Slot_] = nullptr;
    Updating_Has_Holes_ = true;
  }
  if (!c.Started_ && c.Start_Slot_ < Pending_Start_.size() && Pending_Start_[c.Start_Slot_] == &c)
    Pending_Start_[c.Start_Slot_] = nullptr;
  Live_Components_.erase(c.Serial_);
  c.Ticking_ = false;
}

// Looks up by serial and compares the address without reading through the pointer, so it can be
// asked about a component already freed.
bool Engine::Owner_Alive(const Component* owner, std::uint64_t serial) const {
  auto it = Live_Components_.find(serial);
  return it != Live_Components_.end() && it->second == owner;
}

// --- destruction -------------------------------------------------------------

void Engine::Flush_Destroyed() {
  // Destroy calls may destroy more; run until nothing is left.
  while (!Destroy_Queue_.empty() || !Component_Destroy_Queue_.empty()) {
    // Takes the queue away before walking it: a destroy call may queue more, which goes into the
    // emptied queue and is handled by the next round of the outer loop.
    std::vector<Component*> components;
    components.swap(Component_Destroy_Queue_);
    for (Component* c : components) {
      if (!Owner_Alive(c, c->Serial_) || c->Owner_->Destroy_Pending_) continue;  // goes with its object
      if (c->Enable_Called_) {
        c->Enable_Called_ = false;
        c->On_Disable();
      }
      // A component that never woke, because its object was never active, gets no On_Destroy.
      if (c->Awoken_) c->On_Destroy();
      Unregister_Component(*c);
      ++Destruction_Count_;
      auto& list = c->Owner_->Components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    std::vector<Scene_Object*> objects;
    objects.swap(Destroy_Queue_);
    for (Scene_Object* o : objects) {
      if (Resolve(o->Id_) == o) Free_Object(o);
    }
  }
}

// Frees the subtree from the leaves up. Each call ends by removing the object from its parent's
// list, which is what brings the loops over Children_ to an end.
void Engine::Free_Object(Scene_Object* o) {
  ++Destruction_Count_;
  while (!o->Children_.empty()) Free_Object(o->Children_.back());
  // Two passes, so every component here is disabled before the first On_Destroy runs. Indexes are
  // used because a handler may add components and move the list's storage.
  for (std::size_t i = 0; i < o->Components_.size(); ++i) {
    Component& c = *o->Components_[i];
    if (c.Enable_Called_) {
      c.Enable_Called_ = false;
      c.On_Disable();
    }
  }
  for (std::size_t i = 0; i < o->Components_.size(); ++i) {
    Component& c = *o->Components_[i];
    if (c.Awoken_) c.On_Destroy();
  }
  for (auto& c : o->Components_) Unregister_Component(*c);
  // A destroy call may have given the dying object new children; they go too.
  while (!o->Children_.empty()) Free_Object(o->Children_.back());
  if (o->Parent_) {
    auto& siblings = o->Parent_->Children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
  }
  WH_ASSERT(o->Order_Slot_ < Objects_.size() && Objects_[o->Order_Slot_] == o,
            "a live object holds its place in the creation order");
  WH_ASSERT(o->Id_.Index < Slots_.size() && Slots_[o->Id_.Index].Object.get() == o,
            "a live object's handle names its own slot");
  Objects_[o->Order_Slot_] = nullptr;
  Objects_Has_Holes_ = true;
  Object_Slot& slot = Slots_[o->Id_.Index];
  std::unique_ptr<Scene_Object> dying = std::move(slot.Object);
  // Outdates all handles to the object. On wrapping past the largest value the generation skips 0
  // and goes to 1.
  slot.Generation = slot.Generation + 1 == 0 ? 1 : slot.Generation + 1;
  Free_Slots_.push_back(o->Id_.Index);
  --Live_Count_;
  // The destructor runs last, when neither the slot nor the creation order leads to the object any
  // more.
  dying.reset();
}

void Engine::Compact_Lists() {
  if (Updating_Has_Holes_) {
    std::erase(Updating_, nullptr);
    // Erasing keeps the creation order but shifts entries, so each stored slot has to be rewritten
    // at once; Unregister_Component relies on it.
    for (std::size_t i = 0; i < Updating_.size(); ++i) Updating_[i]->Update_Slot_ = i;
    Updating_Has_Holes_ = false;
  }
  if (Objects_Has_Holes_) {
    std::erase(Objects_, nullptr);
    for (std::size_t i = 0; i < Objects_.size(); ++i) Objects_[i]->Order_Slot_ = i;
    Objects_Has_Holes_ = false;
  }
  // Waits while a routine is being resumed, since the callers on the stack still hold references
  // to task records.
  if (Tasks_Dirty_ && Resume_Depth_ == 0) Sweep_Tasks();
}

// --- routines ----------------------------------------------------------------

Routine_Id Engine::Start_Routine(Component& owner, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  if (!owner.Owner_->Active_In_Hierarchy_ || owner.Destroy_Pending_) {
    Log::Warning("Routine not started: \"" + owner.Owner_->Path() + "\" is inactive or being destroyed");
    return {};
  }
  std::unique_ptr<Routine_Task> task;
  if (Spare_Tasks_.empty()) {
    task = std::make_unique<Routine_Task>();
  } else {
    task = std::move(Spare_Tasks_.back());
    Spare_Tasks_.pop_back();
    *task = Routine_Task{};
  }
  task->Owner_Engine = this;
  task->Owner = &owner;
  task->Owner_Serial = owner.Serial_;
  task->Id = Next_Routine_Id_++;
  // The task takes over the coroutine here, and Destroy_Task later destroys it. Leaf is the
  // innermost coroutine, the one to resume; it starts as the root itself.
  task->Root = routine.Release();
  task->Root.promise().Task = task.get();
  task->Leaf = task->Root;
  // Stays valid when Tasks_ grows, because the list holds pointers to the records and not the
  // records themselves.
  Routine_Task& ref = *task;
  Tasks_.push_back(std::move(task));
  Routine_Id id{ref.Id};
  Resume_Task(ref);
  // A routine that ends before its first wait still returns its id; stopping that id later finds
  // no root and does nothing.
  return id;
}

void Engine::Suspend_Routine(Routine_Task* task, std::coroutine_handle<> leaf, Routine_Wait wait,
                             double seconds, std::function<bool()> condition) {
  task->Leaf = leaf;
  task->Wait = wait;
  // Run_Routines compares this with the current frame, so even a wait of zero seconds lasts until
  // the next frame.
  task->Waited_Frame = Time_.Frame_Count;
  task->Condition = std::move(condition);
  if (wait == Routine_Wait::Game_Seconds) task->Until_Time = Time_.Time + seconds;
  if (wait == Routine_Wait::Real_Seconds) task->Until_Time = Time_.Unscaled_Time + seconds;
}

void Engine::Resume_Task(Routine_Task& task) {
  task.Running = true;
  // Cleared so that the old wait cannot make the task ready again; the coroutine sets a new one
  // through Suspend_Routine when it next waits.
  task.Wait = Routine_Wait::None;
  ++Resume_Depth_;
  task.Leaf.resume();
  --Resume_Depth_;
  task.Running = false;
  // A stop asked for while the routine ran was only noted in Stopped, and is carried out here once
  // it has suspended.
  if (task.Stopped || task.Root.done()) Destroy_Task(task);
}

void Engine::Destroy_Task(Routine_Task& task) {
  if (!task.Root) return;
  if (task.Running) {
    task.Stopped = true;  // goes when it next suspends
    return;
  }
  // Empties the record before destroying the coroutine. That runs the destructors of its locals,
  // which may come back here and must then find no root. The record stays in Tasks_ so that loops
  // by index are not disturbed.
  Routine::Handle root = task.Root;
  task.Root = {};
  task.Leaf = {};
  task.Condition = nullptr;
  Tasks_Dirty_ = true;
  root.destroy();  // nested routines die with the frames that await them
}

// Takes the ended routines out of the list; their records are kept (a few)
// for the next routines started, so that starting one allocates nothing.
void Engine::Sweep_Tasks() {
  // Closes the gaps in place. With A running, B ended and C running, B's record becomes a spare, C
  // moves to index 1 and the list shrinks to two. Beyond Max_Spare_Tasks, ended records are simply
  // freed.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Tasks_.size(); ++i) {
    if (Tasks_[i]->Root) {
      if (kept != i) Tasks_[kept] = std::move(Tasks_[i]);
      ++kept;
    } else if (Spare_Tasks_.size() < Max_Spare_Tasks) {
      Spare_Tasks_.push_back(std::move(Tasks_[i]));
    }
  }
  Tasks_.resize(kept);
  Tasks_Dirty_ = false;
}

void Engine::Run_Routines(bool end_of_frame) {
  // Routines started during this pass have already run to their first wait, so they are left for
  // the next pass.
  for (std::size_t i = 0, n = Tasks_.size(); i < n; ++i) {
    Routine_Task* t = Tasks_[i].get();
    if (!t->Root || t->Running) continue;
    if (!Owner_Alive(t->Owner, t->Owner_Serial)) {
      Destroy_Task(*t);
      continue;
    }
    bool ready = false;
    switch (t->Wait) {
      // Needs no frame check: a wait begun in Update ends at the close of the same frame. One
      // begun in the closing pass lasts until the next frame's, as a pass visits each task once.
      case Routine_Wait::End_Of_Frame: ready = end_of_frame; break;
      case Routine_Wait::Next_Frame: ready = !end_of_frame && Time_.Frame_Count > t->Waited_Frame; break;
      case Routine_Wait::Game_Seconds:
        // The small tolerance keeps rounding in the summed time from delaying the wait by a whole
        // frame.
        ready = !end_of_frame && Time_.Frame_Count > t->Waited_Frame && Time_.Time >= t->Until_Time - 1e-9;
        break;
      case Routine_Wait::Real_Seconds:
        ready = !end_of_frame && Time_.Frame_Count > t->Waited_Frame &&
                Time_.Unscaled_Time >= t->Until_Time - 1e-9;
        break;
      case Routine_Wait::Until:
        ready = !end_of_frame && Time_.Frame_Count > t->Waited_Frame && (!t->Condition || t->Condition());
        break;
      case Routine_Wait::None: break;
    }
    // The condition may have stopped this very routine.
    if (ready && t->Root && !t->Stopped) Resume_Task(*t);
  }
  if (Resume_Depth_ == 0 && Tasks_Dirty_) Sweep_Tasks();
}

void Engine::Stop_Routine(Component& owner, Routine_Id id) {
  for (auto& t : Tasks_)
    if (t->Id == id.Value && t->Owner == &owner && t->Owner_Serial == owner.Serial_) Destroy_Task(*t);
}

void Engine::Stop_All_Routines(const Component& owner) {
  for (std::size_t i = 0; i < Tasks_.size(); ++i) {
    Routine_Task& t = *Tasks_[i];
    if (t.Owner == &owner && t.Owner_Serial == owner.Serial_) Destroy_Task(t);
  }
}

std::size_t Engine::Running_Routines() const {
  std::size_t n = 0;
  // A routine that has been stopped but is still on the stack no longer counts.
  for (auto& t : Tasks_)
    if (t->Root && !t->Stopped) ++n;
  return n;
}

// --- invokes -----------------------------------------------------------------

void Engine::Add_Invoke(Component& owner, std::string name, double delay, double rate) {
  // A negative rate means once. Zero would never move the next time on, and NaN, the one value
  // unequal to itself, cannot be scheduled; both become -1.
  if (rate == 0 || !(rate == rate)) {
    Log::Warning("Invoke_Repeating of \"" + name + "\" needs a rate above zero; it runs once");
    rate = -1;
  }
  // With 0.0 as the first argument, std::max returns it for a negative delay and for NaN alike, so
  // such an invoke is due at once.
  Invokes_.push_back({&owner, owner.Serial_, std::move(name), Time_.Time + std::max(0.0, delay), rate});
}

void Engine::Cancel_Invoke(const Component& owner, std::string_view name) {
  // Only marks the entries, since this may be called from a handler while Run_Invokes walks the
  // list; Run_Invokes erases them after its loop.
  for (Invoke_Entry& e : Invokes_)
    if (e.Owner == &owner && (name.empty() || e.Name == name)) e.Cancelled = true;
}

bool Engine::Is_Invoking(const Component& owner, std::string_view name) const {
  for (const Invoke_Entry& e : Invokes_)
    if (!e.Cancelled && e.Owner == &owner && (name.empty() || e.Name == name)) return true;
  return false;
}

void Engine::Run_Invokes() {
  for (std::size_t i = 0, n = Invokes_.size(); i < n; ++i) {
    if (Invokes_[i].Cancelled) continue;
    if (!Owner_Alive(Invokes_[i].Owner, Invokes_[i].Owner_Serial)) {
      Invokes_[i].Cancelled = true;
      continue;
    }
    if (Time_.Time < Invokes_[i].Next_Time - 1e-9) continue;
    Component* owner = Invokes_[i].Owner;
    std::string name = Invokes_[i].Name;  // the call may grow the list
    // Moved on before the call, so a handler can cancel its own repeat. Counting from the due time
    // avoids drift: due at 1.0 with rate 0.1 and run at 1.03, the next is 1.1, not 1.13. An entry
    // runs at most once a frame, so late calls catch up over the following frames.
    if (Invokes_[i].Rate > 0) Invokes_[i].Next_Time += Invokes_[i].Rate;
    else Invokes_[i].Cancelled = true;
    if (!owner->Receive(name, {})) {
      Log::Warning("Invoke of \"" + name + "\" on \"" + owner->Owner_->Path() + "\": no such operation");
      Invokes_[i].Cancelled = true;
    }
  }
  std::erase_if(Invokes_, [](const Invoke_Entry& e) { return e.Cancelled; });

  for (std::size_t i = 0; i < Timed_Destroys_.size(); ++i) {
    if (Time_.Time >= Timed_Destroys_[i].Time - 1e-9) Destroy(Timed_Destroys_[i].Target.Get());
  }
  // Repeats the time test because Destroy only flags the target, whose reference may still be good
  // at this point.
  std::erase_if(Timed_Destroys_, [&](const Timed_Destroy& d) {
    return !d.Target || Time_.Time >= d.Time - 1e-9;
  });
}

// --- scenes ------------------------------------------------------------------

void Engine::Register_Scene(std::string name, Scene_Builder builder) {
  Scenes_[std::move(name)] = std::move(builder);
}

bool Engine::Has_Scene(std::string_view name) const { return Scenes_.find(name) != Scenes_.end(); }

std::vector<std::string> Engine::Scene_Names() const {
  std::vector<std::string> out;
  for (auto& [name, b] : Scenes_) out.push_back(name);
  return out;
}

// True means accepted, not loaded. A load asked for during Update unloads at the end of that frame
// and builds at the end of the next.
bool Engine::Load_Scene(std::string_view name) {
  if (!Has_Scene(name)) {
    Log::Error("Scene \"" + std::string(name) + "\" is not registered; staying in \"" + Active_Scene_ + "\"");
    return false;
  }
  if (Load_State_ != Load_State::Idle) {
    Load_Queue_.emplace_back(name);
    return true;
  }
  Loading_Scene_ = std::string(name);
  Load_State_ = Load_State::Unload;
  return true;
}

void Engine::Load_First_Scene(std::string_view name) {
  if (!Has_Scene(name)) {
    Log::Error("Scene \"" + std::string(name) + "\" is not registered");
    return;
  }
  // Builds at once, with no unload step and without touching the load state.
  Build_Scene(std::string(name));
}

void Engine::Step_Scene_Load() {
  switch (Load_State_) {
    case Load_State::Idle: return;
    case Load_State::Unload:
      Unload_Scene_Objects();
      Load_State_ = Load_State::Build;
      ++Load_Steps_Done_;
      return;
    case Load_State::Build: {
      // A copy, because a builder or listener may call Load_Scene, which overwrites Loading_Scene_
      // while the name is still in use.
      std::string name = Loading_Scene_;
      for (std::size_t i = 0; i < Systems_.size(); ++i) Systems_[i]->On_Scene_Building(name);
      // Idle before the build, so that a load asked for by the builder or a listener begins
      // directly, ahead of those queued. The check after the build leaves such a load in place.
      Load_State_ = Load_State::Idle;
      Build_Scene(name);
      ++Load_Steps_Done_;
      if (Load_State_ == Load_State::Idle && !Load_Queue_.empty()) {
        Loading_Scene_ = Load_Queue_.front();
        Load_Queue_.pop_front();
        Load_State_ = Load_State::Unload;
      }
      if (!Is_Loading()) Load_Steps_Done_ = 0;
      return;
    }
  }
}

int Engine::Load_Steps() const {
  if (!Is_Loading()) return 0;
  // An unload still to come counts two steps, a build one, each queued load two. With one load
  // starting and one queued the total is 0 + 2 + 2 = 4; after the unload it is 1 + 1 + 2, still 4,
  // and progress reads 0.25.
  const int steps_left = (Load_State_ == Load_State::Unload ? 2 : Load_State_ == Load_State::Build ? 1 : 0) +
                         2 * static_cast<int>(Load_Queue_.size());
  return Load_Steps_Done_ + steps_left;
}

float Engine::Load_Progress() const {
  const int steps = Load_Steps();
  return steps > 0 ? static_cast<float>(Load_Steps_Done_) / static_cast<float>(steps) : 1;
}

void Engine::Unload_Scene_Objects() {
  for (std::size_t i = 0; i < Systems_.size(); ++i) Systems_[i]->On_Scene_Unloading();
  // Only the root's flag is looked at, so children of a persistent root stay with it whatever
  // their own flag says.
  for (Scene_Object* o : Root_Objects())
    if (!o->Persistent_) Destroy(o);
  Flush_Destroyed();
  Compact_Lists();
}

void Engine::Build_Scene(const std::string& name) {
  auto it = Scenes_.find(name);
  if (it == Scenes_.end()) return;
  // Set before the builder runs, so that Awake calls made during the build already see the new
  // scene's name.
  Active_Scene_ = name;
  Scene_Builder builder = it->second;  // a builder may register scenes
  builder(*this);
  Fire_Scene_Loaded(name);
}

std::uint64_t Engine::Add_Scene_Loaded_Listener(Scene_Loaded_Listener listener, Component* owner) {
  std::uint64_t id = Next_Listener_Id_++;
  // An owned listener is dropped when its component is unregistered; one without an owner stays
  // until it is removed by id.
  Listeners_.push_back({id, std::move(listener), owner, owner ? owner->Serial_ : 0,
                        owner ? Object_Ref(owner->Owner_) : Object_Ref()});
  return id;
}

void Engine::Remove_Scene_Loaded_Listener(std::uint64_t id) {
  std::erase_if(Listeners_, [&](const Listener_Entry& l) { return l.Id == id; });
}

void Engine::Fire_Scene_Loaded(const std::string& name) {
  // Walks a copy, since a listener may add or remove others. One added now is first called after
  // the next load.
  std::vector<Listener_Entry> listeners = Listeners_;
  for (Listener_Entry& l : listeners) {
    if (l.Owner && !Owner_Alive(l.Owner, l.Owner_Serial)) continue;
    l.Fn(name);
  }
}

// --- systems -----------------------------------------------------------------

void Engine::Add_System(Engine_System* system) {
  // Adding a system twice has no effect. The engine keeps a plain pointer and does not own the
  // system, so it must be removed before it is destroyed. Systems run in the order they were
  // added.
  if (std::find(Systems_.begin(), Systems_.end(), system) == Systems_.end()) Systems_.push_back(system);
}

void Engine::Remove_System(Engine_System* system) { std::erase(Systems_, system); }

}  // namespace wh
