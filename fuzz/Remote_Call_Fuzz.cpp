// Feeds sequences of remote calls to a small online game: the game itself in
// a battle server's room with its own cat, two other players' cats as the
// spawner copies them, and the boss, with a room server and the two other
// players' clients running in the same process. Each call is handed to the
// game as its room client hands a call over, with the sender the service
// would have verified: one of the room's players, the cat's owner, nobody,
// or a player who is not there. Between calls time passes, and the local
// player walks, attacks, asks for friendship, complains, emotes and speaks.
//
// After every call: each cat's health and stats lie in their ranges; a call
// refused by a cat changes nothing on it and leaves one log line; a call that
// the game cannot read (wrong types or counts, an unknown name) is refused;
// a call on one cat changes no other; a peer changes another player's cat
// only by a hit it could deal from where its cat stands; meat, friends and
// complaints come only from the calls that may give them; the boss's health
// stays in its range. Calls for objects not made here wait in a bounded
// queue and the newest of them reach their object when it comes.
#include <algorithm>
#include <atomic>
#include <concepts>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Remote_Call_Input.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Assets_Folder.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Version.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/physics/Collider.h"
#include "game/Game.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battle_Server_Boss_Spawner.h"
#include "online/Online_Battleground_Server.h"
#include "online/Online_Battleground_Spawner.h"
#include "online/Online_Chat.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Online_Interface.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/protocol/Room_Protocol.h"
#include "player/Cat_Look.h"
#include "server/rooms/Room_Server.h"
#include "services/Manager_Friends.h"
#include "tests/support/Pump_Until.h"

namespace {

using namespace wh;
using namespace wh::remote_call_fuzz;
using Cat = Player_Initialization_MP;

// The two games of the process, each with its own room: a battle server (the
// boss) and a battleground (teams: the own cat's, the near peer's the other,
// the far peer's the same).
struct Mode {
  const char* Scene;
  std::array<int, 3> Teams;  // own, near peer, far peer; -1: no team
};
constexpr std::array<Mode, 2> Modes{{{"05_Beach_Online_Battle", {-1, -1, -1}},
                                     {"05_Beach_Online_Battleground", {0, 1, 0}}}};
constexpr const char* Peer_Version = "whiskerholt-142";
constexpr int App_Version = 142;
constexpr float Frame_S = 1.0f / 30;
// Later than every window of the cats (cooldowns, the frag window, open
// friend requests): what an input leaves behind in them has expired when
// the next input starts. [Units: s]
constexpr double Input_Gap_S = 100;
constexpr int Max_Steps = 64;
// An input's time passes in frames of at most this much game time, and in at
// most this many frames; time asked for beyond them passes without frames.
// A frame of the online game costs far more than a call, so the frames an
// input may step bound how fast the target runs. [Units: s, frames]
constexpr float Coarse_Frame_S = 0.2f;
constexpr int Max_Frames_Per_Input = 6;
// Network rounds a peer's property change is waited for, and one the room
// server will refuse.
constexpr int Property_Rounds = 50;
constexpr int Refused_Property_Rounds = 4;
// A queue-flood step's calls all go to this object, which is never made.
constexpr View_Id Flood_View = 31337;
// The highest hit of an attacker that published none, and of any. [Units: health points]
constexpr int Max_Hit_Of_Any = Cat::Max_Hit_Damage;

// The game's last log lines go with a failure: they tell what the game saw
// (a connection lost, a call dropped) where the input alone does not.
constexpr std::uint64_t Log_Lines_On_Failure = 12;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "remote call fuzz: %s\n", what.c_str());
  const std::uint64_t last = Log::Last_Sequence();
  for (const Log_Line& line : Log::Lines_Since(last > Log_Lines_On_Failure ? last - Log_Lines_On_Failure : 0))
    Log::Print_To_Stderr(line);
  __builtin_trap();
}

void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}
// The message is built only when the check fails: most checks hold, and
// building their texts cost more than the calls they check.
template <class Describe>
  requires std::invocable<Describe>
void Check(bool holds, Describe&& describe) {
  if (!holds) Fail(std::string(describe()));
}

std::string Describe(const char* text) { return text; }
template <class F>
  requires std::invocable<F>
std::string Describe(const F& make) {
  return make();
}

std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// What a call may change on a cat, to compare before and after.
struct Cat_State {
  int HP = 0, Cap = 0, Level = 0, Dodge = 0, Team = 0, Name_Color = 0, Max_Hit = 0;
  bool Invulnerable = false, Received = false;
  std::string Name, Label, Balloon;
  int Balloon_Seconds = 0;
  Cat_Look Look;
  bool operator==(const Cat_State&) const = default;
  // Everything but the health.
  bool Same_But_Health(const Cat_State& o) const {
    Cat_State a = *this, b = o;
    a.HP = b.HP = 0;
    return a == b;
  }
};

Cat_State State_Of(const Cat& c) {
  return {c.Current_HP, c.HP_Cap,       c.Level,          c.Dodge_Chance, c.Team,       c.Name_Color,
          c.Max_Hit,    c.Is_Invulnerable, c.Appearance_Received, c.Player_Name, c.Name_Label, c.Balloon_Text,
          c.Balloon_Seconds, c.Look};
}

void Restore(Cat& c, const Cat_State& s) {
  c.Current_HP = s.HP;
  c.HP_Cap = s.Cap;
  c.Level = s.Level;
  c.Dodge_Chance = s.Dodge;
  c.Team = s.Team;
  c.Name_Color = s.Name_Color;
  c.Max_Hit = s.Max_Hit;
  c.Is_Invulnerable = s.Invulnerable;
  c.Appearance_Received = s.Received;
  c.Player_Name = s.Name;
  c.Name_Label = s.Label;
  c.Balloon_Text = s.Balloon;
  c.Balloon_Seconds = s.Balloon_Seconds;
  c.Look = s.Look;
  c.Hit_Timer = 0;
  c.Emote_Cooldown = 0;
  c.Friend_Requester.Reset();
}

// `who` names the cat for a failure's message: a text, or what makes one.
template <class Who>
void Check_Ranges(const Cat& c, bool own, const Who& who_is) {
  auto who = [&] { return Describe(who_is); };
  Check(c.HP_Cap >= 0 && c.HP_Cap <= 1000000, [&] { return who() + ": health cap " + std::to_string(c.HP_Cap) + " out of range"; });
  Check(c.Current_HP <= c.HP_Cap, [&] { return who() + ": health " + std::to_string(c.Current_HP) + " above its cap"; });
  if (own) Check(c.Current_HP >= 0, [&] { return who() + ": own cat's health " + std::to_string(c.Current_HP) + " below 0"; });
  Check(c.Level >= 0 && c.Level <= 1000, [&] { return who() + ": level out of range"; });
  Check(c.Dodge_Chance >= 0 && c.Dodge_Chance <= 100, [&] { return who() + ": dodge chance out of 0..100"; });
  Check(c.Team >= 0 && c.Team <= 2, [&] { return who() + ": team out of 0..2"; });
  Check(c.Name_Color >= 0 && c.Name_Color <= 255, [&] { return who() + ": name colour out of range"; });
  Check(c.Max_Hit >= -1 && c.Max_Hit <= Max_Hit_Of_Any, [&] { return who() + ": highest hit out of range"; });
  Check(c.Hit_Timer <= Cat::Hit_Block_S && c.Emote_Cooldown <= Cat::Emote_Cooldown_S, [&] { return who() + ": a timer too long"; });
  for (Look_Category k : All_Look_Categories())
    Check(c.Look[k] >= 0 && c.Look[k] < Look_Info(k).Item_Count, [&] { return who() + ": a look index outside its category"; });
  if (c.Appearance_Received) {
    const bool fit = Characters(c.Player_Name) <= static_cast<std::size_t>(c.Name_Length_Limit) &&
                     c.Player_Name.find('<') == std::string::npos && c.Player_Name.find('\n') == std::string::npos;
    Check(fit || c.Player_Name == Cat::Unfit_Name, [&] { return who() + ": an unfit name is shown: \"" + c.Player_Name + "\""; });
  }
  Check(c.Name_Label.find('<') == std::string::npos, [&] { return who() + ": markup in the name label"; });
  Check(c.Balloon_Text.find('<') == std::string::npos &&
            Characters(c.Balloon_Text) <= static_cast<std::size_t>(Cat::Balloon_Length_Limit) &&
            c.Balloon_Text.find("://") == std::string::npos, [&] { return who() + ": a balloon shows what it must not"; });
}

// Whether the arguments have the shape the game reads for a known method.
bool Well_Shaped(std::string_view method, const Room_Args& args) {
  auto is = [&](std::size_t i, Room_Value::Type t) { return args[i].Get_Type() == t; };
  if (method == Cat::Appearance_Call) {
    if (args.size() != static_cast<std::size_t>(Cat::Appearance_Arg_Count)) return false;
    for (std::size_t i = 0; i < args.size(); ++i)
      if (!is(i, i == 11 ? Room_Value::Type::String : Room_Value::Type::Int)) return false;
    return true;
  }
  if (method == Cat::Damage_Call) return args.size() == 2 && is(0, Room_Value::Type::Int) && is(1, Room_Value::Type::Int);
  if (method == Cat::Balloon_Call) return args.size() == 1 && is(0, Room_Value::Type::String);
  if (method == Online_Chat::Message_Call)
    return args.size() == 3 && is(0, Room_Value::Type::String) && is(1, Room_Value::Type::String) &&
           is(2, Room_Value::Type::Int);
  for (std::string_view m : {Cat::HP_Refresh_Call, Cat::HP_Refresh_Safe_Zone_Call, Cat::Invulnerable_Call,
                             Cat::Emote_Call, Cat::Frag_Call, Cat::Friend_Request_Call, Cat::Friend_Response_Call,
                             Cat::Report_Call, Cat::Max_Hit_Call})
    if (method == m) return args.size() == 1 && is(0, Room_Value::Type::Int);
  return false;  // not a call on a cat
}

// Arguments in the method's own shape, with fuzzed values.
Room_Args Shaped_Args(Reader& in, std::string_view method) {
  Room_Args args;
  if (method == Cat::Appearance_Call) {
    for (int i = 0; i < Cat::Appearance_Arg_Count; ++i) args.push_back(i == 11 ? Room_Value(in.Text()) : Room_Value(in.Int()));
  } else if (method == Cat::Damage_Call) {
    args = {Room_Value(in.Int()), Room_Value(in.Int())};
  } else if (method == Cat::Balloon_Call) {
    args = {Room_Value(in.Text())};
  } else if (method == Online_Chat::Message_Call) {
    args = {Room_Value(in.Text()), Room_Value(in.Text()), Room_Value(in.Int())};
  } else if (method == Online_Battleground_Server::Update_Scores_Call ||
             method == Online_Battle_Server_Boss_Spawner::State_Call) {
    args = {Room_Value(in.Int()), Room_Value(in.Int())};
  } else {
    args = {Room_Value(in.Int())};
  }
  return args;
}

struct Game_World {
  Mode Of;
  std::unique_ptr<Room_Server> Server;
  Room_Limits Limits;
  std::unique_ptr<Engine> Game;
  std::shared_ptr<Room_Client> Client = std::make_shared<Room_Client>();
  std::array<std::unique_ptr<Room_Client>, 2> Peers;
  std::array<Memory_Room_Token_Store, 2> Peer_Tokens;
  Component_Ref<Manager_DB> Hub;
  Component_Ref<Manager_Multiplayer> Online;
  Component_Ref<Cat> Own;
  std::array<Component_Ref<Cat>, 2> Copies;
  Component_Ref<Online_Battle_Server_Boss> Boss;
  View_Id Boss_View = No_View;
  // The battleground's score handler, this game's own (it is the master).
  Component_Ref<Online_Battleground_Server> Scores;
  // The scene's boss spawners, found once: they live as long as the scene.
  std::vector<Component_Ref<Online_Battle_Server_Boss_Spawner>> Boss_Spawners;
  // What every input starts from.
  std::map<Cat*, Cat_State> Baseline;
  std::map<Cat*, Vec3> Baseline_At;
  std::vector<std::string> Friend_Ids, Friend_Names;
  std::array<int, Manager_Inventory::Currency_Count> Currencies{};
  // The peers' team properties as every input starts; a step may change them.
  std::array<Room_Properties, 2> Peer_Properties;
  bool Properties_Changed = false;

  Actor_Id Local() const { return Client->Local_Actor(); }
  Actor_Id Peer_Actor(int i) const { return Peers[static_cast<std::size_t>(i)]->Local_Actor(); }
  std::vector<Cat*> Cats() const { return {Own.Get(), Copies[0].Get(), Copies[1].Get()}; }
  Cat* Cat_With_View(View_Id view) const {
    for (Cat* c : Cats())
      if (c && c->View == view) return c;
    return nullptr;
  }
  Cat* Cat_Of(Actor_Id actor) const {
    for (Cat* c : Cats())
      if (c && c->Owner == actor) return c;
    return nullptr;
  }

  void Step_Network() {
    Server->Step(0);
    Client->Step();
    for (auto& p : Peers)
      if (p) p->Step();
    Network_Stepped_At = std::chrono::steady_clock::now();
  }
  // When the network was stepped last. The room's connections time out by
  // the wall clock (seconds), so a process the machine did not run for that
  // long loses its room with no fault of the game's.
  std::chrono::steady_clock::time_point Network_Stepped_At = std::chrono::steady_clock::now();
  double Seconds_Since_Network() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Network_Stepped_At).count();
  }
  // Steps the network and, with `frames`, the game until `done`.
  bool Pump(const std::function<bool()>& done, double seconds = 20, bool frames = true) {
    return testing_support::Pump_Until(
        [&] {
          Step_Network();
          if (frames) Game->Step_Frame(Frame_S);
        },
        done, seconds);
  }
  // Steps the network alone, without resting, until `done` or the rounds are
  // spent. The server and every client live in this process and talk over
  // the loopback, where a message sent is there to read at once: a round
  // trip takes a few rounds, and resting between them only cost time.
  bool Pump_Rounds(const std::function<bool()>& done, int rounds) {
    for (int i = 0; i < rounds; ++i) {
      Step_Network();
      if (done()) return true;
    }
    return false;
  }
  // Frames the current input may still step; see Step_Frames.
  int Frames_Left = 0;
  // Whether the current input sent calls to objects never made, which wait.
  bool Calls_Waiting = false;
};

// The bosses in the scene, found by the tag the boss spawner finds its boss
// by. A search by type casts every component of every object, and the checks
// ask for the bosses around each call.
std::vector<Online_Battle_Server_Boss*> Bosses(const Game_World& w) {
  std::vector<Online_Battle_Server_Boss*> out;
  for (Scene_Object* o : w.Game->Find_All_With_Tag(Online_Battle_Server_Boss::Boss_Tag))
    for (Online_Battle_Server_Boss* b : o->Get_Components<Online_Battle_Server_Boss>()) out.push_back(b);
  return out;
}

// Whether the room server takes a player's property change: it refuses, and
// says nothing, one that leaves the player's properties past its bounds.
bool Server_Takes(const Game_World& w, Actor_Id actor, const Room_Properties& changes) {
  const Room_Player* seen = w.Client->Find_Player(actor);
  if (!seen) return true;
  Room_Properties result = seen->Properties;
  for (const auto& [name, value] : changes) {
    if (value.Is_Null())
      result.erase(name);
    else
      result[name] = value;
  }
  return result.size() <= w.Limits.Max_Properties_Per_Player &&
         rooms::Encode(rooms::Msg_Set_Room_Props{result}).size() <= w.Limits.Max_Player_Property_Bytes;
}

// Sets a peer's own properties and waits (a little) until the game sees them.
bool Set_Peer_Properties(Game_World& w, int peer, const Room_Properties& changes) {
  Room_Client& p = *w.Peers[static_cast<std::size_t>(peer)];
  const Actor_Id actor = p.Local_Actor();
  const bool taken = Server_Takes(w, actor, changes);
  if (!p.Set_Player_Properties(No_Actor, changes)) return false;
  return w.Pump_Rounds(
      [&] {
        const Room_Player* seen = w.Client->Find_Player(actor);
        if (!seen) return false;
        for (const auto& [name, value] : changes) {
          auto it = seen->Properties.find(name);
          // Compared as written, so that a NaN is the NaN sent.
          if (value.Is_Null() ? it != seen->Properties.end()
                              : it == seen->Properties.end() || it->second.Describe() != value.Describe())
            return false;
        }
        return true;
      },
      // Over the loopback a change is seen within two rounds; one the server
      // refuses (too long) is never seen, and is given a few rounds only in
      // case the server took it after all.
      taken ? Property_Rounds : Refused_Property_Rounds);
}

void Start_Game(Game_World& w, const Mode& mode) {
  w.Of = mode;
  const char* Online_Scene_Name = mode.Scene;
  Room_Server_Config config;
  // This server stands in for the service; it holds nobody to its rates, so
  // that only the game's own rules decide.
  config.Limits.Max_Messages_Per_Second = 1e9;
  config.Limits.Message_Burst = 1e9;
  config.Limits.Max_States_Per_Object_Per_Second = 1e9;
  config.Limits.State_Burst_Per_Object = 1e9;
  config.Limits.Max_Bytes_Per_Second = 1e12;
  config.Limits.Byte_Burst = 1e12;
  config.Limits.Max_Rate_Drops = 1u << 30;
  config.Limits.Max_Bad_Messages = 1u << 30;
  config.Limits.Peer_Timeout_Ms = 600000;
  w.Limits = config.Limits;
  // Each message goes as it is made, so that a short run still plays many calls.
  config.Tick_Hz = 0;
  w.Server = std::make_unique<Room_Server>();
  if (!w.Server->Start(config)) Fail("the room server did not start");

  w.Game = std::make_unique<Engine>();
  w.Game->Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
  w.Client->Set_Default_Server("127.0.0.1", w.Server->Port());
  w.Client->Set_Default_Token_Store(std::make_shared<Memory_Room_Token_Store>());
  w.Game->Provide<Room_Client>(w.Client);
  Register_Game(*w.Game);
  w.Game->Load_First_Scene(First_Scene);
  for (int i = 0; i < 30 * 60 && w.Game->Active_Scene() != "01_Main_Menu"; ++i) w.Game->Step_Frame(Frame_S);
  w.Game->Step_Frames(2);
  w.Hub = Manager_DB::Find_Hub(*w.Game);
  Manager_DB* hub = w.Hub.Get();
  if (!hub) Fail("no hub at the main menu");
  hub->Account_Id_Old = "fuzz-user";
  hub->Manager_Character->Character_Name = "Tom";
  hub->Manager_Version->App_Version = App_Version;
  w.Online = hub->Object().Get_Component<Manager_Multiplayer>();
  if (!w.Online) Fail("no multiplayer manager on the hub");

  if (!hub->Manager_Scene->Load_Level_Offline(std::string(Scene_Camp))) Fail("the camp did not load");
  for (int i = 0; i < 30 * 60 && (w.Game->Active_Scene() != Scene_Camp || w.Game->Is_Loading()); ++i)
    w.Game->Step_Frame(Frame_S);
  Manager_Character& character = *hub->Manager_Character.Get();
  auto stats = [&] {
    character.HP_Cap = 100;
    character.Level = 3;
    character.Min_Damage = 8;
    character.Max_Damage = 12;
  };
  stats();
  hub->Manager_Scene->Load_Level_Online(Online_Scene_Name, 16);
  if (!w.Pump([&] { return w.Game->Active_Scene() == Online_Scene_Name && !w.Game->Is_Loading() && w.Client->In_Room(); }))
    Fail("the game did not reach its online room");
  stats();
  auto* spawner = w.Game->Find_Component<Online_Cat_Spawner>();
  if (!spawner) Fail("the online scene has no cat spawner");
  if (!w.Pump([&] {
        Scene_Object* o = spawner->Local_Player.Get();
        Cat* c = o ? o->Get_Component<Cat>() : nullptr;
        return c && c->Appearance_Received && c->Max_Hit >= 0;
      }))
  {
    Scene_Object* o = spawner->Local_Player.Get();
    Cat* c = o ? o->Get_Component<Cat>() : nullptr;
    Fail(std::string("the own cat did not come: ") + (o ? "made" : "not made") + (c ? ", presence" : ", no presence") +
         (c && c->Appearance_Received ? ", dressed" : ", not dressed") +
         (c ? ", highest hit " + std::to_string(c->Max_Hit) : std::string()));
  }
  w.Own = spawner->Local_Player.Get()->Get_Component<Cat>();
  const Vec3 at = w.Own->Object().Position();

  // Two other players: one stands within a hit's reach of the own cat, one
  // out of it.
  const Vec3 peer_at[2] = {at + Vec3(1, 0, 0), at + Vec3(6, 0, 0)};
  const char* peer_names[2] = {"Kit", "Ann"};
  for (int i = 0; i < 2; ++i) {
    auto& p = w.Peers[static_cast<std::size_t>(i)];
    p = std::make_unique<Room_Client>();
    Room_Client_Config c;
    c.Port = w.Server->Port();
    c.User_Id = std::string("peer-") + peer_names[i];
    c.Nickname = peer_names[i];
    c.Game_Version = Peer_Version;
    c.Tokens = &w.Peer_Tokens[static_cast<std::size_t>(i)];
    if (!p->Connect(c) || !w.Pump([&] { return p->Is_Connected(); })) Fail("a peer did not connect");
    if (!p->Join_Room(w.Client->Room_Name()) || !w.Pump([&] { return p->In_Room(); })) Fail("a peer did not join");
  }
  if (!w.Pump([&] { return w.Client->Players().size() == 3; })) Fail("the game does not see both peers");
  if (mode.Teams[0] >= 0) {
    w.Client->Set_Team(w.Local(), mode.Teams[0]);
    for (int i = 0; i < 2; ++i) {
      const Room_Properties team{{Team_Property, Room_Value(mode.Teams[static_cast<std::size_t>(i + 1)])}};
      bool seen = false;
      for (int tries = 0; tries < 100 && !seen; ++tries) seen = Set_Peer_Properties(w, i, team);
      if (!seen) Fail("a peer's team did not arrive");
    }
    if (!w.Pump([&] { return w.Client->Team_Of(w.Local()) == mode.Teams[0]; })) Fail("the own team did not arrive");
    // The own cat came before the teams: its look goes again with its team, as
    // a cat that joins a team after coming would send it.
    const Online_Appearance own = Cat::Gather_Appearance(*hub, *w.Game, Online_Scene_Name, mode.Teams[0]);
    w.Client->Call(w.Own->View, std::string(Cat::Appearance_Call), Rpc_Target::All_Buffered, Cat::Encode(own));
    if (w.Own->Team != mode.Teams[0]) Fail("the own cat did not take its team");
  }
  for (int i = 0; i < 2; ++i)
    if (const Room_Player* seen = w.Client->Find_Player(w.Peer_Actor(i))) w.Peer_Properties[static_cast<std::size_t>(i)] = seen->Properties;
  for (int i = 0; i < 2; ++i) {
    Room_Client& p = *w.Peers[static_cast<std::size_t>(i)];
    const View_Id view = p.Instantiate("Cat/Player_Male_Online", peer_at[i], Quat{});
    if (view == No_View) Fail("a peer's cat was not made");
    if (!w.Pump([&] { return spawner->Copy_Of(view) != nullptr; })) Fail("no copy of a peer's cat");
    Cat* copy = spawner->Copy_Of(view)->Get_Component<Cat>();
    w.Copies[static_cast<std::size_t>(i)] = copy;
    Online_Appearance look;
    look.Name = peer_names[i];
    look.Level = 4 + i;
    look.Dodge_Chance = 0;
    p.Call(view, std::string(Cat::Appearance_Call), Rpc_Target::All_Buffered, Cat::Encode(look));
    p.Call(view, std::string(Cat::Max_Hit_Call), Rpc_Target::All_Buffered, {21});
    if (!w.Pump([&] { return copy->Appearance_Received && copy->Max_Hit >= 0; })) Fail("a peer's look did not arrive");
  }

  if (mode.Teams[0] >= 0) {
    if (!w.Pump([&] { return Online_Battleground_Server::Current(*w.Game) != nullptr; })) Fail("no score handler");
    // A walk into the other team's base would send the game home, out of
    // the room the inputs play in; the guards have tests of their own.
    if (auto* teams = w.Game->Find_Component<Online_Battleground_Spawner>())
      for (Object_Ref& guard : teams->Team_Base_Colliders)
        if (Scene_Object* g = guard.Get()) g->Set_Active(false);
    w.Scores = Online_Battleground_Server::Current(*w.Game);
    // No input reaches the target; a match won would end the room. Scores
    // stop at Max_Score, and a target of Max_Score itself was reached by the
    // game's own score call (which only the game sends) carrying the top
    // score, then one knock-out point.
    w.Scores->Target_Score = Online_Battleground_Server::Max_Score + 1;
  }

  // The boss, this game's networked object, beside the own cat.
  // Farther than the peer beside the cat, so that the cat's nearest target is
  // that peer's cat, but within the search radius.
  const Vec3 boss_at = at + Vec3(0, 0, 1.3f);
  w.Boss_View = w.Client->Instantiate("Boss", boss_at, Quat{});
  Scene_Object& boss = w.Game->Create_Object("Boss");
  boss.Set_Tag(std::string(Online_Battle_Server_Boss::Boss_Tag));
  boss.Set_Layer(Player_Controller_MP::Players_Layer);
  boss.Set_Position(boss_at);
  boss.Add_Component<Sphere_Collider>(0.3f).Set_Is_Kinematic(true);
  w.Boss = &boss.Add_Component<Online_Battle_Server_Boss>();
  w.Boss->View = w.Boss_View;
  w.Pump([] { return false; }, 0.3);

  if (Bosses(w) != w.Game->Find_Components<Online_Battle_Server_Boss>()) Fail("a boss in the scene without its tag");
  for (auto* spawner : w.Game->Find_Components<Online_Battle_Server_Boss_Spawner>()) w.Boss_Spawners.emplace_back(spawner);

  for (Cat* c : w.Cats()) {
    if (!c) Fail("a cat went while the game came up");
    w.Baseline[c] = State_Of(*c);
    w.Baseline_At[c] = c->Object().Position();
  }
  if (w.Own->HP_Cap <= 0) Fail("the own cat came with no health");
  w.Friend_Ids = hub->Manager_Friends->Friend_Ids;
  w.Friend_Names = hub->Manager_Friends->Friend_Names;
  w.Currencies = hub->Manager_Inventory->Currencies;
}

Game_World& World(std::size_t mode) {
  static std::array<Game_World*, Modes.size()> worlds = [] {
    std::array<Game_World*, Modes.size()> w{};
    for (std::size_t i = 0; i < Modes.size(); ++i) {
      w[i] = new Game_World;
      Start_Game(*w[i], Modes[i]);
    }
    return w;
  }();
  return *worlds[mode];
}

// What the harness knows of the input so far, to tell which rewards may come.
struct Input_Facts {
  std::map<Actor_Id, double> Own_Hits_At;  // our last real hit on each player's cat
  std::set<Actor_Id> Asked;                // players we asked for friendship
  std::set<Actor_Id> Reported_By;          // players whose complaint counted
};

void Reset(Game_World& w) {
  w.Step_Network();
  if (w.Properties_Changed) {
    for (int i = 0; i < 2; ++i) {
      // Back to the first properties: each changed one set again, each new one removed.
      Room_Properties back = w.Peer_Properties[static_cast<std::size_t>(i)];
      if (const Room_Player* seen = w.Client->Find_Player(w.Peer_Actor(i)))
        for (const auto& [name, value] : seen->Properties)
          if (!back.count(name)) back[name] = Room_Value();
      Set_Peer_Properties(w, i, back);
    }
    w.Properties_Changed = false;
  }
  if (!w.Client->In_Room())
    Fail("the game is no longer in its room (the network last stepped " + std::to_string(w.Seconds_Since_Network()) +
         " s ago)");
  for (auto& p : w.Peers)
    if (!p->In_Room()) Fail("a peer is no longer in the room");
  w.Game->Mutable_Time().Time += Input_Gap_S;
  for (Cat* c : w.Cats()) {
    if (!c) Fail("a cat is gone");
    Restore(*c, w.Baseline[c]);
    c->Object().Set_Position(w.Baseline_At[c]);
  }
  if (auto* controller = w.Own->Get_Component<Player_Controller_MP>()) {
    controller->Target.Reset();
    controller->Attack_Cooldown = 0;
    controller->Move_Velocity = {};
  }
  w.Game->Get_Input().Set_Left_Stick({0, 0});
  // The same rolls (dodges, criticals, frag meat) for the same input.
  w.Game->Rng().Seed(1);
  if (Scene_Object* gui = w.Hub->Scene_GUI.Get())
    if (auto* panels = gui->Get_Component<Online_Interface>(); panels && panels->Is_Friend_Request_Shown())
      panels->Hide_Friend_Request();
  for (auto* boss : Bosses(w)) {
    boss->Show();
    boss->Boss_HP = boss->Boss_Max_HP = Online_Battle_Server_Boss::Start_HP;
  }
  if (Online_Battleground_Server* scores = w.Scores.Get()) {
    scores->Red_Team_Score = scores->Blue_Team_Score = 0;
    scores->Winner = -1;
  }
  w.Boss->Calls = {};
  Manager_DB& hub = *w.Hub.Get();
  hub.Manager_Friends->Friend_Ids = w.Friend_Ids;
  hub.Manager_Friends->Friend_Names = w.Friend_Names;
  hub.Manager_Friends->Update_Friend_List();
  hub.Manager_Inventory->Currencies = w.Currencies;
  Manager_Account_Status& status = *hub.Manager_Account_Status.Get();
  status.Reporter_Ids.clear();
  status.Reported_Ids.clear();
  status.Muted_Players.clear();
  status.Report_Points = 0;
  status.Day_When_Reported = 0;
  status.Restriction_Days_Left = 0;
  // Calls left waiting by the last input reach their objects now and go.
  if (w.Calls_Waiting)
    for (View_Id v : Unknown_Views) {
      w.Online->Register_View(v, [](const Remote_Call&) {});
      w.Online->Unregister_View(v);
    }
  w.Calls_Waiting = false;
}

View_Id View_For(const Game_World& w, View_Choice v) {
  switch (v) {
    case View_Choice::Own: return w.Own->View;
    case View_Choice::Peer_1: return w.Copies[0]->View;
    case View_Choice::Peer_2: return w.Copies[1]->View;
    case View_Choice::Boss: return w.Boss_View;
    case View_Choice::Room: return No_View;
    case View_Choice::Unknown_1: return Unknown_Views[0];
    case View_Choice::Unknown_2: return Unknown_Views[1];
    case View_Choice::Unknown_3: return Unknown_Views[2];
    case View_Choice::Score_Handler: return w.Scores ? w.Scores->View : Unknown_Views[0];
    case View_Choice::Boss_Spawner: {
      for (const auto& spawner : w.Boss_Spawners)
        if (spawner && spawner->Object().Active_In_Hierarchy() && spawner->Is_Masters()) return spawner->View;
      return Unknown_Views[1];
    }
    case View_Choice::Count: break;
  }
  return No_View;
}

Actor_Id Sender_For(const Game_World& w, Sender_Choice s, Reader& in) {
  switch (s) {
    case Sender_Choice::Local: return w.Local();
    case Sender_Choice::Peer_1: return w.Peer_Actor(0);
    case Sender_Choice::Peer_2: return w.Peer_Actor(1);
    case Sender_Choice::None: return No_Actor;
    case Sender_Choice::Unknown: return Unknown_Actor;
    case Sender_Choice::Any: return in.Raw<std::int32_t>();
    case Sender_Choice::Count: break;
  }
  return No_Actor;
}

Remote_Call Read_Call(const Game_World& w, Reader& in) {
  Remote_Call call;
  call.View = View_For(w, static_cast<View_Choice>(in.Pick(static_cast<int>(View_Choice::Count))));
  call.Sender = Sender_For(w, static_cast<Sender_Choice>(in.Pick(static_cast<int>(Sender_Choice::Count))), in);
  const int m = in.Byte();
  if (m < static_cast<int>(Known_Methods.size())) {
    call.Method = std::string(Known_Methods[static_cast<std::size_t>(m)]);
  } else {
    const int length = in.Pick(65);
    for (int i = 0; i < length && !in.At_End(); ++i) call.Method += static_cast<char>(in.Byte());
  }
  if ((in.Byte() & 1) == 0) {
    call.Args = Shaped_Args(in, call.Method);
  } else {
    const int count = in.Pick(Max_Raw_Args + 1);
    for (int i = 0; i < count; ++i) call.Args.push_back(in.Value(0));
  }
  return call;
}

float Distance(const Cat& a, const Cat& b) {
  const Vec3 d = a.Object().Position() - b.Object().Position();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Warnings and errors the game has logged, counted by the log's sink as they
// come, so that a check costs no copy of the log.
std::atomic<std::size_t> Warnings_Logged{0};
std::size_t Warnings_Since(std::size_t before) { return Warnings_Logged.load() - before; }

// Hands one call to the game as its room client would, and holds the game to
// its rules for it.
void Deliver(Game_World& w, const Remote_Call& call, Input_Facts& facts) {
  Manager_DB& hub = *w.Hub.Get();
  struct Before {
    Cat* C;
    Cat_State State;
    int Refused;
  };
  const std::vector<Cat*> cats = w.Cats();
  std::array<Before, 3> before;
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = {cats[i], State_Of(*cats[i]), cats[i]->Refused_Calls};
  const int meat = hub.Manager_Inventory->Currencies[Manager_Inventory::Meat];
  const std::vector<std::string> friends = hub.Manager_Friends->Friend_Ids;
  const int points = hub.Manager_Account_Status->Report_Points;
  const Cat* attacker = w.Cat_Of(call.Sender);
  const float reach = std::sqrt(Cat::Hit_Distance_Squared) + Cat::Hit_Reach_Slack;
  std::array<float, 3> attacker_distance;
  for (std::size_t i = 0; i < cats.size(); ++i) attacker_distance[i] = attacker ? Distance(*attacker, *cats[i]) : 1e9f;
  const int attacker_cap = attacker && attacker->Max_Hit >= 0 ? attacker->Max_Hit : Cat::Default_Max_Hit;
  const std::size_t sequence = Warnings_Logged.load();
  Online_Battleground_Server* scores = w.Scores.Get();
  const int red = scores ? scores->Red_Team_Score : 0, blue = scores ? scores->Blue_Team_Score : 0;
  // The game's own winner would end its room; only its own service could say it.
  if (scores && call.View == scores->View && call.Sender == w.Local() &&
      call.Method == Online_Battleground_Server::Winner_Call)
    return;
  // Only the game itself sends its own cat's look, with the team the room
  // gave it. A look of the other team would send the cat, at its next fall,
  // to the other team's base, whose guards send it home and end the room.
  if (scores && call.View == w.Own->View && call.Sender == w.Local() && call.Method == Cat::Appearance_Call) return;

  if (std::find(Unknown_Views.begin(), Unknown_Views.end(), call.View) != Unknown_Views.end()) w.Calls_Waiting = true;
  Online_Battle_Server_Boss* scene_boss = nullptr;
  for (auto* b : Bosses(w))
    if (b != w.Boss.Get()) scene_boss = b;
  const bool boss_alive = scene_boss && scene_boss->Is_Alive();
  const int boss_health = scene_boss ? scene_boss->Boss_HP : 0;

  w.Online->On_Remote_Call(call);

  // Only the master (this game) brings the scene's boss back or tells how it
  // stands; a peer's hit may only lower its health.
  if (scene_boss && call.Sender != w.Local()) {
    const auto on = [&] { return "\"" + call.Method + "\" from " + std::to_string(call.Sender); };
    Check(scene_boss->Is_Alive() == boss_alive || (boss_alive && call.Method == Online_Battle_Server_Boss::Damage_Call),
          [&] { return on() + ": a peer changed whether the boss stands"; });
    Check(scene_boss->Boss_HP <= boss_health || !boss_alive || !scene_boss->Is_Alive(),
          [&] { return on() + ": a peer healed the boss"; });
  }

  // Scores and the winner come only from the master (this game), never fall,
  // and a winner has reached the target.
  if (scores) {
    const auto on = [&] { return "\"" + call.Method + "\" on the score handler from " + std::to_string(call.Sender); };
    Check(scores->Red_Team_Score >= red && scores->Blue_Team_Score >= blue, [&] { return on() + ": a score fell"; });
    Check(scores->Red_Team_Score <= Online_Battleground_Server::Max_Score &&
              scores->Blue_Team_Score <= Online_Battleground_Server::Max_Score,
          [&] { return on() + ": a score above a byte"; });
    // A peer of a team may ask one point for the other team when its cat fell.
    const int asked = call.Method == Online_Battleground_Server::Point_Call && call.View == scores->View
                          ? Team_Code_Of(w.Client->Find_Player(call.Sender))
                          : 2;
    const int gained_red = scores->Red_Team_Score - red, gained_blue = scores->Blue_Team_Score - blue;
    const bool one_point = asked != 2 && gained_red + gained_blue == 1 && (asked == 0 ? gained_blue : gained_red) == 1;
    if (call.Sender != w.Local())
      Check((gained_red == 0 && gained_blue == 0) || one_point, [&] { return on() + ": a peer changed the score"; });
    Check(scores->Winner < 0, [&] { return on() + ": a winner below the target"; });
  }

  const auto what = [&] {
    return "\"" + call.Method + "\" from " + std::to_string(call.Sender) + " on " + std::to_string(call.View);
  };
  for (const Before& b : before) {
    Cat& c = *b.C;
    const bool own = &c == w.Own.Get();
    const auto who = [&] { return (own ? "own cat" : "copy of " + std::to_string(c.Owner)) + " after " + what(); };
    Check_Ranges(c, own, who);
    const Cat_State after = State_Of(c);
    if (c.View != call.View) {
      Check(after == b.State && c.Refused_Calls == b.Refused, [&] { return who() + ": a call on another object changed this cat"; });
      continue;
    }
    const bool refused = c.Refused_Calls != b.Refused;
    if (refused) {
      Check(after == b.State, [&] { return who() + ": a refused call changed the cat"; });
      Check(Warnings_Since(sequence) == 1, [&] { return who() + ": a refused call did not leave exactly one log line"; });
    }
    if (!Well_Shaped(call.Method, call.Args)) Check(refused, [&] { return who() + ": a call the cat cannot read was not refused"; });
    if (call.Sender == c.Owner && c.Owner != No_Actor) continue;  // the owner speaks for its cat
    Check(after.Same_But_Health(b.State), [&] { return who() + ": a player changed another player's cat"; });
    if (after.HP == b.State.HP) continue;
    Check(call.Method == Cat::Damage_Call, [&] { return who() + ": health changed by another call than a hit"; });
    Check(!b.State.Invulnerable, [&] { return who() + ": an invulnerable cat lost health"; });
    Check(attacker && attacker_distance[static_cast<std::size_t>(&b - before.data())] <= reach, [&] { return who() + ": a hit from no cat within reach landed"; });
    const int lost = b.State.HP - after.HP;
    if (own && lost < 0) {
      // A knock-out: the cat came back with full health.
      Check(b.State.HP <= attacker_cap, [&] { return who() + ": a knock-out from a hit that could not knock out"; });
    } else {
      Check(lost >= 1 && lost <= attacker_cap, [&] { return who() + ": lost " + std::to_string(lost) + " from an attacker whose highest hit is " + std::to_string(attacker_cap); });
    }
    if (!own && call.Sender == w.Local()) facts.Own_Hits_At[c.Owner] = w.Game->Time().Time;
  }

  const int new_meat = hub.Manager_Inventory->Currencies[Manager_Inventory::Meat];
  if (new_meat != meat) {
    Check(call.Method == Cat::Frag_Call && call.View == w.Own->View, [&] { return what() + ": meat from another call"; });
    Check(new_meat > meat && new_meat - meat <= Cat::Max_Frag_Meat, [&] { return what() + ": a frag gave " + std::to_string(new_meat - meat); });
    auto hit = facts.Own_Hits_At.find(call.Sender);
    Check(hit != facts.Own_Hits_At.end() && w.Game->Time().Time - hit->second <= Cat::Frag_Window_S, [&] { return what() + ": a frag reward from a player whose cat we did not hit just now"; });
    facts.Own_Hits_At.erase(hit);
  }
  const std::vector<std::string>& now_friends = hub.Manager_Friends->Friend_Ids;
  if (now_friends.size() > friends.size()) {
    Check(call.Method == Cat::Friend_Response_Call && facts.Asked.count(call.Sender) == 1, [&] { return what() + ": a friend added without our open request"; });
    facts.Asked.erase(call.Sender);
  } else if (now_friends.size() < friends.size()) {
    // A complaint takes the complaining player out of the friends, and no one else.
    const Room_Player* reporter = w.Client->Find_Player(call.Sender);
    Check(call.Method == Cat::Report_Call && call.View == w.Own->View && reporter, [&] { return what() + ": a friend went"; });
    std::vector<std::string> kept;
    for (const std::string& id : friends)
      if (id != reporter->User_Id) kept.push_back(id);
    Check(kept == now_friends, [&] { return what() + ": a complaint took out another friend than the complaining player"; });
  }
  const int new_points = hub.Manager_Account_Status->Report_Points;
  if (new_points != points) {
    Check(call.Method == Cat::Report_Call && new_points == points + 1 && facts.Reported_By.insert(call.Sender).second, [&] { return what() + ": complaint points went from " + std::to_string(points) + " to " + std::to_string(new_points); });
  }
  // Calls on no cat: one line for each one dropped, none for one kept.
  const std::size_t lines = Warnings_Since(sequence);
  const bool on_cat = w.Cat_With_View(call.View) != nullptr;
  if (on_cat) Check(lines <= 3, [&] { return what() + ": " + std::to_string(lines) + " log lines for one call"; });
  if (call.View == No_View) Check(lines == 1, [&] { return what() + ": a call on the room left " + std::to_string(lines) + " log lines"; });
  if (call.View == w.Boss_View && !on_cat) {
    // A hit or a prize may be taken without a word; anything else leaves one.
    const auto ints = [&](std::size_t n) {
      if (call.Args.size() != n) return false;
      for (const Room_Value& v : call.Args)
        if (v.Get_Type() != Room_Value::Type::Int) return false;
      return true;
    };
    const bool hit = (call.Method == Online_Battle_Server_Boss::Damage_Call && ints(2)) ||
                     (call.Method == Online_Battle_Server_Boss::Prize_Call && ints(1));
    Check(lines <= 1 && (hit || lines == 1), [&] { return what() + ": the boss left " + std::to_string(lines) + " log lines"; });
  }
  if (!on_cat && call.View != No_View && call.View != w.Boss_View && (!scores || call.View != scores->View))
    Check(lines <= 1, [&] { return what() + ": a call waiting for its object left " + std::to_string(lines) + " log lines"; });
  const int boss_hp = w.Boss->Boss_HP;
  Check(boss_hp >= 0 && boss_hp <= Online_Battle_Server_Boss::Start_HP, [&] { return what() + ": the boss's health out of range"; });
}

// `frames` frames' worth of game time: in frames of up to Coarse_Frame_S
// while the input has frames left, the rest at once.
void Step_Frames(Game_World& w, int frames) {
  float seconds = static_cast<float>(frames) * Frame_S;
  while (seconds > 1e-6f && w.Frames_Left > 0) {
    const float dt = std::min(seconds, Coarse_Frame_S);
    w.Game->Step_Frame(dt);
    seconds -= dt;
    --w.Frames_Left;
  }
  if (seconds > 1e-6f) w.Game->Mutable_Time().Time += seconds;
  for (Cat* c : w.Cats()) {
    if (!c) Fail("a cat went while time passed");
    Check_Ranges(*c, c == w.Own.Get(), "a cat after frames");
  }
}

Cat* Copy_Pick(Game_World& w, Reader& in) { return w.Copies[static_cast<std::size_t>(in.Pick(2))].Get(); }

// Calls for an object not made here: they wait, at most the queue's bound of
// them, and the newest reach the object when it registers.
void Flood_Queue(Game_World& w, int count) {
  for (int i = 0; i < count; ++i) {
    Remote_Call call;
    call.Sender = w.Peer_Actor(0);
    call.View = Flood_View;
    call.Method = std::string(Cat::Damage_Call);
    call.Args = {i, 0};
    w.Online->On_Remote_Call(call);
  }
  std::vector<std::int64_t> delivered;
  w.Online->Register_View(Flood_View, [&](const Remote_Call& call) { delivered.push_back(call.Args[0].As_Int()); });
  w.Online->Unregister_View(Flood_View);
  const std::size_t expected = std::min<std::size_t>(static_cast<std::size_t>(count), Manager_Multiplayer::Max_Waiting_Calls);
  Check(delivered.size() == expected, [&] { return "of " + std::to_string(count) + " waiting calls " +
                                          std::to_string(delivered.size()) + " were delivered"; });
  for (std::size_t i = 0; i < delivered.size(); ++i)
    Check(delivered[i] == static_cast<std::int64_t>(count - expected + i), "waiting calls delivered out of order");
}

void Run_Step(Game_World& w, Reader& in, Input_Facts& facts) {
  const auto step = static_cast<Step>(in.Pick(static_cast<int>(Step::Count)));
  switch (step) {
    case Step::Call: Deliver(w, Read_Call(w, in), facts); break;
    case Step::Wait:
      w.Game->Mutable_Time().Time += 0.05 * in.Byte();
      Step_Frames(w, 1);
      break;
    case Step::Frames: Step_Frames(w, 1 + in.Pick(30)); break;
    case Step::Walk: {
      const float forward = (in.Byte() - 128) / 128.0f, turn = (in.Byte() - 128) / 128.0f;
      w.Game->Get_Input().Set_Left_Stick({turn, forward});
      Step_Frames(w, 1 + in.Pick(30));
      w.Game->Get_Input().Set_Left_Stick({0, 0});
      break;
    }
    case Step::Attack: {
      auto* controller = w.Own->Get_Component<Player_Controller_MP>();
      if (!controller) Fail("the own cat has no controller");
      const int before = controller->Hits_Sent;
      std::vector<std::pair<Cat*, int>> health;
      for (Cat* c : {w.Copies[0].Get(), w.Copies[1].Get()}) health.push_back({c, c->Current_HP});
      controller->Find_Attack_Target();
      controller->Animation_Event_Attack();
      Check(controller->Hits_Sent <= before + 1, "one attack sent more than one hit");
      for (auto [c, hp] : health)
        if (c->Current_HP < hp) facts.Own_Hits_At[c->Owner] = w.Game->Time().Time;
      break;
    }
    case Step::Friend_Request: {
      Cat* c = Copy_Pick(w, in);
      if (c->Send_Friend_Request() == Cat::Friend_Request_Result::Sent) facts.Asked.insert(c->Owner);
      break;
    }
    case Step::Friend_Answer: w.Own->Answer_Friend_Request((in.Byte() & 1) != 0); break;
    case Step::Report: Copy_Pick(w, in)->Send_Report(); break;
    case Step::Emote: w.Own->Send_Emote(static_cast<int>(in.Int())); break;
    case Step::Balloon: w.Own->Chat_Speech_Balloon(in.Text()); break;
    case Step::Boss_Hit: {
      const int before = w.Own->Current_HP;
      w.Own->Damage_From_Boss(static_cast<int>(std::clamp<std::int64_t>(in.Int(), INT32_MIN, INT32_MAX)));
      Check_Ranges(*w.Own.Get(), true, "own cat after the boss's bite");
      Check(w.Own->Current_HP <= before || before <= Max_Hit_Of_Any, "the boss's bite healed the cat");
      break;
    }
    case Step::Queue_Flood: Flood_Queue(w, in.Byte() * 4); break;
    case Step::Peer_Property: {
      const int peer = in.Pick(2);
      static const std::array<const char*, 3> names{Team_Property, Score_Property, "colour"};
      const Room_Properties change{{names[static_cast<std::size_t>(in.Pick(3))], in.Value(0)}};
      w.Properties_Changed = true;
      Set_Peer_Properties(w, peer, change);
      for (Cat* c : w.Cats()) Check_Ranges(*c, c == w.Own.Get(), "a cat after a peer's property changed");
      break;
    }
    case Step::Count: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Without its data the game runs on with stand-ins (no textures, no word
  // lists) and logs about each: every check on log lines would fail.
  if (Find_Assets_Folder().empty()) Fail("the game's data folder is not found: run the target from its build folder or set WH_ASSETS_DIR");
  // WH_FUZZ_LOG=1 prints the game's log, to follow a finding.
  const bool print = std::getenv("WH_FUZZ_LOG") != nullptr;
  Log::Set_Sink([print](const Log_Line& line) {
    if (line.Level >= Log_Level::Warning) ++Warnings_Logged;
    if (print) Log::Print_To_Stderr(line);
  });
  for (std::size_t i = 0; i < Modes.size(); ++i) World(i);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  Game_World& w = World(static_cast<std::size_t>(in.Pick(static_cast<int>(Modes.size()))));
  Reset(w);
  w.Frames_Left = Max_Frames_Per_Input;
  Input_Facts facts;
  for (int i = 0; i < Max_Steps && !in.At_End(); ++i) Run_Step(w, in, facts);
  w.Step_Network();
  // Checked here as well as when the next input starts, so that the input
  // that sent the game out of its room is the one kept.
  if (!w.Client->In_Room()) Fail("the game left its room during this input");
  static int inputs = 0;
  if (std::getenv("WH_FUZZ_STATS") && ++inputs % 200 == 0) {
    std::map<std::string, int> names;
    for (Scene_Object* o : w.Game->Live_Objects()) ++names[o->Name()];
    std::string top;
    for (auto& [n, k] : names)
      if (k > 20) top += n + "=" + std::to_string(k) + " ";
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(statm);
    }
    std::fprintf(stderr, "after %d inputs: %zu objects, %zu routines, %ld MB resident; %s\n", inputs,
                 w.Game->Object_Count(), w.Game->Running_Routines(), resident * 4096 / (1024 * 1024), top.c_str());
  }
  if (std::getenv("WH_FUZZ_LOG")) {
    Manager_DB& hub = *w.Hub.Get();
    for (Cat* c : w.Cats())
      std::fprintf(stderr, "cat %d of %d: health %d/%d, %d calls refused\n", c->View, c->Owner, c->Current_HP, c->HP_Cap,
                   c->Refused_Calls);
    std::fprintf(stderr, "boss %d, meat %d, friends %zu, complaint points %d\n", w.Boss->Boss_HP,
                 hub.Manager_Inventory->Currencies[Manager_Inventory::Meat], hub.Manager_Friends->Friend_Ids.size(),
                 hub.Manager_Account_Status->Report_Points);
  }
  return 0;
}
