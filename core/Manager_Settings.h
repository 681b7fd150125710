// The player's options: sound, real-time shadows, the day-and-night cycle, the
// fixed joystick, the parental lock with its password, the frame-rate boost,
// post-processing and the draw distance. Each option is applied to the engine
// when it changes; all of them are kept as one JSON text under
// "User_Settings". The parental-lock password is kept only as a salted hash,
// in the same member; an empty member means no password.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace wh {

class Json;
class Post_Effect;

class Manager_Settings : public Component {
 public:
  static constexpr std::string_view Settings_Key = "User_Settings";
  static constexpr std::string_view On = "True";
  static constexpr std::string_view Off = "False";
  // The draw distance a player can choose. [Units: m]
  static constexpr int Draw_Distance_Min = 30;
  static constexpr int Draw_Distance_Max = 100;
  static constexpr int Draw_Distance_Default = 100;
  // The fog starts at this share of the draw distance and ends at it.
  static constexpr float Fog_Start_Share = 0.67f;
  // Post-processing is never switched while this scene is shown.
  static constexpr std::string_view Scene_Without_Post_FX = "00_Intro";

  // "True" or "False"; the first-start defaults.
  std::string Audio{On};
  std::string Realtime_Shadows{Off};
  std::string Day_Night_Cycle{Off};
  std::string Fixed_Joystick{Off};
  std::string Parental_Lock{Off};
  std::string FPS_Boost{On};
  std::string Post_Processing{On};
  // The salted hash of the parental-lock password; empty: none.
  std::string Lock_Password;
  int Draw_Distance = Draw_Distance_Default;

  void Start() override;

  // Each stores the value ("True" or "False"), applies it and saves. A text
  // that is neither changes nothing (one log line).
  void Toggle_Audio(const std::string& value);
  void Toggle_Realtime_Shadows(const std::string& value);
  void Toggle_Day_Night_Cycle(const std::string& value);
  void Toggle_Fixed_Joystick(const std::string& value);
  // On: the password typed in the main menu's password field becomes the
  // lock password (hashed); off: the password is cleared.
  void Toggle_Parental_Lock(const std::string& value);
  void Toggle_FPS_Boost(const std::string& value);
  void Toggle_Post_Processing(const std::string& value);
  // A distance outside 30..100 is brought to the nearest end (one log line).
  void Change_Draw_Distance(int distance);

  // Whether the typed text is the stored lock password (false with none).
  bool Lock_Password_Matches(std::string_view typed) const;

  // Reads a settings text member by member: one that is missing or empty
  // takes its default, one of the wrong kind or out of range takes it with a
  // log line (a damaged parental-lock value keeps the lock on, and the
  // password hash is never lost to a damaged neighbour); a text that is no
  // settings object at all resets every option (one log line). Then applies
  // everything and saves.
  void Load_Settings(const std::string& text);
  void Save_Settings();
  std::string Settings_Text() const;

  // The standard boolean reading of an option text: "True" (any case) is on.
  static bool Is_On(std::string_view value);

 private:
  Routine Init_Settings();
  void Reset_To_Defaults();
  void Read_Settings(const Json& settings);
  void Hash_Clear_Text_Password();
  void Apply_All();
  void Apply_Audio();
  void Apply_Realtime_Shadows();
  void Apply_FPS_Boost();
  void Apply_Post_Processing();
  void Apply_View_Distances(int distance);
  void Apply_Draw_Distance_On_Scene_Load(const std::string& scene);
  bool Post_Processing_Switchable() const;
  // Stores a toggle's text in `option`; false (and a log line) for a text
  // that is neither "True" nor "False".
  bool Store_Option(std::string& option, std::string_view name, const std::string& value);

  Component_Ref<Post_Effect> Post_FX_;
};

}  // namespace wh
