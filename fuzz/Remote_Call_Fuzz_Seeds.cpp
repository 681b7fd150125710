// Writes the remote-call fuzz target's first inputs into a folder: one
// well-formed call of each kind from the player who may send it, and the
// short stories that reach the deeper rules (a hit and its frag reward, a
// friend request and its answer, a complaint, a knock-out, a full queue).
#include <cstdio>
#include <string>
#include <vector>

#include "Remote_Call_Input.h"

namespace {

using namespace wh::remote_call_fuzz;

struct Seed {
  std::string Name;
  std::string Bytes;
};

Writer One_Int_Call(View_Choice view, Sender_Choice sender, std::string_view method, std::int64_t value) {
  Writer w;
  w.Call(view, sender, method);
  w.Well_Formed();
  w.Int(value);
  return w;
}

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  auto add = [&](std::string name, const Writer& w) { seeds.push_back({std::move(name), w.Bytes}); };

  {
    Writer w;  // a peer's look, as its owner sends it
    w.Call(View_Choice::Peer_1, Sender_Choice::Peer_1, "Load_Appearance_RPC");
    w.Well_Formed();
    const std::int64_t values[16] = {1, 2, 3, 1, 0, 2, 0, 1, 1, 0, 7, 0, 80, 120, 15, 2};
    for (int i = 0; i < 16; ++i) {
      if (i == 11)
        w.Text("Whiskers");
      else
        w.Int(values[i]);
    }
    add("appearance", w);
  }
  {
    Writer w;  // a hit from the peer standing beside the own cat
    w.Call(View_Choice::Own, Sender_Choice::Peer_1, "Damage_RPC");
    w.Well_Formed();
    w.Int(12);
    w.Int(0);
    add("damage", w);
  }
  {
    Writer w;  // five critical hits, a cooldown apart: a knock-out
    for (int i = 0; i < 5; ++i) {
      w.Call(View_Choice::Own, Sender_Choice::Peer_1, "Damage_RPC");
      w.Well_Formed();
      w.Int(21);
      w.Int(3);
      w.Step_Of(Step::Wait);
      w.Byte(10);
    }
    add("knock_out", w);
  }
  add("hp_refresh", One_Int_Call(View_Choice::Peer_1, Sender_Choice::Peer_1, "HP_Refresh", 50));
  add("hp_refresh_safe_zone", One_Int_Call(View_Choice::Peer_2, Sender_Choice::Peer_2, "HP_Refresh_Safe_Zone", 100));
  add("invulnerable", One_Int_Call(View_Choice::Peer_1, Sender_Choice::Peer_1, "Invulnerable_Change", 1));
  add("emote", One_Int_Call(View_Choice::Peer_1, Sender_Choice::Peer_1, "Emotion_Show", 4));
  add("max_hit", One_Int_Call(View_Choice::Peer_1, Sender_Choice::Peer_1, "Max_Hit_RPC", 30));
  {
    Writer w;
    w.Call(View_Choice::Peer_2, Sender_Choice::Peer_2, "Show_Speech_Balloon_RPC");
    w.Well_Formed();
    w.Text("Hello there, how are you doing today?");
    add("balloon", w);
  }
  {
    Writer w;  // the own cat hits a peer, the peer's game knocks it out and pays
    w.Call(View_Choice::Peer_1, Sender_Choice::Local, "Damage_RPC");
    w.Well_Formed();
    w.Int(10);
    w.Int(0);
    w.Call(View_Choice::Own, Sender_Choice::Peer_1, "Add_Meat_For_Frag");
    w.Well_Formed();
    w.Int(2);
    add("frag_reward", w);
  }
  {
    Writer w;  // our attack on the peer beside us, then its reward
    w.Step_Of(Step::Attack);
    w.Call(View_Choice::Own, Sender_Choice::Peer_1, "Add_Meat_For_Frag");
    w.Well_Formed();
    w.Int(3);
    add("attack_frag", w);
  }
  add("friend_request", One_Int_Call(View_Choice::Own, Sender_Choice::Peer_1, "Friend_Add_Request_RPC", 1));
  {
    Writer w;  // we ask, the peer says yes
    w.Step_Of(Step::Friend_Request);
    w.Byte(0);
    w.Call(View_Choice::Own, Sender_Choice::Peer_1, "Friend_Add_Request_Response_RPC");
    w.Well_Formed();
    w.Int(1);
    add("friend_response", w);
  }
  {
    Writer w;  // the peer asks, we say yes
    w.Call(View_Choice::Own, Sender_Choice::Peer_2, "Friend_Add_Request_RPC");
    w.Well_Formed();
    w.Int(1);
    w.Step_Of(Step::Friend_Answer);
    w.Byte(1);
    add("friend_answer", w);
  }
  add("report", One_Int_Call(View_Choice::Own, Sender_Choice::Peer_2, "Report_Player_RPC", 1));
  {
    Writer w;  // we complain about a peer, then it speaks
    w.Step_Of(Step::Report);
    w.Byte(1);
    w.Call(View_Choice::Peer_2, Sender_Choice::Peer_2, "Show_Speech_Balloon_RPC");
    w.Well_Formed();
    w.Text("can you hear me");
    add("report_then_balloon", w);
  }
  {
    Writer w;
    w.Call(View_Choice::Boss, Sender_Choice::Peer_1, "Damage_RPC");
    w.Well_Formed();
    w.Int(200);
    w.Int(3);
    add("boss_damage", w);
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
  {
    Writer w;  // a peer forges the master's scores and winner, then asks a point
    w.Call(View_Choice::Score_Handler, Sender_Choice::Peer_1, "Update_Scores_RPC");
    w.Well_Formed();
    w.Int(29);
    w.Int(30);
    w.Call(View_Choice::Score_Handler, Sender_Choice::Peer_2, "Anounce_Winner");
    w.Well_Formed();
    w.Int(1);
    w.Call(View_Choice::Score_Handler, Sender_Choice::Peer_1, "Knock_Out_Point_RPC");
    w.Well_Formed();
    w.Int(0);
    add("scores", w);
  }
  {
    Writer w;  // a peer forges the boss's return, its state and a prize, and chats
    w.Call(View_Choice::Boss_Spawner, Sender_Choice::Peer_1, "Boss_Activate_RPC");
    w.Well_Formed();
    w.Int(0);
    w.Call(View_Choice::Boss_Spawner, Sender_Choice::Peer_2, "Boss_State_RPC");
    w.Well_Formed();
    w.Int(1);
    w.Int(5);
    w.Call(View_Choice::Boss_Spawner, Sender_Choice::Peer_1, "Give_Prize");
    w.Well_Formed();
    w.Int(0);
    w.Call(View_Choice::Peer_1, Sender_Choice::Peer_1, "Post_Message_RPC");
    w.Well_Formed();
    w.Text("Tom");
    w.Text("hello <b>");
    w.Int(13);
    add("boss_and_chat", w);
  }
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
