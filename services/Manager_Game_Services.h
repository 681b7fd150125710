// Sign-in to the game services and the cloud saved game. When the main menu
// opens it signs the player in, and the first synchronisation of the cloud
// decides which saved game the hub loads: the cloud copy or the local one,
// by the longer play time (the cloud's on a tie), or as a last resort the
// platform's saved game "Whiskerholt", which is only ever read. Every save
// asked for with the cloud flag is uploaded. A change of the cloud user in
// play puts the local progress aside (kept under a backup key), wipes it and
// returns to the main menu, where the new user's cloud copy is loaded. It
// also opens the platform's achievements and leaderboard screens and reports
// the battle server's best frag count. The store edition without game
// services (Is_Store_Without_Game_Services) switches all of it off.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Call_Record.h"
#include "core/Hub_Links.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/services/Game_Services.h"
#include "platform/services/Platform_Events.h"

namespace wh {

class Menu_Screen;
class Manager_DB;

class Manager_Game_Services : public Component, public Game_Services_Link {
 public:
  static constexpr const char* Cloud_Key = "Save_File_Cloud";
  static constexpr const char* Saved_Game_Name = "Whiskerholt";
  // The local saved game as it was when another cloud user took over.
  static constexpr const char* Replaced_User_Backup_Key = "Save_File_Local_Before_User_Change";
  // The game services' id of leaderboard 1, the best frags of one stay on a battle server.
  static constexpr const char* Leaderboard_1_Id = "Frags_Battle_Server";

  bool Is_Signed_In = false;
  bool Is_Cloud_Synchronized = false;
  bool Is_First_Sync_Handled = false;
  bool Is_User_Changed = false;
  std::optional<Game_Player> Local_Player;
  // The id of the player signed in here, which a cloud user change is held against.
  std::string Signed_In_Id;

  void Start() override;
  void On_Enable() override;
  void On_Disable() override;

  void Game_Services_Connect() override;
  void Save_Data_To_Cloud() override;

  void Achievments_UI_Show();
  void Leaderboard_Show(int leaderboard_num);
  void Leaderboard_Submit_Score(int score_to_report, int leaderboard_num);

  // The platform's events.
  void OnAuthStatusChange(const Auth_Event& event);
  void OnUserChange(const std::string& user_id);
  void OnSynchronizeComplete(bool success);
  void EM_On_User_Login_Succeeded();
  void EM_On_User_Login_Failed();
  void EM_OpenSavedGameCallback(const std::string& saved_game, const std::string& error);
  void EM_ReadSavedGameCallback(const std::string& saved_game, const std::string& bytes, const std::string& error);

  // The play time of a saved game text: "played_time" of its account table,
  // 0 when the text does not decode or holds none.
  static long long Played_Time(const std::string& saved_game);
  // The text the first synchronisation loads when both copies exist: the
  // local one only when its play time is strictly greater.
  static const std::string& Choose_Saved_Game(const std::string& cloud, const std::string& local);

  Call_Record Calls;

 private:
  Manager_DB* Hub() const;
  Menu_Screen* Menu() const;
  bool In_Main_Menu() const;
  std::optional<std::string> Local_Save() const;
  void Load(const std::string& saved_game);
  // The local saved game, or the main panel when there is none.
  void Load_Local_Or_Show_Main_Panel();
  void EM_Init();
  void EM_OpenSavedGame();
  void EM_ReadSavedGame(const std::string& saved_game);
  Routine Upload_Save_To_Cloud();

  std::vector<Platform_Subscription> Subscriptions_;
  bool Upload_Under_Way_ = false;
};

// An id as the log may show it: a short hash, never the id itself.
std::string Id_For_Log(const std::string& id);

}  // namespace wh
