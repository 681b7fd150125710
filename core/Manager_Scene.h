// The one component through which the game changes scenes. It lives on the
// persistent manager object; every subsystem changes to an offline scene
// through Load_Level_Offline. On every scene load it binds the hub to the new
// scene's interface object and applies the per-scene settings: ambient
// sound, the frame-rate values, the post-processing effect and, in the camp,
// the restoring of purchases and the request to rate the game. It also keeps
// the values other subsystems share through it (the area tier of the chosen
// adventure, the session clock) and the online matchmaking state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Manager_DB;
class Online_Play;
class Post_Effect;
struct Frame_Rate_Values;

class Manager_Scene : public Component {
 public:
  // The session clock a process starts with. [Units: s]
  static constexpr int Session_Seconds = 900;
  // At or below this many seconds left, a camp load may ask for a rating. [Units: s]
  static constexpr int Rate_Request_Seconds_Left = 1;
  // Sends and serialisations of the multiplayer service. [Units: per second]
  static constexpr int Multiplayer_Send_Rate = 5;
  static constexpr int Friend_Slots = 20;

  Component_Ref<Post_Effect> Post_FX;
  Component_Ref<Manager_DB> Hub;
  // The battleground's two teams, filled by its spawner with the players of
  // team 0 (red) and team 1 (blue).
  std::vector<Actor_Id> Red_Team_Players;
  std::vector<Actor_Id> Blue_Team_Players;
  // 1, 2 or 3: the strength tier of the chosen adventure area; 0 none.
  // Written by the camp's map chooser, read by every animal; never stored.
  std::int32_t Area_Tier = 0;
  std::int32_t Session_Seconds_Left = Session_Seconds;
  std::int32_t Room_Language_Id = 0;
  std::uint8_t Max_Players = 0;
  // The scene loaded last; empty until the first load after start.
  std::string Current_Scene_Name;
  std::string Online_Scene_Name;
  std::array<std::string, Friend_Slots> Friend_Room_Names;
  bool Friend_List_Mode = false;
  bool Join_Stage = false;
  int Send_Rate = 0;
  int Serialization_Rate = 0;

  // Makes the online play on the manager object the first time it is wanted
  // (the game's composition sets it: online/ lies above the hub).
  std::function<Online_Play&(Scene_Object&)> Make_Online_Play;

  void Start() override;

  // Starts loading the scene in place of the current one and returns at once;
  // false (one log line, the current scene stays) for a name that is no scene.
  bool Load_Level_Offline(const std::string& scene);
  // Online play (online/Manager_Multiplayer on this object): connect and find
  // or make a room of the online scene with this player limit, then load it.
  void Load_Level_Online(const std::string& scene, std::int32_t max_players);
  // Connect to fill the camp's friend list from the friends' presence.
  void Friend_List_Load();
  // Join the room of the friend in row `index` of the friend list.
  void Join_To_Friend(std::int32_t index);
  void Lobby_Leave();
  // Enables or disables the post-processing effect, only while the setting
  // is on and the effect was found in this scene.
  void Switch_Post_FX(bool on);
  // Called by the main menu at its start: binds the interface and, once the
  // player has consented, connects to the game services.
  void Main_Menu_Connect_Method();

  // What the frame-rate manager gets on every load and from the FPS-boost
  // setting.
  static Frame_Rate_Values Frame_Rate_Values_For(bool fps_boost);

 private:
  Online_Play* Multiplayer();
  void Setup_Scene_On_Loaded(const std::string& scene);
  Routine Session_Timer_Tick();
  Routine Enable_Post_FX_Routine();
  Routine Main_Menu_Connect_Routine();
};

}  // namespace wh
