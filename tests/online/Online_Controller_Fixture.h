// Two games in one online room, each steering its own cat and showing a copy
// of the other's, on a flat test ground: the cats are built as online cats
// are (character controller on the players' layer, the online animator,
// presence and controller; "Player_Local" for the own cat, "Player" for the
// copy), and the room's scene is replaced by a small one of the same name so
// that the mode's rules apply.
#pragma once

#include <string>

#include "Online_Test_Support.h"
#include "core/Manager_Quests.h"
#include "core/Tags.h"
#include "engine/animation/Animator.h"
#include "engine/effects/Follow_Camera_Rig.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Peaceful_Server_GUI.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Player_Controller_SP.h"

namespace wh::online_testing {

inline constexpr const char* Beach_Battle = "05_Beach_Online_Battle";
inline constexpr const char* Beach_Battleground = "05_Beach_Online_Battleground";
inline constexpr const char* Beach_Peaceful = "05_Beach_Online_Peaceful";

// Ground, camera rig and the mode's interface under the scene's name.
inline void Build_Controller_Test_Scene(Engine& e, const std::string& scene) {
  Scene_Object& ground = e.Create_Object("Ground");
  ground.Set_Layer(9);
  ground.Set_Position({0, -0.5f, 0});
  ground.Add_Component<Box_Collider>(Vec3{60, 1, 60});
  Scene_Object& rig = e.Create_Object(std::string(Player_Controller_SP::Camera_Rig_Name));
  rig.Add_Component<Follow_Camera_Rig>();
  rig.Add_Component<Free_Look_Camera_Controller>();
  Scene_Object& gui = e.Create_Object("GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  switch (Online_Scene_Kind_Of(scene)) {
    case Online_Scene_Kind::Battle_Server: gui.Add_Component<Online_Battle_Server_GUI>(); break;
    case Online_Scene_Kind::Battleground: gui.Add_Component<Online_Battleground_GUI>(); break;
    case Online_Scene_Kind::Other: gui.Add_Component<Online_Peaceful_Server_GUI>(); break;
  }
}

class Online_Controller_Test : public Online_Test {
 protected:
  // An online cat as the spawner makes it; `local` for the game's own cat.
  static Scene_Object& Make_Cat(Online_Game& g, View_Id view, Actor_Id owner, Vec3 at, bool local) {
    Scene_Object& o = g.engine->Create_Object(local ? "Cat" : "Remote_Cat");
    o.Set_Tag(local ? std::string(Local_Player_Tag) : std::string(Remote_Player_Tag));
    o.Set_Layer(Player_Controller_MP::Players_Layer);
    o.Set_Position(at);
    o.Add_Component<Character_Controller>(0.25f, 0.6f);
    o.Add_Component<Animator>(Online_Cat_Animator_Controller());
    auto& presence = o.Add_Component<Player_Initialization_MP>();
    presence.View = view;
    presence.Owner = owner;
    o.Add_Component<Player_Controller_MP>();
    return o;
  }

  // Both games in `scene`, A's cat at `a_at` and B's at `b_at` in both games;
  // in a battleground each player first joins its team.
  void Start_Pair(const std::string& scene, Vec3 a_at, Vec3 b_at, int team_a = 0, int team_b = 1) {
    Scene = scene;
    A = &New_Game("user-a", "Tom");
    B = &New_Game("user-b", "Kit");
    for (Online_Game* g : {A, B}) {
      g->engine->Register_Scene(scene, [scene](Engine& e) { Build_Controller_Test_Scene(e, scene); });
      g->Enter_Camp();
      ASSERT_TRUE(Go_Online(*g, scene));
      // A cat with health, so that it can be a target, and a bite.
      Manager_Character& character = *g->Hub()->Manager_Character.Get();
      character.HP_Cap = 100;
      character.Level = 3;
      character.Min_Damage = 8;
      character.Max_Damage = 12;
    }
    if (Online_Scene_Kind_Of(scene) == Online_Scene_Kind::Battleground) {
      A->Client->Set_Team(A->Client->Local_Actor(), team_a);
      B->Client->Set_Team(B->Client->Local_Actor(), team_b);
      // Every game knows both teams before the cats come.
      auto has_team = [](Room_Client& c, Actor_Id actor, int team) {
        const Room_Player* p = c.Find_Player(actor);
        if (!p) return false;
        auto it = p->Properties.find(Team_Property);
        return it != p->Properties.end() && it->second.As_Int() == team;
      };
      const Actor_Id a = A->Client->Local_Actor(), b = B->Client->Local_Actor();
      ASSERT_TRUE(Pump([&] {
        return has_team(*A->Client, a, team_a) && has_team(*A->Client, b, team_b) && has_team(*B->Client, a, team_a) &&
               has_team(*B->Client, b, team_b);
      }));
    }
    const View_Id view_a = A->Client->Instantiate("Cat", a_at, Quat{});
    const View_Id view_b = B->Client->Instantiate("Cat", b_at, Quat{});
    ASSERT_TRUE(Pump([&] { return A->Client->Objects().size() == 2 && B->Client->Objects().size() == 2; }));
    const Actor_Id actor_a = A->Client->Local_Actor(), actor_b = B->Client->Local_Actor();
    Cat_A = &Make_Cat(*A, view_a, actor_a, a_at, true);
    B_On_A = &Make_Cat(*A, view_b, actor_b, b_at, false);
    Cat_B = &Make_Cat(*B, view_b, actor_b, b_at, true);
    A_On_B = &Make_Cat(*B, view_a, actor_a, a_at, false);
    ASSERT_TRUE(Pump([&] {
      return Presence(*A_On_B).Appearance_Received && Presence(*B_On_A).Appearance_Received &&
             Presence(*Cat_A).Appearance_Received && Presence(*Cat_B).Appearance_Received;
    }));
    // The cats settle on the ground.
    A->engine->Step_Frames(3);
    B->engine->Step_Frames(3);
  }

  static Player_Initialization_MP& Presence(Scene_Object& cat) { return *cat.Get_Component<Player_Initialization_MP>(); }
  static Player_Controller_MP& Controller(Scene_Object& cat) { return *cat.Get_Component<Player_Controller_MP>(); }
  // Puts a cat at the same place in both games (its own and its copy).
  static void Place(Scene_Object& cat, Scene_Object& copy, Vec3 at) {
    cat.Set_Position(at);
    copy.Set_Position(at);
  }
  static Online_Target_Panel* Panel_Of(Online_Game& g) {
    Scene_Object* gui = g.Hub()->Scene_GUI.Get();
    if (!gui) return nullptr;
    if (auto* battle = gui->Get_Component<Online_Battle_Server_GUI>()) return &battle->Target_Panel;
    if (auto* ground = gui->Get_Component<Online_Battleground_GUI>()) return &ground->Target_Panel;
    return nullptr;
  }
  static Online_Interface& Interface_Of(Online_Game& g) {
    return *g.Hub()->Scene_GUI.Get()->Get_Component<Online_Interface>();
  }
  static int Quests(Online_Game& g, int kind) {
    return g.Hub()->Manager_Quests->Calls.Count("Quest_Daily_Add_Progress 1 " + std::to_string(kind));
  }

  std::string Scene;
  Online_Game* A = nullptr;
  Online_Game* B = nullptr;
  Scene_Object* Cat_A = nullptr;   // A's own cat, in game A
  Scene_Object* Cat_B = nullptr;   // B's own cat, in game B
  Scene_Object* A_On_B = nullptr;  // A's cat as game B shows it
  Scene_Object* B_On_A = nullptr;  // B's cat as game A shows it
};

}  // namespace wh::online_testing
