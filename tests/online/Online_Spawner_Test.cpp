// The online scenes' cat spawner: which networked cat a player comes as,
// where it comes in, the pose messages, and whole games in one room through a
// real room server: each game makes its own cat and a copy of every other
// one, the copies follow their owners' streamed poses and never steer, and a
// copy goes with its networked object.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Online_Test_Support.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Cats_Family.h"
#include "engine/Input.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Character_Controller.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "player/Cat_Model.h"

namespace wh {
namespace {

using online_testing::Online_Game;
using online_testing::Online_Test;

constexpr const char* Beach_Battle = "05_Beach_Online_Battle";

TEST(Online_Cat_Template, FollowsTheSteeredMemberItsSexAndAKittensGrowth) {
  struct Case {
    int Controlled, Gender, Kitten_Level;
    const char* Template;
  };
  const Case cases[] = {
      {0, 0, 0, "Cat/Player_Male_Online"},      {0, 1, 0, "Cat/Player_Female_Online"},
      {0, -1, 0, "Cat/Player_Female_Online"},   {1, 0, 0, "Cat/Player_Female_Online"},
      {1, 1, 0, "Cat/Player_Male_Online"},      {2, 0, -4, "Cat/Player_Kitten_0_Online"},
      {2, 0, 2, "Cat/Player_Kitten_0_Online"},  {3, 0, 3, "Cat/Player_Kitten_1_Online"},
      {4, 0, 5, "Cat/Player_Kitten_1_Online"},  {2, 1, 6, "Cat/Player_Kitten_2_Online"},
      {2, 0, 11, "Cat/Player_Kitten_3_Online"}, {2, 0, 12, "Cat/Player_Kitten_4_Online"},
      {2, 0, 14, "Cat/Player_Kitten_4_Online"}, {2, 0, 15, "Cat/Player_Kitten_5_Online"},
      {2, 0, 90, "Cat/Player_Kitten_5_Online"}, {5, 0, 0, ""},
      {-1, 0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Online_Cat_Spawner::Cat_Template(c.Controlled, c.Gender, c.Kitten_Level), c.Template)
        << "controlled " << c.Controlled << " gender " << c.Gender << " kitten level " << c.Kitten_Level;
}

TEST(Online_Spawn_Point, TheFirstFreePointFromTheTurnOnAndTheEmptiestWhenAllAreTaken) {
  const std::vector<Online_Spawn_Point> points{{{0, 0, 0}, {}}, {{3, 0, 0}, {}}, {{6, 0, 0}, {}}};
  struct Case {
    const char* What;
    std::vector<Vec3> Cats;
    std::size_t First;
    int Chosen;
  };
  const Case cases[] = {
      {"nobody there", {}, 0, 0},
      {"the turn's own point", {}, 2, 2},
      {"the turn wraps round", {}, 4, 1},
      {"a cat on the first", {{0.3f, 0, 0.2f}}, 0, 1},
      {"a cat above the first counts (height is not a way out)", {{0, 5, 0}}, 0, 1},
      {"cats on the first two", {{0, 0, 0}, {3, 0, 0.5f}}, 0, 2},
      {"a taken point is passed over after wrapping", {{6, 0, 0}}, 2, 0},
      {"a cat just beyond the clearance leaves it free", {{Online_Cat_Spawner::Spawn_Clearance + 0.01f, 0, 0}}, 0, 0},
      {"all taken: the farthest from any cat", {{0, 0, 0}, {3.2f, 0, 0}, {6.6f, 0, 0}}, 0, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Online_Cat_Spawner::Choose_Spawn_Point(points, c.Cats, c.First), c.Chosen) << c.What;
  EXPECT_EQ(Online_Cat_Spawner::Choose_Spawn_Point({}, {}, 0), -1);
}

TEST(Online_Pose, ReadsOnlyAFinitePositionAndRotation) {
  Room_Pose pose;
  ASSERT_TRUE(Online_Cat_Spawner::Decode_Pose(Online_Cat_Spawner::Encode_Pose({1, 2, 3}, Quat{0, 0, 0, 2}), pose));
  EXPECT_FLOAT_EQ(pose.Position.y, 2);
  EXPECT_FLOAT_EQ(pose.Rotation.w, 1) << "a rotation arrives of unit length";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* What;
    Room_Args Values;
  };
  const Case bad[] = {
      {"nothing", {}},
      {"only a position", {Vec3{1, 2, 3}}},
      {"a third value", {Vec3{1, 2, 3}, Quat{}, 7}},
      {"whole numbers", {1, 2}},
      {"a text", {"here", Quat{}}},
      {"two numbers as a position", {std::vector<float>{1, 2}, Quat{}}},
      {"not a number", {Vec3{nan, 0, 0}, Quat{}}},
      {"infinitely far", {Vec3{0, inf, 0}, Quat{}}},
      {"a rotation of no length", {Vec3{}, Quat{0, 0, 0, 0}}},
      {"a broken rotation", {Vec3{}, Quat{nan, 0, 0, 1}}},
  };
  for (const Case& c : bad) EXPECT_FALSE(Online_Cat_Spawner::Decode_Pose(c.Values, pose)) << c.What;
}

class Online_Spawner_Test : public Online_Test {
 protected:
  Online_Game& Join(const std::string& user, const std::string& name) {
    Online_Game& g = New_Game(user, name);
    g.Hub()->Manager_Character->Gender = 0;
    g.Enter_Camp();
    EXPECT_TRUE(Go_Online(g, Beach_Battle));
    EXPECT_TRUE(Pump([&] { return Spawner(g) && Spawner(g)->Local_Player; }));
    return g;
  }
  static Online_Cat_Spawner* Spawner(Online_Game& g) { return g.engine->Find_Component<Online_Cat_Spawner>(); }
  static Scene_Object* Own_Cat(Online_Game& g) { return Spawner(g)->Local_Player.Get(); }
  // The copy that game `g` shows of `other`'s cat.
  static Scene_Object* Copy_In(Online_Game& g, Online_Game& other) {
    return Spawner(g)->Copy_Of(Spawner(other)->Local_View());
  }
  static std::size_t Tagged(Online_Game& g, std::string_view tag) { return g.engine->Find_All_With_Tag(tag).size(); }
  // Across the ground: a cat's own game lets it settle onto the ground.
  static float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  // A peer that is not our game, in game `a`'s room with a cat object of its
  // own, and the copy `a` made of it.
  struct Peer_Cat {
    Room_Client& Peer;
    View_Id View = No_View;
    Scene_Object* Copy = nullptr;
  };
  Peer_Cat Peer_With_A_Cat(Online_Game& a) {
    Room_Client& peer = New_Bare_Client("user-x", "whiskerholt-142");
    EXPECT_TRUE(peer.Join_Room(a.Client->Room_Name()));
    EXPECT_TRUE(Pump([&] { return peer.In_Room(); }));
    const View_Id view = peer.Instantiate("Cat/Player_Male_Online", {5, 0, 5}, Quat{});
    EXPECT_NE(view, No_View);
    EXPECT_TRUE(Pump([&] { return Spawner(a)->Copy_Of(view) != nullptr; }))
        << "objects seen: " << a.Client->Objects().size() << ", has it: " << a.Client->Objects().contains(view);
    return {peer, view, Spawner(a)->Copy_Of(view)};
  }
};

TEST_F(Online_Spawner_Test, EachGameMakesItsOwnCatAndACopyOfTheOtherBuiltAsAnOnlineCat) {
  Online_Game& a = Join("user-a", "Tom");
  Online_Game& b = Join("user-b", "Kit");
  ASSERT_TRUE(Pump([&] { return Copy_In(a, b) && Copy_In(b, a); }));

  for (Online_Game* g : {&a, &b}) {
    EXPECT_EQ(Tagged(*g, "Player_Local"), 1u);
    EXPECT_EQ(Tagged(*g, "Player"), 1u);
    EXPECT_EQ(Spawner(*g)->Copy_Count(), 1u);
  }
  Scene_Object& own = *Own_Cat(a);
  Scene_Object& copy = *Copy_In(b, a);
  EXPECT_EQ(own.Tag(), "Player_Local");
  EXPECT_EQ(copy.Tag(), "Player");
  for (Scene_Object* cat : {&own, &copy}) {
    EXPECT_EQ(cat->Layer(), Online_Cat_Spawner::Player_Layer);
    EXPECT_NE(cat->Get_Component<Character_Controller>(), nullptr);
    EXPECT_NE(cat->Get_Component<Animator>(), nullptr);
    EXPECT_NE(cat->Get_Component<Player_Controller_MP>(), nullptr);
    EXPECT_NE(cat->Get_Component_In_Children<Cat_Mesh_Renderer>(), nullptr) << "the cat model";
    auto* presence = cat->Get_Component<Player_Initialization_MP>();
    ASSERT_NE(presence, nullptr);
    EXPECT_EQ(presence->View, Spawner(a)->Local_View());
    EXPECT_EQ(presence->Owner, a.Client->Local_Actor());
  }
  EXPECT_EQ(a.Client->Objects().at(Spawner(a)->Local_View()).Prefab, "Cat/Player_Male_Online");
  // Knocked out on the battle server, the own cat comes back on this map.
  Scene_Object* back = own.Get_Component<Player_Initialization_MP>()->Respawn_Point.Get();
  ASSERT_NE(back, nullptr);
  // The map's way back, or the safe zone around it that the cat came in at.
  EXPECT_TRUE(back->Name() == "Respawn_Point" || back->Name() == "Safe_Zone_Battle_0") << back->Name();
  EXPECT_LT((back->Position() - (Vec3{-40, 1.8f, -29})).Length_Squared(), 1.0f);
  // The look and name reach the copy, so the other player sees who it is.
  ASSERT_TRUE(Pump([&] { return copy.Get_Component<Player_Initialization_MP>()->Appearance_Received; }));
  EXPECT_EQ(copy.Get_Component<Player_Initialization_MP>()->Player_Name, "Tom");
}

TEST_F(Online_Spawner_Test, PlayersComingInTogetherOrLaterNeverShareASpawnPoint) {
  // Two games asking at once, before either has seen the other's cat.
  Online_Game& a = New_Game("user-a", "Tom");
  Online_Game& b = New_Game("user-b", "Kit");
  a.Enter_Camp();
  b.Enter_Camp();
  a.Scenes()->Load_Level_Online(Beach_Battle, 16);
  ASSERT_TRUE(Pump([&] { return a.Client->In_Room(); }));
  b.Scenes()->Load_Level_Online(Beach_Battle, 16);
  ASSERT_TRUE(Pump([&] { return Spawner(a) && Own_Cat(a) && Spawner(b) && Own_Cat(b); }));
  // A third one later, with both cats already there.
  Online_Game& c = Join("user-c", "Zoe");
  ASSERT_TRUE(Pump([&] { return Spawner(c)->Copy_Count() == 2; }));

  const Vec3 at[] = {Own_Cat(a)->Position(), Own_Cat(b)->Position(), Own_Cat(c)->Position()};
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_GE(Distance(at[i], at[j]), Online_Cat_Spawner::Spawn_Clearance) << "cats " << i << " and " << j;
}

TEST_F(Online_Spawner_Test, ACopyShowsItsOwnersStreamedPoseAndIsNeverSteered) {
  Online_Game& a = Join("user-a", "Tom");
  Online_Game& b = Join("user-b", "Kit");
  ASSERT_TRUE(Pump([&] { return Copy_In(a, b) && Copy_In(b, a); }));
  Scene_Object& tom = *Own_Cat(a);
  Scene_Object& tom_on_b = *Copy_In(b, a);

  const Vec3 there{8, tom.Position().y, -5};
  tom.Set_Position(there);
  tom.Set_Rotation(Quat::Euler(0, 90, 0));
  ASSERT_TRUE(Pump([&] { return Distance(tom_on_b.Position(), there) < 0.01f; }, 10));
  EXPECT_NEAR(tom_on_b.Rotation().Euler_Angles().y, 90, 0.5f);

  // Kit's player pushes the stick: Kit's own cat takes it, the copy of Tom
  // does not and stays where Tom's game says Tom is.
  b.engine->Get_Input().Set_Left_Stick({0, 1});
  Settle(1.0);
  EXPECT_EQ(Own_Cat(b)->Get_Component<Player_Controller_MP>()->Forward_Input, 1) << "the own cat reads the stick";
  EXPECT_EQ(tom_on_b.Get_Component<Player_Controller_MP>()->Forward_Input, 0);
  b.engine->Get_Input().Set_Left_Stick({0, 0});
  EXPECT_LT(Distance(tom_on_b.Position(), there), 0.01f);
  EXPECT_LT(Distance(tom.Position(), there), 0.01f) << "nothing moved Tom in Tom's own game either";
}

TEST_F(Online_Spawner_Test, ACopyGoesWithItsObjectAndALeavingGameTakesItsCat) {
  Online_Game& a = Join("user-a", "Tom");
  Online_Game& b = Join("user-b", "Kit");
  ASSERT_TRUE(Pump([&] { return Copy_In(a, b) && Copy_In(b, a); }));
  Object_Ref tom_on_b(Copy_In(b, a));

  // Tom's game goes back to the camp, leaving the room as the game does.
  a.Client->Disconnect();
  ASSERT_TRUE(a.Load(std::string(Scene_Camp)));
  ASSERT_TRUE(Pump([&] { return !tom_on_b && Spawner(b)->Copy_Count() == 0; }));
  EXPECT_EQ(Tagged(b, "Player"), 0u);
  EXPECT_EQ(Tagged(b, "Player_Local"), 1u) << "Kit's own cat stays";
}

TEST_F(Online_Spawner_Test, MalformedPosesMoveNothingAndOtherObjectsGetNoCopy) {
  Online_Game& a = Join("user-a", "Tom");
  const Peer_Cat cat = Peer_With_A_Cat(a);
  ASSERT_NE(cat.Copy, nullptr);
  Room_Client& peer = cat.Peer;
  const View_Id view = cat.View;
  Scene_Object& copy = *cat.Copy;
  const Vec3 start = copy.Position();

  // (Numbers that are not finite the room service drops itself.)
  for (const Room_Args& bad : {Room_Args{1, 2}, Room_Args{Vec3{1, 2, 3}}, Room_Args{"far away", Quat{}},
                               Room_Args{Vec3{1, 2, 3}, Quat{0, 0, 0, 0}}}) {
    const int refused = Spawner(a)->Refused_Poses;
    ASSERT_TRUE(peer.Set_State(view, bad));
    peer.Send_State_Now();
    ASSERT_TRUE(Pump([&] { return Spawner(a)->Refused_Poses > refused; }));
    Settle(0.2);
    EXPECT_LT(Distance(copy.Position(), start), 0.01f);
  }
  // A well-formed pose from the owner does move it.
  ASSERT_TRUE(peer.Set_State(view, Online_Cat_Spawner::Encode_Pose({7, 0, 7}, Quat{})));
  peer.Send_State_Now();
  ASSERT_TRUE(Pump([&] { return Distance(copy.Position(), {7, 0, 7}) < 0.01f; }, 10));

  // A networked object that is no cat gets no copy.
  const View_Id other = peer.Instantiate("Other/Boss_Spawner", {0, 50, 0}, Quat{});
  ASSERT_NE(other, No_View);
  ASSERT_TRUE(Pump([&] { return a.Client->Objects().contains(other); }));
  Settle(0.1);
  EXPECT_EQ(Spawner(a)->Copy_Of(other), nullptr);
  EXPECT_EQ(Spawner(a)->Copy_Count(), 1u);
}

// Poses that come in together (a long frame, a burst after a stall) are
// timed alike; the last of them is the newest and is where the copy ends,
// even when its owner says nothing more (it stands still, or its game
// paused). The copy once kept the first and stood where its owner had been.
TEST_F(Online_Spawner_Test, OfThePosesHeardInOneFrameTheCopyEndsAtTheNewest) {
  Online_Game& a = Join("user-a", "Tom");
  const Peer_Cat cat = Peer_With_A_Cat(a);
  ASSERT_NE(cat.Copy, nullptr);
  Room_Client& peer = cat.Peer;
  const View_Id view = cat.View;
  Scene_Object& copy = *cat.Copy;
  Settle(0.5);

  // As the room client hands them on when several wait at once: one after
  // the other within one frame, oldest first.
  const auto& heard = a.Client->Callbacks.State_Received;
  for (const Vec3 at : {Vec3{6, 0, 5}, Vec3{6.5f, 0, 5}, Vec3{7, 0, 5}})
    heard(peer.Local_Actor(), view, Online_Cat_Spawner::Encode_Pose(at, Quat::Euler(0, 90, 0)));
  Settle(1.0);
  EXPECT_LT(Distance(copy.Position(), {7, 0, 5}), 0.01f) << copy.Position().x;
  EXPECT_NEAR(copy.Rotation().Euler_Angles().y, 90, 0.5f);
}

TEST_F(Online_Spawner_Test, WithNoCatForTheSteeredMemberTheGameLeavesTheRoomForTheCamp) {
  Online_Game& a = New_Game("user-a", "Tom");
  a.Enter_Camp();
  a.Hub()->Manager_Cats_Family->Controlled_Character = 5;
  a.Scenes()->Load_Level_Online(Beach_Battle, 16);
  bool was_there = false;
  ASSERT_TRUE(Pump([&] {
    was_there = was_there || (a.Client->In_Room() && a.engine->Active_Scene() == Beach_Battle);
    return was_there && a.engine->Active_Scene() == Scene_Camp && !a.engine->Is_Loading();
  }));
  EXPECT_EQ(Tagged(a, "Player_Local"), 0u);
  EXPECT_FALSE(a.Client->Is_Connected());
  Camp_Offline_GUI* camp = a.engine->Find_Component<Camp_Offline_GUI>();
  ASSERT_NE(camp, nullptr);
  a.Step();
  EXPECT_EQ(camp->Calls.Count("Show_Message_Panel"), 0) << "no message: the game left on its own";
}

}  // namespace
}  // namespace wh
