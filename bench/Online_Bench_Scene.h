// The battle room the online benchmarks play in: the game with its own cat
// on the beach battle map and a number of other players, each a bare room
// client whose cat (built by the game as a copy) walks a circle round the
// game's cat, streaming its pose at the room's send rate and now and then
// hitting, speaking in a balloon or chatting; and, for a baseline, a bare
// room client in a second room of the same shape with the same others doing
// the same to it. The server runs on its own thread; frames are paced at 30
// a second of wall time, so that the traffic per frame is what a player sees.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/Counting_Allocator.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Version.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Online_Chat.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"
#include "server/rooms/Room_Server_Pool.h"
#include "tests/core/Game_Fixture.h"

namespace wh::online_bench {

using Clock = std::chrono::steady_clock;

inline constexpr float Frame = 1.0f / 30;
inline constexpr auto Frame_Wall = std::chrono::microseconds(33333);
inline constexpr const char* Battle_Scene = "05_Beach_Online_Battle";
inline constexpr int App_Version = 142;
inline constexpr int Room_Size = 16;
// Frames before measuring (copies made, looks dressed, buffers grown), and
// frames in one measured round (five seconds of play).
inline constexpr int Warm_Up_Frames = 90;
inline constexpr int Measured_Frames = 150;
// A light hit, so the game's cat lasts the whole run. [Units: health points]
inline constexpr int Hit_Damage = 1;
// The others walk this far from the game's cat, close enough to hit it. [Units: m]
inline constexpr float Walk_Radius = 1.1f;

inline double Seconds_Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// What each other player sends besides its cat's pose, each at its own
// moment: a hit once in Hit_Every_S, a balloon once in Balloon_Every_S and a
// chat line once in Chat_Every_S (0: never). [Units: s]
struct Traffic {
  double Hit_Every_S = 5, Balloon_Every_S = 7, Chat_Every_S = 0;
};

// Another player: a bare client with a cat in one room, walking round a
// point, hitting a target cat and speaking now and then.
struct Other_Player {
  Room_Client Client;
  Memory_Room_Token_Store Tokens;
  Traffic Mix;
  View_Id View = No_View;
  View_Id Target = No_View;
  Vec3 Centre;
  float Angle = 0;
  double Next_Hit = 0, Next_Balloon = 0, Next_Chat = 0;

  void Step(double now) {
    if (View != No_View) {
      Angle += 0.8f * Frame;
      const Vec3 at{Centre.x + Walk_Radius * std::cos(Angle), Centre.y, Centre.z + Walk_Radius * std::sin(Angle)};
      Client.Set_State(View, Online_Cat_Spawner::Encode_Pose(at, Quat::Euler(0, Angle * 57.2958f, 0)));
      if (now >= Next_Hit && Target != No_View) {
        Next_Hit += Mix.Hit_Every_S;
        Client.Call(Target, std::string(Player_Initialization_MP::Damage_Call), Rpc_Target::All,
                    {Hit_Damage, Hit_Normal});
      }
      if (Mix.Balloon_Every_S > 0 && now >= Next_Balloon) {
        Next_Balloon += Mix.Balloon_Every_S;
        Client.Call(View, std::string(Player_Initialization_MP::Balloon_Call), Rpc_Target::All_Via_Server,
                    {std::string("meow")});
      }
      // A chat line as the game sends one: name, text and colour on the own cat.
      if (Mix.Chat_Every_S > 0 && now >= Next_Chat) {
        Next_Chat += Mix.Chat_Every_S;
        Client.Call(View, std::string(Online_Chat::Message_Call), Rpc_Target::All_Via_Server,
                    {std::string("Other"), std::string("who is up for the boss by the old pier?"), 3});
      }
    }
    Client.Step();
  }
};

// The look an other player's cat is dressed in.
inline Room_Args Look_Of(int index) {
  Online_Appearance a;
  a.Name = "Other " + std::to_string(index);
  a.Level = 1 + index % 5;
  a.Name_Color = index % 4;
  return Player_Initialization_MP::Encode(a);
}

struct Online_Room_Scene {
  // What the others send, and whether the bare baseline room is set up too.
  Traffic Mix;
  bool With_Bare = true;
  // The game's cat's level, and what runs once the game is in the room and
  // before the others come (placing its cat, say); the others hit
  // Others_Target, or the game's cat when it is No_View.
  int Cat_Level = 10;
  std::function<bool(Online_Room_Scene&)> Before_Others;
  View_Id Others_Target = No_View;
  Room_Server_Pool Server;
  testing_support::Game_Fixture Game;
  std::shared_ptr<Room_Client> Game_Client = std::make_shared<Room_Client>();
  // The baseline: a bare client with its own cat, in a room of its own.
  Room_Client Bare;
  Memory_Room_Token_Store Bare_Tokens;
  View_Id Bare_View = No_View;
  float Bare_Angle = 0;
  Vec3 Bare_At{0, 0, 0};
  std::vector<std::unique_ptr<Other_Player>> Game_Others, Bare_Others;
  Clock::time_point Started = Clock::now();
  Clock::time_point Next_Frame = Clock::now();
  std::string Error;

  double Now() const { return Seconds_Since(Started); }
  Online_Cat_Spawner* Spawner() const { return Game.engine->Find_Component<Online_Cat_Spawner>(); }
  Scene_Object* Own_Cat() const {
    Online_Cat_Spawner* spawner = Spawner();
    return spawner ? spawner->Local_Player.Get() : nullptr;
  }

  void Step_Game() {
    Game_Client->Step();
    Game.engine->Step_Frame(Frame);
  }
  void Step_Bare() {
    Bare_Angle += 0.5f * Frame;
    if (Bare_View != No_View)
      Bare.Set_State(Bare_View, Online_Cat_Spawner::Encode_Pose({Bare_At.x + std::cos(Bare_Angle), 0, Bare_At.z},
                                                                Quat::Euler(0, Bare_Angle * 57.2958f, 0)));
    Bare.Step();
  }
  void Step_Others() {
    const double now = Now();
    // The game's others follow its cat wherever it goes.
    if (Scene_Object* cat = Own_Cat())
      for (auto& o : Game_Others) o->Centre = cat->Position();
    for (auto& o : Game_Others) o->Step(now);
    for (auto& o : Bare_Others) o->Step(now);
  }
  // Steps everything until `done`, unpaced (setting up).
  template <typename F>
  bool Pump(F&& done, double seconds = 20) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      Step_Game();
      Step_Bare();
      Step_Others();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Waits for the next frame's moment of wall time, the others still stepped.
  void Wait_For_Next_Frame() {
    Next_Frame += Frame_Wall;
    const auto now = Clock::now();
    if (Next_Frame < now) Next_Frame = now;  // late: no catching up in a burst
    Step_Others();
    std::this_thread::sleep_until(Next_Frame);
  }

  Room_Client_Config Config_For(const std::string& user, Memory_Room_Token_Store& tokens, double send_rate) const {
    Room_Client_Config c;
    c.Port = Server.Port(0);
    c.User_Id = user;
    c.Nickname = user;
    c.Game_Version = std::string(Manager_Multiplayer::Version_Prefix) + std::to_string(App_Version);
    c.Tokens = &tokens;
    c.Send_Rate_Hz = send_rate;
    return c;
  }

  // Connects `count` other players, takes them into `room`, makes their cats
  // near `centre` aimed at `target` and dresses them.
  bool Add_Others(std::vector<std::unique_ptr<Other_Player>>& into, const std::string& prefix, int count,
                  const std::string& room, Vec3 centre, View_Id target, double send_rate) {
    for (int i = 0; i < count; ++i) {
      auto o = std::make_unique<Other_Player>();
      if (!o->Client.Connect(Config_For(prefix + std::to_string(i), o->Tokens, send_rate))) return false;
      o->Mix = Mix;
      o->Centre = centre;
      o->Target = target;
      o->Angle = 6.2832f * static_cast<float>(i) / static_cast<float>(std::max(1, count));
      const double share = (i + 0.5) / std::max(1, count);
      o->Next_Hit = Now() + Mix.Hit_Every_S * share;
      o->Next_Balloon = Now() + Mix.Balloon_Every_S * share;
      o->Next_Chat = Now() + Mix.Chat_Every_S * share;
      into.push_back(std::move(o));
    }
    if (!Pump([&] {
          for (auto& o : into)
            if (!o->Client.Is_Connected()) return false;
          return true;
        }))
      return (Error = "the other players did not connect"), false;
    for (auto& o : into)
      if (!o->Client.Join_Room(room)) return (Error = "a join could not be sent"), false;
    if (!Pump([&] {
          for (auto& o : into)
            if (!o->Client.In_Room()) return false;
          return true;
        }))
      return (Error = "the other players did not join " + room), false;
    int index = 0;
    for (auto& o : into) {
      o->View = o->Client.Instantiate("Cat/Player_Male_Online", centre, Quat{});
      if (o->View == No_View) return (Error = "an other player's cat was refused"), false;
      o->Client.Call(o->View, std::string(Player_Initialization_MP::Appearance_Call), Rpc_Target::All_Buffered,
                     Look_Of(index++));
      o->Client.Call(o->View, std::string(Player_Initialization_MP::Max_Hit_Call), Rpc_Target::All_Buffered,
                     {Player_Initialization_MP::Default_Max_Hit});
    }
    return true;
  }

  bool Set_Up(int others) {
    // WH_BENCH_LOG=1 shows the game's warnings (refused calls, say).
    Log::Set_Min_Level(std::getenv("WH_BENCH_LOG") ? Log_Level::Warning : Log_Level::Error);
    Room_Server_Config config;
    config.Address = "127.0.0.1";
    config.Port = 0;
    if (!Server.Start(config, 1)) return (Error = "the room server did not start"), false;
    Server.Run_Threads();

    Game.Make();
    Game_Client->Set_Default_Server("127.0.0.1", Server.Port(0));
    Game_Client->Set_Default_Token_Store(std::make_shared<Memory_Room_Token_Store>());
    Game.engine->Provide<Room_Client>(Game_Client);
    Game.Start_At_Main_Menu();
    Manager_DB* hub = Game.Hub();
    if (!hub) return (Error = "the game did not start"), false;
    hub->Account_Id_Old = "bench-game";
    hub->Manager_Character->Character_Name = "Tom";
    // A grown cat with its health, not a fresh save's empty one (which is
    // knocked out as it comes in).
    Manager_Character& character = *hub->Manager_Character.Get();
    character.Gender = 0;
    character.Level = Cat_Level;
    character.Calculate_Character_HP_Cap();
    character.Calculate_Character_Damage();
    character.HP = character.HP_Cap;
    hub->Manager_Version->App_Version = App_Version;
    if (!Game.Load(std::string(Scene_Camp))) return (Error = "the camp did not load"), false;
    Game.Scenes()->Load_Level_Online(Battle_Scene, Room_Size);
    if (!Pump([&] {
          return Game.engine->Active_Scene() == Battle_Scene && !Game.engine->Is_Loading() && Game_Client->In_Room() &&
                 Spawner() && Spawner()->Local_Player;
        }))
      return (Error = "the game did not come into the battle room"), false;
    const double send_rate = Game.Scenes()->Send_Rate > 0 ? Game.Scenes()->Send_Rate : 10;
    if (Before_Others && !Before_Others(*this)) return false;
    const Vec3 cat_at = Spawner()->Local_Player->Position();
    const View_Id target = Others_Target != No_View ? Others_Target : Spawner()->Local_View();
    if (!Add_Others(Game_Others, "bench-other-", others, Game_Client->Room_Name(), cat_at, target, send_rate))
      return false;

    if (With_Bare) {
      if (!Bare.Connect(Config_For("bench-bare", Bare_Tokens, send_rate))) return (Error = "no bare connect"), false;
      if (!Pump([&] { return Bare.Is_Connected(); })) return (Error = "the bare client did not connect"), false;
      Room_Options options;
      options.Max_Players = Room_Size;
      if (!Bare.Create_Room("bench-bare-room", options)) return (Error = "no bare room"), false;
      if (!Pump([&] { return Bare.In_Room(); })) return (Error = "the bare room was not made"), false;
      Bare_At = cat_at;
      Bare_View = Bare.Instantiate("Cat/Player_Male_Online", Bare_At, Quat{});
      if (!Add_Others(Bare_Others, "bench-bare-other-", others, "bench-bare-room", Bare_At, Bare_View, send_rate))
        return false;
    }
    if (!Pump([&] { return Spawner()->Copy_Count() == static_cast<std::size_t>(others); }))
      return (Error = "the game did not make a copy of every other cat"), false;
    Next_Frame = Clock::now();
    for (int i = 0; i < Warm_Up_Frames; ++i) {
      Step_Game();
      Step_Bare();
      Wait_For_Next_Frame();
    }
    return true;
  }

  void Tear_Down() {
    Game_Others.clear();
    Bare_Others.clear();
    Game.engine.reset();
    Game_Client->Disconnect();
    Bare.Disconnect();
    Server.Stop();
  }
};

}  // namespace wh::online_bench
