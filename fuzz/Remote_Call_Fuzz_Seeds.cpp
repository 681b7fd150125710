// Writes the remote-call fuzz target's first inputs into a folder: one
// well-formed call of each kind from the player who may send it, and the
// short stories that reach the deeper rules (a hit and its frag reward, a
// friend request and its answer, a complaint, a knock-out, a full queue).
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "Remote_Call_Input.h"

namespace {

using namespace wh::remote_call_fuzz;

struct Seed {
  std::string Name;
  std::string Bytes;
};

// One argument of a well-formed call: a whole number or a text.
struct Arg {
  Arg(std::int64_t value) : Int(value) {}
  Arg(int value) : Int(value) {}
  Arg(const char* text) : Is_Text(true), Text(text) {}
  bool Is_Text = false;
  std::int64_t Int = 0;
  std::string_view Text;
};

// A call with its arguments in the method's own shape.
struct Well_Formed_Call {
  View_Choice View;
  Sender_Choice Sender;
  std::string_view Method;
  std::vector<Arg> Args;
};

void Add_Calls(Writer& w, std::initializer_list<Well_Formed_Call> calls) {
  for (const Well_Formed_Call& c : calls) {
    w.Call(c.View, c.Sender, c.Method);
    w.Well_Formed();
    for (const Arg& a : c.Args) a.Is_Text ? w.Text(a.Text) : w.Int(a.Int);
  }
}

Writer Calls(std::initializer_list<Well_Formed_Call> calls) {
  Writer w;
  Add_Calls(w, calls);
  return w;
}

std::vector<Seed> Seeds() {
  using enum View_Choice;
  using S = Sender_Choice;
  std::vector<Seed> seeds;
  auto add = [&](std::string name, const Writer& w) { seeds.push_back({std::move(name), w.Bytes}); };

  // Each call once, well formed, from the player who may send it.
  const std::pair<const char*, Well_Formed_Call> single_calls[] = {
      // a peer's look, as its owner sends it
      {"appearance", {Peer_1, S::Peer_1, "Load_Appearance_RPC", {1, 2, 3, 1, 0, 2, 0, 1, 1, 0, 7, "Whiskers", 80, 120, 15, 2}}},
      // a hit from the peer standing beside the own cat
      {"damage", {Own, S::Peer_1, "Damage_RPC", {12, 0}}},
      {"hp_refresh", {Peer_1, S::Peer_1, "HP_Refresh", {50}}},
      {"hp_refresh_safe_zone", {Peer_2, S::Peer_2, "HP_Refresh_Safe_Zone", {100}}},
      {"invulnerable", {Peer_1, S::Peer_1, "Invulnerable_Change", {1}}},
      {"emote", {Peer_1, S::Peer_1, "Emotion_Show", {4}}},
      {"max_hit", {Peer_1, S::Peer_1, "Max_Hit_RPC", {30}}},
      {"balloon", {Peer_2, S::Peer_2, "Show_Speech_Balloon_RPC", {"Hello there, how are you doing today?"}}},
      {"friend_request", {Own, S::Peer_1, "Friend_Add_Request_RPC", {1}}},
      {"report", {Own, S::Peer_2, "Report_Player_RPC", {1}}},
      {"boss_damage", {Boss, S::Peer_1, "Damage_RPC", {200, 3}}},
  };
  for (const auto& [name, call] : single_calls) add(name, Calls({call}));

  // The stories.
  {
    Writer w;  // five critical hits, a cooldown apart: a knock-out
    for (int i = 0; i < 5; ++i) {
      Add_Calls(w, {{Own, S::Peer_1, "Damage_RPC", {21, 3}}});
      w.Step_Of(Step::Wait);
      w.Byte(10);
    }
    add("knock_out", w);
  }
  // the own cat hits a peer, the peer's game knocks it out and pays
  add("frag_reward", Calls({{Peer_1, S::Local, "Damage_RPC", {10, 0}}, {Own, S::Peer_1, "Add_Meat_For_Frag", {2}}}));
  {
    Writer w;  // our attack on the peer beside us, then its reward
    w.Step_Of(Step::Attack);
    Add_Calls(w, {{Own, S::Peer_1, "Add_Meat_For_Frag", {3}}});
    add("attack_frag", w);
  }
  {
    Writer w;  // we ask, the peer says yes
    w.Step_Of(Step::Friend_Request);
    w.Byte(0);
    Add_Calls(w, {{Own, S::Peer_1, "Friend_Add_Request_Response_RPC", {1}}});
    add("friend_response", w);
  }
  {
    Writer w = Calls({{Own, S::Peer_2, "Friend_Add_Request_RPC", {1}}});  // the peer asks, we say yes
    w.Step_Of(Step::Friend_Answer);
    w.Byte(1);
    add("friend_answer", w);
  }
  {
    Writer w;  // we complain about a peer, then it speaks
    w.Step_Of(Step::Report);
    w.Byte(1);
    Add_Calls(w, {{Peer_2, S::Peer_2, "Show_Speech_Balloon_RPC", {"can you hear me"}}});
    add("report_then_balloon", w);
  }
  {
    Writer w;  // a call with the wrong values, and one with no name the game knows
    w.Call(View_Choice::Own, Sender_Choice::Peer_1, "Damage_RPC");
    w.Raw_Args(2);
    w.Byte(static_cast<int>(Value_Kind::Double));
    w.Byte(0);  // NaN
    w.Byte(static_cast<int>(Value_Kind::String));
    w.Byte(7);  // broken UTF-8
    w.Call(View_Choice::Peer_2, Sender_Choice::Unknown, "Jump_RPC");
    w.Raw_Args(0);
    add("malformed", w);
  }
  {
    Writer w;
    w.Step_Of(Step::Walk);
    w.Byte(255);
    w.Byte(160);
    w.Byte(20);
    w.Step_Of(Step::Emote);
    w.Int(3);
    w.Step_Of(Step::Balloon);
    w.Text("meow");
    w.Step_Of(Step::Boss_Hit);
    w.Int(40);
    add("local_player", w);
  }
  {
    Writer w;  // the near peer leaves its team and takes a text for one
    w.Step_Of(Step::Peer_Property);
    w.Byte(0);
    w.Byte(0);
    w.Byte(static_cast<int>(Value_Kind::String));
    w.Byte(1);
    w.Step_Of(Step::Attack);
    add("team_property", w);
  }
  {
    Writer w;
    w.Call(View_Choice::Unknown_1, Sender_Choice::Peer_2, "Load_Appearance_RPC");
    w.Raw_Args(1);
    w.Byte(static_cast<int>(Value_Kind::Int));
    w.Byte(1);
    w.Step_Of(Step::Queue_Flood);
    w.Byte(70);
    add("queue", w);
  }
  // a peer forges the master's scores and winner, then asks a point
  add("scores", Calls({{Score_Handler, S::Peer_1, "Update_Scores_RPC", {29, 30}},
                       {Score_Handler, S::Peer_2, "Anounce_Winner", {1}},
                       {Score_Handler, S::Peer_1, "Knock_Out_Point_RPC", {0}}}));
  // a peer forges the boss's return, its state and a prize, and chats
  add("boss_and_chat", Calls({{Boss_Spawner, S::Peer_1, "Boss_Activate_RPC", {0}},
                              {Boss_Spawner, S::Peer_2, "Boss_State_RPC", {1, 5}},
                              {Boss_Spawner, S::Peer_1, "Give_Prize", {0}},
                              {Peer_1, S::Peer_1, "Post_Message_RPC", {"Tom", "hello <b>", 13}}}));
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // Each seed in both games: the first byte chooses the game.
  for (const Seed& s : Seeds()) {
    for (int mode = 0; mode < 2; ++mode) {
      const std::string path = std::string(argv[1]) + "/seed-" + s.Name + (mode ? "-battleground" : "");
      const std::string bytes = std::string(1, static_cast<char>(mode)) + s.Bytes;
      std::FILE* f = std::fopen(path.c_str(), "wb");
      if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        if (f) std::fclose(f);
        return 1;
      }
      std::fclose(f);
    }
  }
  return 0;
}
