// A thing in a scene: a name, a tag, a layer, an active flag, a place in the
// hierarchy, a transform and the components that give it behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Message.h"
#include "engine/Object_Ref.h"

namespace wh {

class Component;
class Engine;

class Scene_Object {
 public:
  Scene_Object(Engine& engine, Object_Id id, std::string name);
  ~Scene_Object();
  Scene_Object(const Scene_Object&) = delete;
  Scene_Object& operator=(const Scene_Object&) = delete;

  Engine& Get_Engine() const { return *Engine_; }
  Object_Id Id() const { return Id_; }

  const std::string& Name() const { return Name_; }
  void Set_Name(std::string name) { Name_ = std::move(name); }
  const std::string& Tag() const { return Tag_; }
  void Set_Tag(std::string tag) { Tag_ = std::move(tag); }
  bool Compare_Tag(std::string_view tag) const { return Tag_ == tag; }
  int Layer() const { return Layer_; }
  void Set_Layer(int layer) { Layer_ = layer; }

  // --- activity -----------------------------------------------------------
  bool Active_Self() const { return Active_Self_; }
  bool Active_In_Hierarchy() const { return Active_In_Hierarchy_; }
  void Set_Active(bool active);
  // Survives every scene load (root objects only; children follow their root).
  void Dont_Destroy_On_Load();
  bool Persistent() const;
  bool Destroy_Pending() const { return Destroy_Pending_; }

  // --- hierarchy ----------------------------------------------------------
  Scene_Object* Parent() const { return Parent_; }
  const std::vector<Scene_Object*>& Children() const { return Children_; }
  // Keeps the world placement unless keep_world is false.
  void Set_Parent(Scene_Object* parent, bool keep_world = true);
  Scene_Object* Root();
  // Finds a descendant by a path of names ("Panel/Button"), inactive ones included.
  Scene_Object* Find_Child(std::string_view path) const;
  // "Root/Panel/Button"
  std::string Path() const;

  // --- transform (world unless named local) -------------------------------
  Vec3 Local_Position() const { return Local_Position_; }
  Quat Local_Rotation() const { return Local_Rotation_; }
  Vec3 Local_Scale() const { return Local_Scale_; }
  void Set_Local_Position(Vec3 p) { Local_Position_ = p; }
  void Set_Local_Rotation(Quat q) { Local_Rotation_ = q; }
  void Set_Local_Scale(Vec3 s) { Local_Scale_ = s; }
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 Lossy_Scale() const;
  void Set_Position(Vec3 p);
  void Set_Rotation(Quat q);
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void Look_At(Vec3 target, Vec3 up = Vec3::Up());
  void Translate(Vec3 delta) { Set_Position(Position() + delta); }
  Vec3 Transform_Point(Vec3 local) const;
  Vec3 Inverse_Transform_Point(Vec3 world) const;

  // --- components ---------------------------------------------------------
  template <class T, class... Args>
  T& Add_Component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* Get_Component() const {
    for (auto& c : Components_)
      if (auto p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> Get_Components() const {
    std::vector<T*> out;
    for (auto& c : Components_)
      if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* Get_Component_In_Children(bool include_inactive = false) const {
    if (!include_inactive && !Active_In_Hierarchy_) return nullptr;
    if (T* p = Get_Component<T>()) return p;
    for (Scene_Object* child : Children_)
      if (T* p = child->Get_Component_In_Children<T>(include_inactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> Get_Components_In_Children(bool include_inactive = false) const {
    std::vector<T*> out;
    Collect_In_Children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* Get_Component_In_Parent() const {
    for (const Scene_Object* o = this; o; o = o->Parent_)
      if (T* p = o->Get_Component<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return Components_; }
  bool Has_Component(const Component* c, std::uint64_t serial) const;

  // --- messages -----------------------------------------------------------
  // Calls every receiver of `name` on this object (and upwards or to the
  // children when asked). Inactive objects receive nothing. Returns the number
  // of receivers; a required message with none logs one line.
  int Send_Message(std::string_view name, const Message_Arg& arg = {},
                   Message_Need need = Message_Need::Required,
                   Message_Spread spread = Message_Spread::Self);

 private:
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void Update_Hierarchy_Activity(bool parent_active);
  int Deliver(std::string_view name, const Message_Arg& arg, Message_Spread spread);
  template <class T>
  void Collect_In_Children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !Active_In_Hierarchy_) return;
    for (T* p : Get_Components<T>()) out.push_back(p);
    for (Scene_Object* child : Children_) child->Collect_In_Children<T>(out, include_inactive);
  }

  Engine* Engine_;
  Object_Id Id_;
  std::string Name_;
  std::string Tag_ = "Untagged";
  int Layer_ = 0;
  bool Active_Self_ = true;
  bool Active_In_Hierarchy_ = true;
  bool Persistent_ = false;
  bool Destroy_Pending_ = false;
  Scene_Object* Parent_ = nullptr;
  std::size_t Order_Slot_ = 0;  // place in the engine's creation-order list
  std::vector<Scene_Object*> Children_;
  Vec3 Local_Position_;
  Quat Local_Rotation_;
  Vec3 Local_Scale_ = Vec3::One();
  std::vector<std::unique_ptr<Component>> Components_;
};

}  // namespace wh
