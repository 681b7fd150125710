/*
 * Works out whether a component may tick, runs its disable callback and keeps its named message
 * handlers. Routines, timed invokes and scene searches go on to the engine, which is reached
 * through the owner. That pointer is followed untested, so those calls need an owner.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace wh {

Component::~Component() = default;

Engine& Component::Get_Engine() const { return Owner_->Get_Engine(); }

const Game_Time& Component::Time() const { return Get_Engine().Time(); }

// The result is stored, so it goes stale unless this runs again after a change to any of its
// inputs.
void Component::Refresh_Ticking() {
  Ticking_ = Started_ && Enabled_ && Owner_ && Owner_->Active_In_Hierarchy();
}

void Component::Set_Enabled(bool enabled) {
  if (Enabled_ == enabled) return;
  Enabled_ = enabled;
  if (!Owner_) return;
  Refresh_Ticking();
  if (enabled) {
    // Under an inactive owner, or with destruction pending, enabling only records the flag.
    if (Owner_->Active_In_Hierarchy() && !Destroy_Pending_) Get_Engine().Activate_Component(*this);
  } else if (Enable_Called_) {
    // Disabling a component alone keeps its routines running; deactivating its
    // object stops them.
    Enable_Called_ = false;
    // Reached only after an enable that was called, and the flag is cleared first, so code run
    // from here already finds it false.
    On_Disable();
  }
}

bool Component::Is_Active_And_Enabled() const {
  return Enabled_ && !Destroy_Pending_ && Owner_ && Owner_->Active_In_Hierarchy();
}

Routine_Id Component::Start_Routine(Routine routine) {
  return Get_Engine().Start_Routine(*this, std::move(routine));
}

void Component::Stop_Routine(Routine_Id id) { Get_Engine().Stop_Routine(*this, id); }

void Component::Stop_All_Routines() { Get_Engine().Stop_All_Routines(*this); }

void Component::Register_Message(std::string name, Message_Handler handler) {
  auto shared = std::make_shared<const Message_Handler>(std::move(handler));
  for (auto& [n, h] : Messages_) {
    if (n == name) {
      // Registering a name again replaces its handler, so each name stands in the list once and
      // the first match is the only one.
      h = std::move(shared);
      return;
    }
  }
  Messages_.emplace_back(std::move(name), std::move(shared));
}

bool Component::Receive(std::string_view name, const Message_Arg& arg) {
  for (auto& [n, h] : Messages_) {
    if (n == name) {
      // Held while it runs: the handler may register messages, itself included.
      std::shared_ptr<const Message_Handler> call = h;
      (*call)(arg);
      return true;
    }
  }
  return false;
}

bool Component::Answers(std::string_view name) const {
  for (auto& [n, h] : Messages_)
    if (n == name) return true;
  return false;
}

void Component::Invoke(std::string name, double delay_s) {
  // The -1 stands where Invoke_Repeating passes its rate.
  Get_Engine().Add_Invoke(*this, std::move(name), delay_s, -1);
}

void Component::Invoke_Repeating(std::string name, double delay_s, double rate_s) {
  Get_Engine().Add_Invoke(*this, std::move(name), delay_s, rate_s);
}

void Component::Cancel_Invoke(std::string_view name) { Get_Engine().Cancel_Invoke(*this, name); }

bool Component::Is_Invoking(std::string_view name) const { return Get_Engine().Is_Invoking(*this, name); }

Scene_Object* Component::Find_With_Tag(std::string_view tag) const { return Get_Engine().Find_With_Tag(tag); }

Scene_Object* Component::Find(std::string_view name) const { return Get_Engine().Find(name); }

}  // namespace wh
