// Two games in one online room, each with its own cat's presence and a copy
// of the other's. The room's scene is replaced by a bare one of the same name
// (the mode's interface only), so the mode's rules apply and the test places
// the cats itself.
#pragma once

#include <string>
#include <vector>

#include "Online_Test_Support.h"
#include "core/Manager_Account_Status.h"
#include "core/Tags.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Peaceful_Server_GUI.h"
#include "online/Online_Respawn_Points.h"
#include "online/Online_Safe_Zone_Trigger.h"
#include "online/Player_Initialization_MP.h"
#include "platform/Alerts.h"
#include "player/Cat_Model.h"

namespace wh::online_testing {

// Notes every alert shown.
class Recording_Alerts : public Alerts {
 public:
  void Show(Alert alert) override { Shown.push_back(std::move(alert)); }
  std::vector<Alert> Shown;
};

// The mode's interface under the scene's name, and nothing else.
inline void Build_Bare_Online_Scene(Engine& e, const std::string& scene) {
  Scene_Object& gui = e.Create_Object("GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  if (Is_Battle_Server_Scene(scene))
    gui.Add_Component<Online_Battle_Server_GUI>();
  else if (Is_Battleground_Server_Scene(scene))
    gui.Add_Component<Online_Battleground_GUI>();
  else
    gui.Add_Component<Online_Peaceful_Server_GUI>();
}

class Online_Presence_Test : public Online_Test {
 protected:
  // With Cat_Models every cat is a whole cat model, as the spawners make
  // them; without, a bare object.
  bool Cat_Models = false;
  Scene_Object& New_Cat_Object(Online_Game& g, const std::string& name) {
    return Cat_Models ? Build_Cat_Model(*g.engine, name, Cat_Model_Style{}) : g.engine->Create_Object(name);
  }
  // The local cat of a game: instantiated on the service, with its presence.
  Player_Initialization_MP& Own_Cat(Online_Game& g, Vec3 at) {
    const View_Id view = g.Client->Instantiate("Cat", at, Quat{});
    EXPECT_NE(view, No_View);
    Scene_Object& o = New_Cat_Object(g, "Cat");
    o.Set_Position(at);
    auto& cat = o.Add_Component<Player_Initialization_MP>();
    cat.View = view;
    cat.Owner = g.Client->Local_Actor();
    // As the mode's spawner does once the own cat exists.
    if (Scene_Object* gui = g.Hub()->Scene_GUI.Get())
      if (auto* online = gui->Get_Component<Online_Interface>()) online->Hide_Panel(Online_Interface::Panel_Cover);
    return cat;
  }
  // A battle server's safe zone around a place, in every game: only there
  // does a cat take invulnerability or a zone's heal.
  void Safe_Zone_At(Vec3 at, float radius = 3) {
    for (Online_Game* g : {A, B}) {
      Scene_Object& zone = g->engine->Create_Object("Safe_Zone");
      zone.Set_Position(at);
      zone.Add_Component<Online_Battle_Server_Safe_Zone_Trigger>().Radius = radius;
    }
  }
  // The copies of the other players' cats, as the mode's spawner makes them.
  void Copy_Remote_Cats(Online_Game& g) {
    for (const auto& [view, object] : g.Client->Objects()) {
      if (object.Owner == g.Client->Local_Actor()) continue;
      bool have = false;
      for (auto* c : g.engine->Find_Components<Player_Initialization_MP>()) have = have || c->View == view;
      if (have) continue;
      Scene_Object& o = New_Cat_Object(g, "Remote_Cat");
      o.Set_Position(object.Position);
      auto& cat = o.Add_Component<Player_Initialization_MP>();
      cat.View = view;
      cat.Owner = object.Owner;
    }
  }
  Player_Initialization_MP* Copy_Of(Online_Game& g, Actor_Id owner) {
    for (auto* c : g.engine->Find_Components<Player_Initialization_MP>())
      if (c->Owner == owner && owner != g.Client->Local_Actor()) return c;
    return nullptr;
  }
  // Both games in `scene`, each with its own cat and a copy of the other's;
  // `before_cats` runs once both are in the room (teams, stats).
  void Start_Pair(const std::string& scene, const std::function<void()>& before_cats = {}) {
    Scene = scene;
    A = &New_Game("user-a", "Tom");
    B = &New_Game("user-b", "Kit");
    for (Online_Game* g : {A, B}) {
      g->engine->Register_Scene(scene, [scene](Engine& e) { Build_Bare_Online_Scene(e, scene); });
      g->engine->Provide<Alerts>(g == A ? Alerts_A : Alerts_B);
      g->Enter_Camp();
      ASSERT_TRUE(Go_Online(*g, scene));
    }
    // Strong enough that no hit of the tests is held back.
    B->Hub()->Manager_Character->Min_Damage = 100;
    B->Hub()->Manager_Character->Max_Damage = 150;
    if (before_cats) before_cats();
    Cat_A = &Own_Cat(*A, {0, 0, 0});
    Cat_B = &Own_Cat(*B, {1, 0, 0});
    ASSERT_TRUE(Pump([&] { return A->Client->Objects().size() == 2 && B->Client->Objects().size() == 2; }));
    Copy_Remote_Cats(*A);
    Copy_Remote_Cats(*B);
    A_On_B = Copy_Of(*B, A->Client->Local_Actor());
    B_On_A = Copy_Of(*A, B->Client->Local_Actor());
    ASSERT_NE(A_On_B, nullptr);
    ASSERT_NE(B_On_A, nullptr);
    ASSERT_TRUE(Pump([&] {
      return A_On_B->Appearance_Received && B_On_A->Appearance_Received && B_On_A->Max_Hit >= 0 &&
             A_On_B->Max_Hit >= 0;
    }));
  }
  // Waits until both games know both players' teams.
  void Join_Teams(int team_a, int team_b) {
    A->Client->Set_Team(A->Client->Local_Actor(), team_a);
    B->Client->Set_Team(B->Client->Local_Actor(), team_b);
    const Actor_Id a = A->Client->Local_Actor(), b = B->Client->Local_Actor();
    ASSERT_TRUE(Pump([&] {
      return A->Client->Team_Of(a) == team_a && A->Client->Team_Of(b) == team_b && B->Client->Team_Of(a) == team_a &&
             B->Client->Team_Of(b) == team_b;
    }));
  }
  // B hits A's cat and waits until A's own copy took it in (or refused it).
  void B_Hits_A(int damage, int kind = 0) {
    const int refused = Cat_A->Refused_Calls;
    const int hp = Cat_A->Current_HP;
    B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {damage, kind});
    ASSERT_TRUE(Pump([&] { return Cat_A->Current_HP != hp || Cat_A->Refused_Calls > refused || Cat_A->Hit_Timer > 2.9f; }));
  }
  static Online_Interface& Interface_Of(Online_Game& g) {
    return *g.Hub()->Scene_GUI.Get()->Get_Component<Online_Interface>();
  }

  std::string Scene;
  std::shared_ptr<Recording_Alerts> Alerts_A = std::make_shared<Recording_Alerts>();
  std::shared_ptr<Recording_Alerts> Alerts_B = std::make_shared<Recording_Alerts>();
  Online_Game* A = nullptr;
  Online_Game* B = nullptr;
  Player_Initialization_MP* Cat_A = nullptr;   // A's own cat, in game A
  Player_Initialization_MP* Cat_B = nullptr;   // B's own cat, in game B
  Player_Initialization_MP* A_On_B = nullptr;  // A's cat as game B shows it
  Player_Initialization_MP* B_On_A = nullptr;
};

}  // namespace wh::online_testing
