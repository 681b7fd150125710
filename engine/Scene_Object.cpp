/*
 * Implements the scene tree: activity, parenting, transforms, component ownership and message
 * delivery. Only local placement is stored; world values are worked out on demand by recursing up
 * through the parents. Activity is cached per object instead, so a change to a flag or a parent
 * has to be pushed down the tree, switching components through the engine on the way. Component
 * calls and message receivers can re-enter these methods, which is why the loops around them go by
 * index.
 */
#include "engine/Scene_Object.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {

// Keeps the engine and the id, not the pointer, so each Get looks the object up afresh. A null
// object leaves the reference empty.
Object_Ref::Object_Ref(const Scene_Object* object) {
  if (!object) return;
  Engine_ = &object->Get_Engine();
  Id_ = object->Id();
}

Scene_Object* Object_Ref::Get() const { return Engine_ ? Engine_->Resolve(Id_) : nullptr; }

Scene_Object::Scene_Object(Engine& engine, Object_Id id, std::string name)
    : Engine_(&engine), Id_(id), Name_(std::move(name)) {}

// Defined here because the header only forward-declares Component, and destroying the owned
// components needs the full type.
Scene_Object::~Scene_Object() = default;

void Scene_Object::Set_Active(bool active) {
  if (Active_Self_ == active) return;
  Active_Self_ = active;
  Update_Hierarchy_Activity(Parent_ ? Parent_->Active_In_Hierarchy_ : true);
}

void Scene_Object::Update_Hierarchy_Activity(bool parent_active) {
  bool now = parent_active && Active_Self_;
  // An unchanged result ends the walk: a child switched off itself stays off, with its subtree,
  // when its parent comes back on.
  if (now == Active_In_Hierarchy_) return;
  Active_In_Hierarchy_ = now;
  // Index loops: a call below may add components or children.
  for (std::size_t i = 0; i < Components_.size(); ++i) {
    Component& c = *Components_[i];
    if (now) {
      Engine_->Activate_Component(c);
    } else {
      Engine_->Deactivate_Component(c);
    }
    if (Active_In_Hierarchy_ != now) return;  // a call changed it again; that call finished the job
  }
  for (std::size_t i = 0; i < Children_.size(); ++i) Children_[i]->Update_Hierarchy_Activity(now);
}

void Scene_Object::Dont_Destroy_On_Load() {
  if (Parent_) {
    Log::Warning("Dont_Destroy_On_Load on \"" + Path() + "\": only whole root objects survive loads; its root is kept");
  }
  Root()->Persistent_ = true;
}

// Only the root's flag counts.
bool Scene_Object::Persistent() const {
  const Scene_Object* o = this;
  while (o->Parent_) o = o->Parent_;
  return o->Persistent_;
}

void Scene_Object::Set_Parent(Scene_Object* parent, bool keep_world) {
  if (parent == Parent_) return;
  // Starts at the new parent itself, so parenting an object to itself is refused too. A cycle
  // would make every walk up the parents endless.
  for (Scene_Object* p = parent; p; p = p->Parent_) {
    if (p == this) {
      Log::Error("Set_Parent: \"" + Name_ + "\" cannot become a child of its own descendant");
      return;
    }
  }
  // Must be read before the parent changes, since both are computed through it. Scale is not
  // captured, so the world size may change even with keep_world.
  Vec3 pos = Position();
  Quat rot = Rotation();
  if (Parent_) {
    auto& siblings = Parent_->Children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  Parent_ = parent;
  if (parent) {
    parent->Children_.push_back(this);
    Persistent_ = false;
  }
  if (keep_world) {
    Set_Position(pos);
    Set_Rotation(rot);
  }
  // Comes last, so components switched by the move already see the new parent and placement.
  Update_Hierarchy_Activity(Parent_ ? Parent_->Active_In_Hierarchy_ : true);
}

Scene_Object* Scene_Object::Root() {
  Scene_Object* o = this;
  while (o->Parent_) o = o->Parent_;
  return o;
}

// Takes the first child matching each name and never backtracks to a namesake. An empty path gives
// null; "Panel/" gives Panel.
Scene_Object* Scene_Object::Find_Child(std::string_view path) const {
  const Scene_Object* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Scene_Object* next = nullptr;
    for (Scene_Object* c : at->Children_) {
      if (c->Name_ == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Scene_Object*>(at);
}

std::string Scene_Object::Path() const {
  return Parent_ ? Parent_->Path() + "/" + Name_ : Name_;
}

Vec3 Scene_Object::Position() const {
  return Parent_ ? Parent_->Transform_Point(Local_Position_) : Local_Position_;
}

Quat Scene_Object::Rotation() const {
  return Parent_ ? Parent_->Rotation() * Local_Rotation_ : Local_Rotation_;
}

// Multiplies scales only; rotations between the levels are ignored.
Vec3 Scene_Object::Lossy_Scale() const {
  return Parent_ ? Scale(Parent_->Lossy_Scale(), Local_Scale_) : Local_Scale_;
}

void Scene_Object::Set_Position(Vec3 p) {
  Local_Position_ = Parent_ ? Parent_->Inverse_Transform_Point(p) : p;
}

void Scene_Object::Set_Rotation(Quat q) {
  Local_Rotation_ = Parent_ ? Parent_->Rotation().Inverse() * q : q;
}

void Scene_Object::Look_At(Vec3 target, Vec3 up) {
  Vec3 dir = target - Position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
  if (dir.Length_Squared() < 1e-12f) return;
  Set_Rotation(Quat::Look_Rotation(dir, up));
}

Vec3 Scene_Object::Transform_Point(Vec3 local) const {
  return Position() + Rotation() * Scale(Lossy_Scale(), local);
}

// Undoes Transform_Point in reverse order. With an unrotated parent at x = 2 and scale 2, world x
// = 5 gives (5 - 2) / 2 = 1.5. An axis with almost no scale gives 0 instead of dividing by it.
Vec3 Scene_Object::Inverse_Transform_Point(Vec3 world) const {
  Vec3 s = Lossy_Scale();
  Vec3 v = Rotation().Inverse() * (world - Position());
  auto safe = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Scene_Object::Attach(std::unique_ptr<Component> c) {
  c->Owner_ = this;
  Component& ref = *c;
  Components_.push_back(std::move(c));
  // Registered last, when the owner is set and the component can be found in the list.
  Engine_->Register_Component(ref);
}

// The pointer is only compared, so it may be stale; the serial tells apart a newer component at
// the same address.
bool Scene_Object::Has_Component(const Component* c, std::uint64_t serial) const {
  for (auto& own : Components_)
    if (own.get() == c) return c->Serial_ == serial;
  return false;
}

int Scene_Object::Send_Message(std::string_view name, const Message_Arg& arg, Message_Need need,
                               Message_Spread spread) {
  int n = Active_In_Hierarchy_ ? Deliver(name, arg, spread) : 0;
  if (n == 0 && need == Message_Need::Required) {
    Log::Warning("Message \"" + std::string(name) + "\" sent to \"" + Path() + "\" has no receiver");
  }
  return n;
}

// The spread is passed on, so Children reaches all depths, but an inactive child cuts off its
// whole subtree.
int Scene_Object::Deliver(std::string_view name, const Message_Arg& arg, Message_Spread spread) {
  int n = 0;
  Object_Ref self(this);
  for (std::size_t i = 0; i < Components_.size(); ++i)
    if (Components_[i]->Receive(name, arg)) ++n;
  if (!self) return n;
  if (spread == Message_Spread::Upwards && Parent_ && Parent_->Active_In_Hierarchy_) {
    n += Parent_->Deliver(name, arg, spread);
  } else if (spread == Message_Spread::Children) {
    for (std::size_t i = 0; i < Children_.size(); ++i)
      if (Children_[i]->Active_In_Hierarchy_) n += Children_[i]->Deliver(name, arg, spread);
  }
  return n;
}

}  // namespace wh
