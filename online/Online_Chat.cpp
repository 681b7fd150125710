/*
 * Turns what a player types into a message to the room, and turns what comes back into lines of
 * the chat window. An outgoing line is censored into the Outgoing fields, then a routine holds it
 * to the limits and calls the room at the end of the frame. Receive_Call checks the shape of an
 * incoming call, and Post_Message_RPC builds the shown line. Update compares the room's players
 * with those of the frame before to find joins and leaves. Both ways end in Add_Line, which keeps
 * the two deques in step and redraws the label.
 */
#include "online/Online_Chat.h"

#include <algorithm>

#include "core/Character_Name_Rules.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Interface.h"
#include "online/Player_Initialization_MP.h"
#include "platform/Bad_Word_Filter.h"
#include "platform/rooms/Room_Client.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

// The limit is in the units of Characters, not bytes, and a text exactly at the limit passes.
bool Breaks_Rules(std::string_view s, std::size_t limit) {
  return s.find('<') != std::string_view::npos || s.find('\n') != std::string_view::npos ||
         Online_Chat::Characters(s) > limit;
}

// Kinds of the join and leave lines.
constexpr int Joined = 0, Left = 1, Friend_Joined = 2, Friend_Left = 3;

}  // namespace

std::size_t Online_Chat::Characters(std::string_view text) {
  // Counted as the text elements count them: in 16-bit units, so a
  // character beyond the first plane counts twice.
  std::size_t n = 0;
  // Continuation bytes (binary 10xxxxxx) add nothing, so the lead byte alone decides. "é" is two
  // bytes and counts 1; a four-byte emoji counts 2, so eight of them fill a name of 16.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// Nothing is cut to length: a name of 17 letters becomes Unfit_Text. Unfit_Text itself passes, so
// applying the rule again at the receiver leaves it as it is.
std::string Online_Chat::Fit_Name(std::string_view name) {
  return Breaks_Rules(name, Name_Limit) ? std::string(Unfit_Text) : std::string(name);
}

std::string Online_Chat::Fit_Text(std::string_view text) {
  return Breaks_Rules(text, Text_Limit) ? std::string(Unfit_Text) : std::string(text);
}

// Prefers the hub's reference and falls back on the tag. The result is null when there is no such
// object or it lacks the component, so callers test it.
Online_Interface* Online_Chat::Interface() const {
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) gui = Get_Engine().Find_With_Tag("GUI");
  return gui ? gui->Get_Component<Online_Interface>() : nullptr;
}

// Players already in the room are noted here without a notice; Update would otherwise announce
// each of them as a join.
void Online_Chat::Start() {
  if (Room_Client* client = Get_Engine().Service<Room_Client>(); client && client->In_Room())
    for (const Room_Player& p : client->Players()) {
      Players_[p.Actor] = p.Nickname;
      User_Ids_[p.Actor] = p.User_Id;
    }
  Started_ = true;
}

// Joins and leaves are read from the room each frame, as the spawners do.
void Online_Chat::Update() {
  Room_Client* client = Get_Engine().Service<Room_Client>();
  // Outside a room the last lists stay as they are, so losing the room does not write a leave line
  // for each player.
  if (!client || !client->In_Room()) return;
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  const Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
  auto is_friend = [&](const std::string& user_id) {
    return friends && std::find(friends->Friend_Ids.begin(), friends->Friend_Ids.end(), user_id) !=
                          friends->Friend_Ids.end();
  };
  const Bad_Word_Filter& filter = Game_Bad_Word_Filter(Get_Engine());
  std::map<Actor_Id, std::string> now;
  std::map<Actor_Id, std::string> user_ids;
  for (const Room_Player& p : client->Players()) {
    now[p.Actor] = p.Nickname;
    user_ids[p.Actor] = p.User_Id;
    // The local player goes into the list but gets no join line.
    if (!Players_.contains(p.Actor) && p.Actor != client->Local_Actor())
      Post_Room_Notice(filter.Censor(p.Nickname), is_friend(p.User_Id) ? Friend_Joined : Joined);
  }
  // With 1, 2, 3 known before and 1, 3, 4 now, 4 has joined above and 2 leaves here.
  for (const auto& [gone, name] : Players_)
    if (!now.contains(gone)) Post_Room_Notice(filter.Censor(name), is_friend(User_Ids_[gone]) ? Friend_Left : Left);
  // Replaced after the leave loop, which needs the old names and ids of players the room no longer
  // lists.
  Players_ = std::move(now);
  User_Ids_ = std::move(user_ids);
}

void Online_Chat::Post_Chat_Message(const std::string& name, const std::string& text, int colour) {
  const Bad_Word_Filter& filter = Game_Bad_Word_Filter(Get_Engine());
  Outgoing_Color = colour;
  Outgoing_Name = filter.Censor(name);
  Outgoing_Text = filter.Censor(text);
  Start_Routine(Send_Chat_Message_Delayed());
}

Routine Online_Chat::Send_Chat_Message_Delayed() {
  // Copied before the wait, so a change of the Outgoing fields during it does not reach this line.
  const std::string name = Fit_Name(Outgoing_Name), text = Fit_Text(Outgoing_Text);
  // The receiver's range is narrower: a colour of 40 is sent as 40 and becomes 0 in Receive_Call.
  const int colour = std::clamp(Outgoing_Color, 0, 255);
  co_await Wait_End_Of_Frame();
  // Looked up after the wait, since the room or the cat may be gone by then.
  Room_Client* client = Get_Engine().Service<Room_Client>();
  Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine());
  if (!client || !own || !client->Call(own->View, std::string(Message_Call), Rpc_Target::All_Via_Server,
                                       {name, text, colour}))
    Log::Warning("Online chat: the line could not be sent");
}

// Count and types are tested before a value is read. The name must be a string, though it is not
// passed on.
void Online_Chat::Receive_Call(const Remote_Call& call) {
  if (call.Args.size() != 3 || call.Args[0].Get_Type() != Room_Value::Type::String ||
      call.Args[1].Get_Type() != Room_Value::Type::String || call.Args[2].Get_Type() != Room_Value::Type::Int) {
    ++Refused_Calls;
    Log::Warning("Online chat: a line from player " + std::to_string(call.Sender) + " dropped: not a name, text and colour");
    return;
  }
  // The range is tested in 64 bits before narrowing: 4294967301 becomes 0 and not the 5 its low 32
  // bits would give.
  const std::int64_t colour = call.Args[2].As_Int();
  Post_Message_RPC(call.Sender, call.Args[1].As_String(),
                   colour >= 0 && colour <= Max_Color ? static_cast<int>(colour) : 0);
}

// The name shown is the sender's as the room service knows it, never the
// one the call carries; the receiver holds name and text to the rules again.
void Online_Chat::Post_Message_RPC(Actor_Id sender, const std::string& text, int colour) {
  Room_Client* client = Get_Engine().Service<Room_Client>();
  const Room_Player* player = client ? client->Find_Player(sender) : nullptr;
  if (!player) {
    ++Refused_Calls;
    Log::Warning("Online chat: a line from player " + std::to_string(sender) + ", who is not in the room, dropped");
    return;
  }
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  const Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
  // Matched by user id, so another player with the same nickname is not muted too.
  const bool muted = status && std::find(status->Muted_Players.begin(), status->Muted_Players.end(),
                                         player->User_Id) != status->Muted_Players.end();
  if (muted) {
    Add_Line(std::string(Muted_Notice), 0);
    return;
  }
  const Bad_Word_Filter& filter = Game_Bad_Word_Filter(Get_Engine());
  // Without its word lists the filter checks nothing: the text is not shown.
  const std::string shown_text = filter.Has_Lists() ? Fit_Text(filter.Censor(text)) : std::string(Unfit_Text);
  Add_Line(Fit_Name(filter.Censor(player->Nickname)) + std::string(Separator) + shown_text,
           std::clamp(colour, 0, Max_Color));
}

void Online_Chat::Post_Room_Notice(const std::string& name, int kind) {
  const std::string shown = Fit_Name(name);
  std::string line;
  switch (kind) {
    case Joined: line = Text(Get_Engine(), Table::Texts_Chat, 0) + shown + Text(Get_Engine(), Table::Texts_Chat, 1); break;
    case Left: line = Text(Get_Engine(), Table::Texts_Chat, 0) + shown + Text(Get_Engine(), Table::Texts_Chat, 2); break;
    case Friend_Joined:
      line = Text(Get_Engine(), Table::Texts_Chat, 12) + std::string(Separator) + shown + Text(Get_Engine(), Table::Texts_Chat, 1);
      break;
    case Friend_Left:
      line = Text(Get_Engine(), Table::Texts_Chat, 12) + std::string(Separator) + shown + Text(Get_Engine(), Table::Texts_Chat, 2);
      break;
    default: break;
  }
  // A kind outside the four writes no line, yet the player count below is still renewed.
  if (!line.empty()) Add_Line(std::move(line), 0);
  if (Online_Interface* gui = Interface()) {
    const Room_Client* client = Get_Engine().Service<Room_Client>();
    gui->Value_Texts[Online_Interface::Value_Players] = Text(Get_Engine(), Table::Texts_Chat, 6) + std::to_string(client ? client->Players().size() : 0);
  }
}

void Online_Chat::Add_Line(std::string line, int colour) {
  Chat_Lines.push_back(std::move(line));
  Chat_Line_Colors.push_back(colour);
  // Both deques lose their front together, so an index means the same line in each; the 28th line
  // pushes out the first.
  while (Chat_Lines.size() > Max_Lines) {
    Chat_Lines.pop_front();
    Chat_Line_Colors.pop_front();
  }
  Refresh_Chat_Text();
}

void Online_Chat::Refresh_Chat_Text() {
  std::string text;
  // The separator goes before each line, so "a" and "b" give a text that starts with a line break.
  for (const std::string& line : Chat_Lines) text += std::string(Line_Separator) + line;
  if (Online_Interface* gui = Interface()) gui->Set_Label(Online_Interface::Label_Chat, std::move(text));
}

}  // namespace wh
