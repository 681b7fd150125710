// The hub of the game state: one component on the persistent manager object
// (tagged "Manager_DB"), made once as the game starts and kept for the whole
// run. It holds a reference to every manager, the player's account texts, the
// build flags and the current scene's interface object; it is the one entry
// for saving (Save_Data) and for loading a saved game text, and it resets all
// progress on request. Components find it by its tag once, at their start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "engine/Scene_Object.h"
#include "core/save/Saved_Part.h"

namespace wh {

class Engine;
class Manager_Account_Status;
class Manager_Achievements;
class Manager_Ads;
class Manager_Ambient;
class Manager_Campfire;
class Manager_Cats_Family;
class Manager_Cats_House;
class Manager_Character;
class Manager_Farm;
class Manager_Friends;
class Manager_Game_Services;
class Manager_IAP;
class Manager_Inventory;
class Manager_Quests;
class Manager_Rate_Game;
class Manager_Scene;
class Manager_Settings;
class Manager_Sky_System;
class Manager_Trainer;
class Manager_Version;

class Manager_DB : public Component {
 public:
  // The account texts a new player starts with; "NONE" marks an id not yet set.
  static constexpr std::string_view Basic_Account = "Basic";
  static constexpr std::string_view Premium_Account = "Premium";
  static constexpr std::string_view Fair_Status = "Fair";
  static constexpr std::string_view No_Account_Id = "NONE";
  // The key Delete_All_Progress removes: the saved game on this device.
  static constexpr std::string_view Saved_Game_Key = "Save_File_Local";
  static constexpr std::string_view Build_Variant_Log = "Build variant flag is set: this is the variant build";
  // The target frame rate the game asks of the engine. [Units: frames per second]
  static constexpr int Target_Frame_Rate = 30;

  // The managers' parts of the saved game, in their order; the composition
  // of the game registers them as it makes the managers.
  save::Saved_Parts Saved_Parts;

  // The current scene's interface object, found again by the tag "GUI" after
  // every scene load (by Manager_Scene); may be empty.
  Object_Ref Scene_GUI;

  // The managers, set when the manager object is made; never looked up.
  Component_Ref<wh::Manager_Account_Status> Manager_Account_Status;
  Component_Ref<wh::Manager_Achievements> Manager_Achievements;
  Component_Ref<wh::Manager_Ads> Manager_Ads;
  Component_Ref<wh::Manager_Ambient> Manager_Ambient;
  Component_Ref<wh::Manager_Campfire> Manager_Campfire;
  Component_Ref<wh::Manager_Cats_Family> Manager_Cats_Family;
  Component_Ref<wh::Manager_Cats_House> Manager_Cats_House;
  Component_Ref<wh::Manager_Character> Manager_Character;
  Component_Ref<wh::Manager_Farm> Manager_Farm;
  Component_Ref<wh::Manager_Friends> Manager_Friends;
  Component_Ref<wh::Manager_Game_Services> Manager_Game_Services;
  Component_Ref<wh::Manager_IAP> Manager_IAP;
  Component_Ref<wh::Manager_Inventory> Manager_Inventory;
  Component_Ref<wh::Manager_Quests> Manager_Quests;
  Component_Ref<wh::Manager_Rate_Game> Manager_Rate_Game;
  Component_Ref<wh::Manager_Scene> Manager_Scene;
  Component_Ref<wh::Manager_Settings> Manager_Settings;
  Component_Ref<wh::Manager_Sky_System> Manager_Sky_System;
  Component_Ref<wh::Manager_Trainer> Manager_Trainer;
  Component_Ref<wh::Manager_Version> Manager_Version;

  std::string Account_Type{Basic_Account};
  std::string Account_Status{Fair_Status};
  std::string Account_Id{No_Account_Id};
  std::string Account_Id_Old{No_Account_Id};
  // The store edition without game services: no sign-in, no cloud save.
  bool Is_Store_Without_Game_Services = false;
  // A second build flag; the main menu chooses its link buttons by it.
  bool Build_Variant_Flag = false;
  // The argument of the last Save_Data, read by the save routine's last step.
  bool Save_To_Cloud = false;
  // 1 once the loader has repaired a text that did not decode and retried.
  int Load_Retried = 0;

  void Start() override;

  // Remembers the flag and starts the save routine; returns at once.
  void Save_Data(bool to_cloud);
  // Starts the load routine on a saved game text.
  void Load_Data_From_Cloud_Continue(const std::string& saved_game);
  Routine Load_Data(std::string saved_game);
  // Resets the player's progress in memory; the next Save_Data writes it.
  void Delete_All_Progress();
  // Gives an account that has none its identifiers: a new random one when
  // `Account_Id` is "NONE", and that one as the first (`Account_Id_Old`) when
  // that is "NONE" too. True when anything changed (the caller saves).
  bool Ensure_Account_Ids();

  // Save_Data calls so far, and the last text a load was started with.
  int Save_Requests() const { return Save_Requests_; }
  // True while a save routine is writing (a save takes a table a frame), so
  // a game closing now can run on until its last save is stored.
  bool Save_Under_Way() const { return Saves_Running_ > 0; }
  // True from the start of a load routine until the last one asked for has
  // applied its text (or given it up).
  bool Load_Under_Way() const { return Serving_Load_Ticket_ != Next_Load_Ticket_; }
  const std::string& Last_Load_Text() const { return Last_Load_Text_; }

  // A manager of a folder above core/, through the small interface of
  // core/Hub_Links.h it implements; null when no manager does.
  template <class Link>
  Link* Find_Link() const {
    return Object().Get_Component<Link>();
  }

  // The hub of the running game, through its tag; null before it exists.
  static Manager_DB* Find_Hub(const Engine& engine);

 private:
  Routine Save_Data_Routine();
  void Reset_Main_Menu();
  // Every manager back to its new game (the online restriction excepted),
  // and the saved game deleted from the store.
  void Restore_New_Game_State();

  int Save_Requests_ = 0;
  int Saves_Running_ = 0;
  std::string Last_Load_Text_;
  // Loads run one after another in the order they were asked for, so two
  // saved games are never mixed.
  std::uint64_t Next_Load_Ticket_ = 0;
  std::uint64_t Serving_Load_Ticket_ = 0;
};

}  // namespace wh
