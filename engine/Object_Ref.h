// Handles to scene objects and components. A handle reads as empty once its
// object has been destroyed (at the end of the frame it was destroyed in), so
// a routine that suspends can hold one and check it again after every wait.
#pragma once

#include <cstdint>

namespace wh {

class Engine;
class Scene_Object;
class Component;

struct Object_Id {
  std::uint32_t Index = 0;
  std::uint32_t Generation = 0;  // 0 is never a live generation
  bool operator==(const Object_Id&) const = default;
};

class Object_Ref {
 public:
  Object_Ref() = default;
  Object_Ref(const Scene_Object* object);  // NOLINT: a handle from a pointer reads naturally
  Object_Ref(const Scene_Object& object) : Object_Ref(&object) {}

  Scene_Object* Get() const;
  Scene_Object* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Object_Ref& o) const { return Engine_ == o.Engine_ && Id_ == o.Id_; }
  Object_Id Id() const { return Id_; }
  void Reset() { *this = Object_Ref(); }

 private:
  Engine* Engine_ = nullptr;
  Object_Id Id_;
};

// A handle to one component: empty once the component or its object is gone.
template <class T>
class Component_Ref {
 public:
  Component_Ref() = default;
  Component_Ref(T* component);  // NOLINT
  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Component_Ref(); }

 private:
  Object_Ref Object_;
  T* Ptr_ = nullptr;
  std::uint64_t Serial_ = 0;
};

}  // namespace wh
