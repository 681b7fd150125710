// The game on an engine with in-memory services: a store, recording engine
// settings and frame-rate manager, an instant password hasher and an older
// store to migrate from. It starts in "00_Intro" as the app does.
#pragma once

#include <memory>
#include <string>

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"
#include "game/Game.h"
#include "platform/Engine_Settings.h"
#include "platform/Frame_Rate_Manager.h"
#include "platform/Legacy_Store_Import.h"
#include "platform/Password_Hasher.h"

namespace wh::testing_support {

// Hash texts shaped like real ones ("$test$..."), made at once.
class Instant_Password_Hasher : public Password_Hasher {
 public:
  std::optional<std::string> Hash(std::string_view password) override {
    ++Hashes;
    if (Fail) return std::nullopt;
    return "$test$" + std::to_string(Hashes) + "$" + Scramble(password);
  }
  bool Verify(std::string_view hash, std::string_view password) override {
    std::string_view prefix = "$test$";
    if (hash.substr(0, prefix.size()) != prefix) return false;
    std::size_t end = hash.find('$', prefix.size());
    return end != std::string_view::npos && hash.substr(end + 1) == Scramble(password);
  }
  int Hashes = 0;
  bool Fail = false;

 private:
  static std::string Scramble(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(c ^ 0x5a);
    return out;
  }
};

struct Game_Fixture {
  std::shared_ptr<Memory_Key_Value_Store::Disk> Disk = std::make_shared<Memory_Key_Value_Store::Disk>();
  std::shared_ptr<Memory_Key_Value_Store> Store;
  std::shared_ptr<Recording_Engine_Settings> View = std::make_shared<Recording_Engine_Settings>();
  std::shared_ptr<Recording_Frame_Rate_Manager> Frame_Rate = std::make_shared<Recording_Frame_Rate_Manager>();
  std::shared_ptr<Instant_Password_Hasher> Hasher = std::make_shared<Instant_Password_Hasher>();
  std::shared_ptr<Recording_Legacy_Store_Import> Older = std::make_shared<Recording_Legacy_Store_Import>();
  // The local time of day, noon unless a test sets it: the sky never follows
  // the hour at which the tests run.
  std::shared_ptr<Manual_Local_Clock> Local_Time = std::make_shared<Manual_Local_Clock>(12 * 3600);
  std::unique_ptr<Engine> engine;

  // Makes the engine with its services; Start() then loads the first scene.
  void Make() {
    engine = std::make_unique<Engine>();
    Store = std::make_shared<Memory_Key_Value_Store>(Disk);
    engine->Provide<Key_Value_Store>(Store);
    engine->Provide<Engine_Settings>(View);
    engine->Provide<Frame_Rate_Manager>(Frame_Rate);
    engine->Provide<Password_Hasher>(Hasher);
    engine->Provide<Legacy_Store_Import>(Older);
    engine->Set_Local_Clock(Local_Time);
    Register_Game(*engine);
  }
  void Start(int frame_rate = 30) {
    if (!engine) Make();
    engine->Mutable_Time().Target_Frame_Rate = frame_rate;
    engine->Load_First_Scene(First_Scene);
  }
  // Steps until the engine shows the scene (and no load is pending); false
  // when it never does within a minute of frames.
  bool Step_Until_Scene(const std::string& scene) {
    for (int i = 0; i < 30 * 60; ++i) {
      if (engine->Active_Scene() == scene && !engine->Is_Loading()) return true;
      engine->Step_Frame(1.0f / 30);
    }
    return false;
  }
  // The main menu, reached through the intro.
  void Start_At_Main_Menu() {
    Start();
    Step_Until_Scene("01_Main_Menu");
    engine->Step_Frames(2);
  }
  bool Load(const std::string& scene) {
    if (!Hub()->Manager_Scene->Load_Level_Offline(scene)) return false;
    bool shown = Step_Until_Scene(scene);
    engine->Step_Frames(1);
    return shown;
  }
  Manager_DB* Hub() const { return Manager_DB::Find_Hub(*engine); }
  Manager_Scene* Scenes() const { return Hub() ? Hub()->Manager_Scene.Get() : nullptr; }
  Manager_Settings* Settings() const { return Hub() ? Hub()->Manager_Settings.Get() : nullptr; }
};

}  // namespace wh::testing_support
