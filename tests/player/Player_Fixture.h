// The managers of a running game on a bare engine: the persistent manager
// object with the hub and every manager, a scene interface that notes the
// messages it is sent, and a cat with new-game stats at level 1.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "adventure/SP_Adventure_GUI.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/Managers.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"

namespace wh::testing_support {

inline constexpr float Frame = 1.0f / 30;

struct Player_Fixture : ::testing::Test {
  Engine engine;
  Manager_DB* hub = nullptr;
  Manager_Character* character = nullptr;
  Manager_Cats_Family* family = nullptr;
  Manager_Trainer* trainer = nullptr;
  Manager_Campfire* campfire = nullptr;
  Manager_Quests* quests = nullptr;
  SP_Adventure_GUI* gui = nullptr;

  void SetUp() override {
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    hub = &Ensure_Managers(engine);
    if (!hub->Manager_Character) hub->Manager_Character = &hub->Object().Add_Component<Manager_Character>();
    // The managers fill their new-game values over the first frames; the
    // family's take the longest.
    engine.Step_Frames(Manager_Cats_Family::Reset_Steps);
    character = hub->Manager_Character.Get();
    family = hub->Manager_Cats_Family.Get();
    trainer = hub->Manager_Trainer.Get();
    campfire = hub->Manager_Campfire.Get();
    quests = hub->Manager_Quests.Get();
    character->Character_Name = "Tom";
    character->Level = 1;
    character->Calculate_Exp_To_New_Level();
    character->Calculate_Character_Damage();
    character->Calculate_Character_HP_Cap();
    character->Calculate_Character_Move_Speed();
    character->Calculate_Character_Attack_Speed();
    character->Calculate_Character_Jump_Height();
    Scene_Object& gui_object = engine.Create_Object("GUI");
    gui_object.Set_Tag(std::string(GUI_Tag));
    gui = &gui_object.Add_Component<SP_Adventure_GUI>();
    hub->Scene_GUI = &gui_object;
    engine.Step_Frame(Frame);
  }
  int Messages(const std::string& name) const { return gui->Calls.Count(name); }
};

}  // namespace wh::testing_support
