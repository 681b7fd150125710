// Keeps the object pool's manager alive in every scene: its object survives
// every scene load, so pooled effects and texts can be spawned anywhere.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Object_Pool;

class Manager_Pool : public Component {
 public:
  Component_Ref<Object_Pool> Pool;
  void Start() override { Object().Dont_Destroy_On_Load(); }
};

}  // namespace wh
