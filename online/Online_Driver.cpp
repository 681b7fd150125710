/*
 * Lets scripts play and check the online game. Register_Online_Driver adds the commands, each with
 * a check of its words and an action, and two prints of the current state. The waiting, tapping
 * and expecting commands share one set of conditions: Check_Online_Condition judges the words, and
 * Online_Condition_Holds, which relies on that check for the word count, reads the game and gives
 * a reason. Step_Until runs frames until a condition holds or real time runs out. While the client
 * is connected, Online_Real_Time_Pace holds those frames to the wall clock.
 */
#include "online/Online_Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Key_Value_Store.h"
#include "engine/driver/Script_Runner.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battleground_Server.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Online_Chat.h"
#include "online/Online_Interface.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

using Steady = std::chrono::steady_clock;

// The room sizes the camp asks for: 16 on the peaceful and battle servers, 10
// in the battleground.
constexpr int Server_Room_Size = 16, Battleground_Room_Size = 10;
// How long going online may take before the script fails. [Units: s, real time]
constexpr double Go_Online_Limit_S = 60;

// While the game is connected, the headless game keeps its frames to the
// wall clock: the other players' games run in real time, and the room's
// send rate, hit cooldowns and time-outs are counted in it.
class Online_Real_Time_Pace final : public Engine_System {
 public:
  explicit Online_Real_Time_Pace(Engine& engine) : Engine_(engine) {}
  void Update_Step(float) override {
    Room_Client* client = Engine_.Service<Room_Client>();
    const Steady::time_point now = Steady::now();
    // Without a connection frames run unpaced, and the cleared time makes the next connected frame
    // start a new schedule.
    if (!client || client->State() == Room_Client_State::Disconnected) {
      Next_ = {};
      return;
    }
    // Taken from the unscaled delta, so slowed or stopped game time does not change the pace.
    const auto frame = std::chrono::duration_cast<Steady::duration>(
        std::chrono::duration<double>(Engine_.Time().Unscaled_Delta_Time));
    // At 60 frames a second a frame is about 16.7 ms, so a lag of more than 50 ms restarts the
    // schedule from now. A smaller lag is made up by frames that do not sleep.
    if (Next_ == Steady::time_point{} || now - Next_ > 3 * frame) Next_ = now;  // fell behind: no rush to catch up
    // Counted on from the planned time and not from the time of waking, so sleeping a little too
    // long does not add up over many frames.
    Next_ += frame;
    if (Next_ > now) std::this_thread::sleep_until(Next_);
  }

 private:
  Engine& Engine_;
  Steady::time_point Next_{};
};

Room_Client* Client_Of(Engine& engine) { return engine.Service<Room_Client>(); }

// A cat whose appearance has not come in yet is left out, so the conditions built on this list do
// not judge a cat by a name, skin or health still to arrive.
std::vector<Player_Initialization_MP*> Shown_Cats(Engine& engine) {
  std::vector<Player_Initialization_MP*> out;
  for (Player_Initialization_MP* cat : engine.Find_Components<Player_Initialization_MP>())
    if (cat->Appearance_Received) out.push_back(cat);
  return out;
}

// With two cats of one name the first found is taken; null means none is shown.
Player_Initialization_MP* Shown_Cat(Engine& engine, const std::string& name) {
  for (Player_Initialization_MP* cat : Shown_Cats(engine))
    if (cat->Player_Name == name) return cat;
  return nullptr;
}

// The pointer leads into the client's own player list, so use it at once and do not keep it over a
// frame step, when the list may change.
const Room_Player* Player_Named(const Room_Client& client, const std::string& name) {
  for (const Room_Player& p : client.Players())
    if (p.Nickname == name) return &p;
  return nullptr;
}

// A room without the match property gives an empty text, the same as a room whose match text is
// empty.
std::string Match_Text_Of(const Room_Client& client) {
  const auto& props = client.Room_Props();
  auto it = props.find(std::string(Manager_Multiplayer::Room_Match_Key));
  return it == props.end() ? std::string() : it->second.As_String();
}

// The whole word must be used up by the conversion: "1.5" passes, "12s" and an empty word do not.
bool Is_Number(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// What a condition's words must look like, so that a badly written one can be turned down without
// looking at the game.
struct Condition_Shape {
  const char* Name;
  int Words;  // after the name
  bool Last_Is_Number;
};
// A new condition needs a row here and a branch in Online_Condition_Holds. Without the row the
// check refuses it as unknown; without the branch it passes the check but does not hold.
constexpr Condition_Shape Conditions[] = {
    {"scene", 1, false}, {"players", 1, true}, {"cats", 1, true}, {"cat", 1, false},   {"no_cat", 1, false},
    {"score", 2, true},  {"hp", 2, true},      {"skin", 2, true},   {"match", 1, false}, {"offline", 0, false},
    {"asked", 0, false}, {"friend", 1, false}, {"chat", 1, false}, {"teams", 2, true}, {"team", 2, true},
    {"boss", 1, true},   {"shown", 1, true},   {"hurt", 1, false}, {"boss_fallen", 0, false},
    {"boss_below", 1, true},
};

// Gives, for instance, "(1.50, 0.00, -3.25)". Very large coordinates are cut at the buffer's end,
// since snprintf is given its size.
std::string Format_Vec(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

// The scene is compared with the battleground scene of each map; one that matches gets 10 places,
// and any other name gets 16.
int Room_Size_For(const std::string& scene) {
  for (int map = 0; map < static_cast<int>(Map_Names.size()); ++map)
    if (Online_Scene(map, Online_Mode::Battleground) == scene) return Battleground_Room_Size;
  return Server_Room_Size;
}

// Steps paced frames until `done` holds or `seconds` of real time pass.
bool Step_Until(Engine& engine, double seconds, const std::function<bool()>& done) {
  const Steady::time_point end = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                                     std::chrono::duration<double>(seconds));
  // The condition is tested before the first frame, so one that already holds costs no frame.
  while (!done()) {
    // Tested once more at the limit, as time may have passed since the test above. With 0 seconds
    // no frame is stepped. The limit is looked at between frames, so one long frame can overrun
    // it.
    if (Steady::now() >= end) return done();
    engine.Step_Frames(1);
  }
  return true;
}

}  // namespace

// Gives the reason the words are refused, or nothing when they are well formed. "hp Tom 90" has
// two words after the name and ends in a number, so it passes; "hp Tom" is told that "hp" takes 2
// words.
std::optional<std::string> Check_Online_Condition(const std::vector<std::string>& words) {
  if (words.empty()) return std::string("no condition");
  for (const Condition_Shape& shape : Conditions) {
    if (words[0] != shape.Name) continue;
    if (static_cast<int>(words.size()) - 1 != shape.Words)
      return "\"" + words[0] + "\" takes " + std::to_string(shape.Words) + " word(s)";
    if (shape.Last_Is_Number && !Is_Number(words.back())) return "\"" + words.back() + "\" is not a number";
    return std::nullopt;
  }
  return "unknown condition \"" + words[0] + "\"";
}

// The words must have passed Check_Online_Condition, since w[1] and w[2] are read without a test
// of the size. The reason is written even when the condition holds, so it means something to the
// caller just after a false result.
bool Online_Condition_Holds(Engine& engine, const std::vector<std::string>& w, std::string& why) {
  Room_Client* client = Client_Of(engine);
  if (!client) {
    why = "this game has no room service";
    return false;
  }
  const std::string& kind = w[0];
  if (kind == "offline") {
    why = "still connected";
    // Being connected but in no room is not offline.
    return client->State() == Room_Client_State::Disconnected;
  }
  if (kind == "scene") {
    why = "in scene " + engine.Active_Scene() + (client->In_Room() ? " in a room" : " outside a room");
    // A scene that is still loading does not count, even if its name is already the active one.
    return client->In_Room() && !engine.Is_Loading() && engine.Active_Scene() == w[1];
  }
  if (kind == "players") {
    const std::size_t n = client->In_Room() ? client->Players().size() : 0;
    why = std::to_string(n) + " players";
    // Outside a room this fails for "players 0" as well; use "offline" to wait for the end of a
    // connection.
    return client->In_Room() && n == static_cast<std::size_t>(std::stoi(w[1]));
  }
  if (kind == "cats") {
    // Unlike "players", this asks for no room: it counts the cats whose look has arrived, which
    // may be fewer than the players while cats are still coming in.
    const std::size_t n = Shown_Cats(engine).size();
    why = std::to_string(n) + " cats shown";
    return n == static_cast<std::size_t>(std::stoi(w[1]));
  }
  if (kind == "cat" || kind == "no_cat") {
    const bool shown = Shown_Cat(engine, w[1]) != nullptr;
    why = shown ? "the cat is shown" : "no such cat is shown";
    // "no_cat" also holds while a cat exists but its appearance is still to come.
    return kind == "cat" ? shown : !shown;
  }
  if (kind == "score") {
    const Room_Player* p = client->In_Room() ? Player_Named(*client, w[1]) : nullptr;
    if (!p) {
      why = "no player " + w[1] + " in the room";
      return false;
    }
    // The score belongs to the player and not to the cat, so it can be checked before that
    // player's cat is shown.
    const std::int64_t score = client->Score_Of(p->Actor);
    why = "score " + std::to_string(score);
    return score == std::stoll(w[2]);
  }
  if (kind == "hp") {
    const Player_Initialization_MP* cat = Shown_Cat(engine, w[1]);
    if (!cat) {
      why = "no such cat is shown";
      return false;
    }
    why = "hp " + std::to_string(cat->Current_HP);
    // An exact match: a cat that is hit or healed between two looks can pass over the number.
    // "hurt" asks for any loss instead.
    return cat->Current_HP == std::stoi(w[2]);
  }
  if (kind == "skin") {
    const Player_Initialization_MP* cat = Shown_Cat(engine, w[1]);
    if (!cat) {
      why = "no such cat is shown";
      return false;
    }
    why = "skin " + std::to_string(cat->Look.Skin);
    return cat->Look.Skin == std::stoi(w[2]);
  }
  if (kind == "asked") {
    const auto* gui = engine.Find_Component<Online_Interface>();
    why = "no friend request is shown";
    return gui && gui->Is_Friend_Request_Shown();
  }
  if (kind == "friend") {
    const Manager_DB* hub = Manager_DB::Find_Hub(engine);
    const Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
    // Set ahead of the tests, so it also serves when there is no hub or friend list at all.
    why = w[1] + " is not in the friend list";
    if (!friends) return false;
    for (const std::string& name : friends->Friend_Names)
      if (name == w[1]) return true;
    return false;
  }
  if (kind == "chat") {
    const auto* chat = engine.Find_Component<Online_Chat>();
    why = chat ? "no such line among " + std::to_string(chat->Chat_Lines.size()) : "no chat in this scene";
    // The word must equal a whole kept line, sender and separator included, as in "Tom: hi". A
    // line pushed out by newer ones is no longer found.
    return chat && std::find(chat->Chat_Lines.begin(), chat->Chat_Lines.end(), w[1]) != chat->Chat_Lines.end();
  }
  if (kind == "teams") {
    const Online_Battleground_Server* scores = Online_Battleground_Server::Current(engine);
    if (!scores) {
      why = "no score handler of the master";
      return false;
    }
    why = "teams " + std::to_string(scores->Red_Team_Score) + " " + std::to_string(scores->Blue_Team_Score);
    // Red comes first, then blue: "teams 3 5" is red 3 and blue 5.
    return scores->Red_Team_Score == std::stoi(w[1]) && scores->Blue_Team_Score == std::stoi(w[2]);
  }
  if (kind == "team") {
    const Room_Player* p = client->In_Room() ? Player_Named(*client, w[1]) : nullptr;
    why = p ? "team " + std::to_string(Team_Code_Of(p)) : "no player " + w[1] + " in the room";
    return p && Team_Code_Of(p) == std::stoi(w[2]);
  }
  if (kind == "boss") {
    const auto* boss = engine.Find_Component<Online_Battle_Server_Boss>();
    why = boss ? "boss " + std::to_string(boss->Boss_HP) + (boss->Is_Alive() ? "" : " (fallen)") : "no boss here";
    // A fallen boss has its full health back, so asking for that number holds for it too;
    // "boss_fallen" tells the two apart.
    return boss && boss->Boss_HP == std::stoi(w[1]);
  }
  if (kind == "hurt") {
    const Player_Initialization_MP* cat = Shown_Cat(engine, w[1]);
    if (!cat) {
      why = "no such cat is shown";
      return false;
    }
    why = "hp " + std::to_string(cat->Current_HP) + "/" + std::to_string(cat->HP_Cap);
    // Measured against the cat's own cap, so a script need not know the number; the condition ends
    // once the cat is healed to the cap.
    return cat->Current_HP < cat->HP_Cap;
  }
  if (kind == "boss_fallen") {
    // Its health is whole again the moment it falls: what tells is that it is gone.
    const auto* boss = engine.Find_Component<Online_Battle_Server_Boss>();
    why = boss ? "boss " + std::to_string(boss->Boss_HP) + " and standing" : "no boss here";
    return boss && !boss->Is_Alive();
  }
  if (kind == "boss_below") {
    const auto* boss = engine.Find_Component<Online_Battle_Server_Boss>();
    why = boss ? "boss " + std::to_string(boss->Boss_HP) + (boss->Is_Alive() ? "" : " (fallen)") : "no boss here";
    // Strictly below: with 500 asked for, 500 fails and 499 holds. A boss that has fallen does not
    // count.
    return boss && boss->Is_Alive() && boss->Boss_HP < std::stoi(w[1]);
  }
  if (kind == "shown") {
    const auto* gui = engine.Find_Component<Online_Interface>();
    why = "window " + w[1] + " is not shown";
    return gui && gui->Is_Shown(std::stoi(w[1]));
  }
  if (kind == "match") {
    const std::string match = client->In_Room() ? Match_Text_Of(*client) : std::string();
    why = "match \"" + match + "\"";
    // The room is asked for again here, since the empty text used outside a room could otherwise
    // equal an empty word.
    return client->In_Room() && match == w[1];
  }
  why = "unknown condition";
  return false;
}

std::vector<std::string> Describe_Online(Engine& engine) {
  std::vector<std::string> lines;
  Room_Client* client = Client_Of(engine);
  if (!client || !client->In_Room()) {
    // Being connected without a room is told apart from offline, and the answer is then this one
    // line.
    lines.push_back(std::string("online: ") + (client && client->Is_Connected() ? "connected, in no room" : "offline"));
    return lines;
  }
  // The master's actor may not be in the list at this moment; the line then shows "-" for the
  // name.
  const Room_Player* master = client->Find_Player(client->Master_Actor());
  lines.push_back("online: room=" + client->Room_Name() + " match=" + Match_Text_Of(*client) +
                  " players=" + std::to_string(client->Players().size()) + "/" +
                  std::to_string(client->Max_Players()) + " master=" + (master ? master->Nickname : "-"));
  // A player without a team is printed as team 0.
  for (const Room_Player& p : client->Players())
    lines.push_back("online player: " + p.Nickname + " score=" + std::to_string(client->Score_Of(p.Actor)) +
                    " team=" + std::to_string(client->Team_Of(p.Actor).value_or(0)) +
                    (p.Actor == client->Local_Actor() ? " (me)" : ""));
  // All cats are listed here, also those Shown_Cats leaves out, which helps to see why a wait for
  // a cat has not ended.
  for (Player_Initialization_MP* cat : engine.Find_Components<Player_Initialization_MP>()) {
    const Scene_Object& o = cat->Object();
    std::string line = "online cat: " + (cat->Appearance_Received ? cat->Player_Name : std::string("(no look yet)")) +
                       " label=\"" + cat->Name_Label + "\" hp=" + std::to_string(cat->Current_HP) + "/" +
                       std::to_string(cat->HP_Cap) + " level=" + std::to_string(cat->Level) +
                       " skin=" + std::to_string(cat->Look.Skin) + " eyes=" + std::to_string(cat->Look.Eyes) +
                       " score=" + std::to_string(client->Score_Of(cat->Owner)) + " tag=" + o.Tag() + " at " +
                       Format_Vec(o.Position());
    lines.push_back(line);
  }
  return lines;
}

// The handlers keep references to the runner and the engine, so both must outlive the registered
// commands.
void Register_Online_Driver(Script_Runner& runner) {
  Engine& engine = runner.Get_Engine();
  // A second runner on the same engine gets its commands but no second pace, which would sleep on
  // a schedule of its own.
  if (!engine.Service<Online_Real_Time_Pace>()) {
    auto pace = std::make_shared<Online_Real_Time_Pace>(engine);
    // Add_System is given a bare pointer, so the object has to live on through the service entry
    // made here once the local pointer is gone.
    engine.Provide<Online_Real_Time_Pace>(pace);
    engine.Add_System(pace.get());
  }

  Script_Command_Spec go_spec{1, 2, [](const Script_Command& c) -> std::optional<std::string> {
                                if (!Manager_Multiplayer::Is_Online_Scene(c.Args[0]))
                                  return "\"" + c.Args[0] + "\" is no online scene";
                                if (c.Args.size() == 2 && c.Args[1] != "any" && c.Args[1] != "own")
                                  return std::string("the language choice is any or own");
                                return std::nullopt;
                              }};
  runner.Register_Command("go_online", go_spec, [&runner, &engine](const Script_Command& c) {
    Manager_DB* hub = Manager_DB::Find_Hub(engine);
    Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
    if (!scenes) {
      runner.Fail(c.Line, "go_online: no scene manager yet");
      return;
    }
    // The choice is stored before the load is started. Without the second word the stored choice
    // is left as it was.
    if (c.Args.size() == 2)
      if (auto* store = engine.Service<Key_Value_Store>())
        store->Set_Int(Manager_Multiplayer::Online_Language_Key, c.Args[1] == "own" ? 1 : 0);
    const std::string& scene = c.Args[0];
    // This starts the way online; the frames that carry it out are stepped in the wait below.
    scenes->Load_Level_Online(scene, Room_Size_For(scene));
    std::string why;
    const std::vector<std::string> in_scene{"scene", scene};
    // There once the room's scene has come and its spawner has made our cat.
    auto arrived = [&] {
      if (!Online_Condition_Holds(engine, in_scene, why)) return false;
      const auto* spawner = engine.Find_Component<Online_Cat_Spawner>();
      why = "no cat made yet";
      // A scene without a spawner counts as reached as soon as it is loaded; with one, the local
      // cat must have been made, so the next command can use it.
      return !spawner || spawner->Local_Player;
    };
    // The reason comes from the last test, so the message tells which part was still wanting, the
    // scene or the cat.
    if (!Step_Until(engine, Go_Online_Limit_S, arrived))
      runner.Fail(c.Line, "go_online " + scene + ": not there after " + std::to_string(int(Go_Online_Limit_S)) +
                              " s (" + why + ")");
  });

  // The last word is the time and those before it are the condition: "wait_online players 2 30"
  // waits up to 30 real seconds for 2 players. The least is two words, as in "wait_online offline
  // 10".
  Script_Command_Spec wait_spec{2, -1, [](const Script_Command& c) -> std::optional<std::string> {
                                  if (!Is_Number(c.Args.back())) return "\"" + c.Args.back() + "\" is not seconds";
                                  return Check_Online_Condition({c.Args.begin(), c.Args.end() - 1});
                                }};
  runner.Register_Command("wait_online", wait_spec, [&runner, &engine](const Script_Command& c) {
    const std::vector<std::string> words(c.Args.begin(), c.Args.end() - 1);
    const double seconds = std::strtod(c.Args.back().c_str(), nullptr);
    std::string why;
    // Each test writes the reason anew, so on failure it describes the state at the end of the
    // wait and not at its start.
    if (!Step_Until(engine, seconds, [&] { return Online_Condition_Holds(engine, words, why); })) {
      std::string what;
      for (const std::string& w : words) what += " " + w;
      runner.Fail(c.Line, "wait_online" + what + ": not after " + c.Args.back() + " s (" + why + ")");
    }
  });

  // A player tapping a button again and again until something happens in the room.
  Script_Command_Spec tap_spec{4, -1, [](const Script_Command& c) -> std::optional<std::string> {
                                 // The words are the tap's target, the seconds between taps, the
                                 // condition and the limit: in "tap_online X 0.5 boss_fallen 60",
                                 // X is tapped twice a second for up to 60 s. An interval of zero
                                 // or less is refused.
                                 if (!Is_Number(c.Args[1]) || std::strtod(c.Args[1].c_str(), nullptr) <= 0)
                                   return "\"" + c.Args[1] + "\" is not seconds between taps";
                                 if (!Is_Number(c.Args.back())) return "\"" + c.Args.back() + "\" is not seconds";
                                 return Check_Online_Condition({c.Args.begin() + 2, c.Args.end() - 1});
                               }};
  runner.Register_Command("tap_online", tap_spec, [&runner, &engine](const Script_Command& c) {
    const std::vector<std::string> words(c.Args.begin() + 2, c.Args.end() - 1);
    const double every = std::strtod(c.Args[1].c_str(), nullptr);
    const double seconds = std::strtod(c.Args.back().c_str(), nullptr);
    // Starting at the present time makes the first tap come with the first test.
    double next_tap = engine.Time().Unscaled_Time;
    std::string why;
    const bool held = Step_Until(engine, seconds, [&] {
      // Tested ahead of the tap, so no tap follows once the condition holds, and there is none at
      // all if it held from the start.
      if (Online_Condition_Holds(engine, words, why)) return true;
      // Taps are spaced in engine time while the limit is in real time; the pace keeps the two
      // close while the client is connected.
      if (engine.Time().Unscaled_Time >= next_tap) {
        engine.Get_Input().Tap(c.Args[0]);
        // Counted from this tap and not from the planned time, so a slow frame is not followed by
        // a burst of late taps.
        next_tap = engine.Time().Unscaled_Time + every;
      }
      return false;
    });
    if (!held) {
      std::string what;
      for (const std::string& w : words) what += " " + w;
      runner.Fail(c.Line, "tap_online " + c.Args[0] + what + ": not after " + c.Args.back() + " s (" + why + ")");
    }
  });

  // Tested once on the state as it is, with no frame stepped; use wait_online for what still has
  // to cross the room.
  Script_Command_Spec expect_spec{1, -1, [](const Script_Command& c) { return Check_Online_Condition(c.Args); }};
  runner.Register_Command("expect_online", expect_spec, [&runner, &engine](const Script_Command& c) {
    std::string why;
    if (!Online_Condition_Holds(engine, c.Args, why)) {
      std::string what;
      for (const std::string& w : c.Args) what += " " + w;
      runner.Fail(c.Line, "expect_online" + what + ": " + why);
    }
  });

  // What a player does to the others through the online interface's buttons:
  // show an emote, ask the player next to the cat to become friends (the
  // add-friend button), answer an open friend request, complain about a player.
  Script_Command_Spec act_spec{1, -1, [](const Script_Command& c) -> std::optional<std::string> {
                                 // Each test below lets one form through, and whatever is left
                                 // falls to the list of forms. A new action needs its form here as
                                 // well as its branch in the handler.
                                 const std::string& a = c.Args[0];
                                 const bool one = c.Args.size() == 1, two = c.Args.size() == 2;
                                 if (a == "chat" && c.Args.size() >= 2) return std::nullopt;
                                 if (a == "list" && one) return std::nullopt;
                                 if ((a == "mute" || a == "report_row") && two && Is_Number(c.Args[1])) return std::nullopt;
                                 if (a == "rules" && two && (c.Args[1] == "accept" || c.Args[1] == "decline"))
                                   return std::nullopt;
                                 if (a == "emote" && two && Is_Number(c.Args[1])) return std::nullopt;
                                 if (a == "befriend" && one) return std::nullopt;
                                 if (a == "answer" && two && (c.Args[1] == "yes" || c.Args[1] == "no"))
                                   return std::nullopt;
                                 if (a == "report" && two) return std::nullopt;
                                 return std::string(
                                     "online takes: emote N | befriend | answer yes|no | report NAME | chat TEXT | list | "
                                     "mute ROW | report_row ROW | rules accept|decline");
                               }};
  runner.Register_Command("online", act_spec, [&runner, &engine](const Script_Command& c) {
    auto* gui = engine.Find_Component<Online_Interface>();
    const std::string& a = c.Args[0];
    if (!gui) {
      runner.Fail(c.Line, "online " + a + ": no online interface in this scene");
      return;
    }
    if (a == "emote") {
      gui->Button_Emotion_Show(std::atoi(c.Args[1].c_str()));
    } else if (a == "befriend") {
      // Fails the script when the button is not there to press, since the handler would otherwise
      // be called in a state a player could not press it in.
      if (!gui->Add_Friend_Button_Shown) {
        runner.Fail(c.Line, "online befriend: no other cat close enough for the add-friend button");
        return;
      }
      gui->Button_Add_Player_To_Friend_List();
    } else if (a == "answer") {
      // The same holds for an answer: one sent before the request has arrived fails, so wait for
      // "asked" first.
      if (!gui->Is_Friend_Request_Shown()) {
        runner.Fail(c.Line, "online answer: no friend request is shown");
        return;
      }
      if (c.Args[1] == "yes")
        gui->Button_Friend_Request_Accept();
      else
        gui->Button_Friend_Request_Decline();
    } else if (a == "chat") {
      std::string text;
      // Starts after the action's own word and joins the rest with single spaces: chat, hello, all
      // becomes "hello all".
      for (std::size_t i = 1; i < c.Args.size(); ++i) text += (i > 1 ? " " : "") + c.Args[i];
      gui->Chat_Input = text;
      gui->Button_Chat_Send();
    } else if (a == "list") {
      gui->Button_Player_List_Open();
      // Empty rows are skipped but keep their number: with rows 0 and 2 filled, 0 and 2 are
      // printed, and these are the numbers "mute" and "report_row" take.
      for (std::size_t row = 0; row < gui->Player_List_Names.size(); ++row)
        if (!gui->Player_List_Names[row].empty())
          runner.Print("player " + std::to_string(row) + ": " + gui->Player_List_Names[row] + " [" +
                       gui->Player_List_Mute_Labels[row] + "]");
    } else if (a == "mute") {
      gui->Button_Player_Mute_Unmute(std::atoi(c.Args[1].c_str()));
    } else if (a == "report_row") {
      // The report and its confirmation go in one command with no frame between them.
      gui->Button_Player_Report(std::atoi(c.Args[1].c_str()));
      gui->Button_Player_Report_Yes();
    } else if (a == "rules") {
      if (c.Args[1] == "accept")
        gui->Button_Online_Rules_Accept();
      else
        gui->Button_Online_Rules_Decline();
    } else if (a == "report") {
      Player_Initialization_MP* cat = Shown_Cat(engine, c.Args[1]);
      // The own cat is refused, as is a cat whose appearance has not arrived.
      if (!cat || cat->Is_Mine()) {
        runner.Fail(c.Line, "online report: no other player's cat named " + c.Args[1]);
        return;
      }
      // A report that was not sent is printed and the script goes on, unlike the missing cat
      // above, which fails it.
      if (!cat->Send_Report()) runner.Print("online: report not sent");
    }
  });

  runner.Register_Print("chat", [&runner, &engine](const Script_Command&) {
    const auto* chat = engine.Find_Component<Online_Chat>();
    if (!chat) {
      runner.Print("chat: none");
      return;
    }
    int n = 0;
    // The number is the place among the kept lines, 0 being the oldest, so a line's number falls
    // as older ones are dropped.
    for (const std::string& line : chat->Chat_Lines) {
      // A copy is changed, so the chat keeps its text while each entry takes one line of output.
      std::string one = line;
      std::replace(one.begin(), one.end(), '\n', ' ');
      runner.Print("chat " + std::to_string(n++) + ": " + one);
    }
  });

  // Outside a room this still prints one line with the connection's state.
  runner.Register_Print("online", [&runner, &engine](const Script_Command&) {
    for (const std::string& line : Describe_Online(engine)) runner.Print(line);
  });
}

}  // namespace wh
