// The base of every behaviour: a component lives on one scene object and gets
// the lifecycle calls of the frame (awake, start before its first update,
// update, fixed update, late update, trigger contacts, enable, disable,
// destroy), in creation order. It can start routines, answer messages by name
// and schedule delayed or repeating invokes of those messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Message.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Engine;
class Scene_Object;
struct Game_Time;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // --- lifecycle, overridden by behaviours --------------------------------
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void Fixed_Update() {}
  virtual void Late_Update() {}
  virtual void On_Enable() {}
  virtual void On_Disable() {}
  virtual void On_Destroy() {}
  virtual void On_Trigger_Enter(Scene_Object& /*other*/) {}
  virtual void On_Trigger_Stay(Scene_Object& /*other*/) {}
  virtual void On_Trigger_Exit(Scene_Object& /*other*/) {}

  // --- owner and state ----------------------------------------------------
  Scene_Object& Object() const { return *Owner_; }
  Engine& Get_Engine() const;
  const Game_Time& Time() const;
  bool Enabled() const { return Enabled_; }
  void Set_Enabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool Is_Active_And_Enabled() const;
  std::uint64_t Serial() const { return Serial_; }

  // --- routines -----------------------------------------------------------
  // Runs the routine at once up to its first wait, then once a frame. Fails
  // (log line, empty id) when the object is inactive.
  Routine_Id Start_Routine(Routine routine);
  void Stop_Routine(Routine_Id id);
  void Stop_All_Routines();

  // --- messages by name ---------------------------------------------------
  void Register_Message(std::string name, Message_Handler handler);
  template <class F>
  void Register_Message_Void(std::string name, F handler) {
    Register_Message(std::move(name), [handler](const Message_Arg&) { handler(); });
  }
  // Calls this component's own receiver; false when it has none.
  bool Receive(std::string_view name, const Message_Arg& arg);
  bool Answers(std::string_view name) const;

  // --- invokes of this component's own messages ---------------------------
  void Invoke(std::string name, double delay_s);
  void Invoke_Repeating(std::string name, double delay_s, double rate_s);
  // Cancels every pending invoke of `name`, or all of them when empty.
  void Cancel_Invoke(std::string_view name = {});
  bool Is_Invoking(std::string_view name = {}) const;

  // --- conveniences -------------------------------------------------------
  template <class T> T* Get_Component() const;
  Scene_Object* Find_With_Tag(std::string_view tag) const;
  Scene_Object* Find(std::string_view name) const;

 private:
  friend class Engine;
  friend class Scene_Object;
  // Started, enabled and its object active: the frame's loops read only this
  // flag, kept next to the object's vtable pointer. Refreshed on every change.
  bool Ticking_ = false;
  void Refresh_Ticking();
  Scene_Object* Owner_ = nullptr;
  std::uint64_t Serial_ = 0;
  std::size_t Update_Slot_ = 0;
  std::size_t Start_Slot_ = 0;  // in the engine's list of components still to start
  bool Enabled_ = true;
  bool Awoken_ = false;
  bool Started_ = false;
  bool Enable_Called_ = false;   // On_Enable ran and On_Disable has not
  bool Destroy_Pending_ = false;
  std::vector<std::pair<std::string, std::shared_ptr<const Message_Handler>>> Messages_;
};

}  // namespace wh

#include "engine/Scene_Object.h"

namespace wh {

template <class T>
T* Component::Get_Component() const {
  return Owner_->Get_Component<T>();
}

template <class T>
Component_Ref<T>::Component_Ref(T* component) {
  if (!component) return;
  Object_ = Object_Ref(&component->Object());
  Ptr_ = component;
  Serial_ = component->Serial();
}

template <class T>
T* Component_Ref<T>::Get() const {
  Scene_Object* o = Object_.Get();
  if (!o || !Ptr_) return nullptr;
  return o->Has_Component(Ptr_, Serial_) ? Ptr_ : nullptr;
}

}  // namespace wh
