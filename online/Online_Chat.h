// The chat of an online scene: a player's line crosses the room on that
// player's own cat and is shown in every player's chat window with the
// sender's name as the room service knows it, each receiver applying the
// rules again (no markup or line breaks, 16 characters of name, 128 of text,
// the word filter in replace mode) and showing a muted player's line as a
// notice. It also writes the join and leave lines and the players-online
// count, and keeps the last 27 lines.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Online_Interface;
struct Remote_Call;

class Online_Chat : public Component {
 public:
  static constexpr std::string_view Message_Call = "Post_Message_RPC";
  static constexpr std::size_t Max_Lines = 27;
  static constexpr int Name_Limit = 16, Text_Limit = 128;  // [Units: characters]
  static constexpr std::string_view Unfit_Text = "!@#$%";
  static constexpr std::string_view Separator = ": ";
  static constexpr std::string_view Line_Separator = "\n";
  static constexpr std::string_view Muted_Notice = "...";
  static constexpr int Max_Color = 12;
  static constexpr float Cooldown_S = 3;  // [Units: s]

  std::deque<std::string> Chat_Lines;
  // The name colour of each kept line's sender (0 none), for the screen.
  std::deque<int> Chat_Line_Colors;
  int Outgoing_Color = 0;
  std::string Outgoing_Name, Outgoing_Text;

  void Start() override;
  void Update() override;

  // The send button's work once the input was let through.
  void Post_Chat_Message(const std::string& name, const std::string& text, int colour);
  // A line that came over the room, from the sender the service verified.
  void Post_Message_RPC(Actor_Id sender, const std::string& text, int colour);
  void Receive_Call(const Remote_Call& call);
  void Post_Room_Notice(const std::string& name, int kind);
  void Refresh_Chat_Text();

  // The sending rules: a name or text that breaks them goes whole as "!@#$%".
  static std::string Fit_Name(std::string_view name);
  static std::string Fit_Text(std::string_view text);
  static std::size_t Characters(std::string_view text);

  int Refused_Calls = 0;

 private:
  Routine Send_Chat_Message_Delayed();
  void Add_Line(std::string line, int colour);
  Online_Interface* Interface() const;
  // The players of the room as last seen, with their names for the leave line.
  std::map<Actor_Id, std::string> Players_, User_Ids_;
  bool Started_ = false;
};

class Online_Peaceful_Server_Chat : public Online_Chat {};
class Online_Battle_Server_Chat : public Online_Chat {};
class Online_Battleground_Chat : public Online_Chat {};

}  // namespace wh
