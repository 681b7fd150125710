// The tour of the camp on the player's first visit: the steered cat is taken
// out of the player's hands and walked past the trainer, the family, the
// experience shop, the quest giver and the portal, saying a line in a speech
// balloon at each stop, and bids farewell. A skip ends it at once. Either end
// gives control and the interface back, stores "Is_Guide_Complete" so the
// tour never runs again, and shows the daily reward or the event notice.
// A visit left during the tour stores nothing: the next one begins anew.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Camp_Offline_GUI;
class Engine;
class Scene_Object;

// The balloon's text, written by the tour and read back for its time.
class Camp_Offline_Guide_Speech_Balloon : public Component {
 public:
  Object_Ref Speech_Text;   // a text of the balloon's interface
  Object_Ref Balloon_View;  // the interface the text is drawn in
  void On_Enable() override { Set_View(true); }
  void On_Disable() override { Set_View(false); }

 private:
  void Set_View(bool shown);
};

class Camp_Offline_Guide : public Component {
 public:
  static constexpr std::string_view Guide_Key = "Is_Guide_Complete";
  static constexpr std::string_view Balloon_Resource = "Prefabs/Other/Speech_Balloon";
  static constexpr int Walk_Point_Count = 5, Look_Point_Count = 4, Line_Count = 7;
  static constexpr float Walk_Speed = 3.6f;     // [Units: world units per s]
  static constexpr float Arrival_Radius = 0.1f;  // [Units: world units]
  static constexpr float Farewell_Yaw = 180;     // [Units: degrees]

  Component_Ref<Camp_Offline_GUI> Camp_GUI;
  std::vector<Object_Ref> Walk_Points;
  std::vector<Object_Ref> Look_Points;
  bool Is_Walking_To_Point_1 = false, Is_Walking_To_Point_2 = false, Is_Walking_To_Point_3 = false,
       Is_Walking_To_Point_4 = false, Is_Walking_To_Point_5 = false;
  bool Guide_Complete = false;
  Object_Ref Speech_Balloon;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Start_Guide();
  void Guide_Skip();

  // How long a line stays: a tenth of a second per 16-bit text unit, whole
  // seconds, never under two.
  static int Line_Seconds(std::string_view text);

  Routine Guide_Intro();
  Routine Guide_Walk_To_Trainer(double wait_s);
  Routine Guide_Walk_To_Family(double wait_s);
  Routine Guide_Walk_To_Exp_Shop(double wait_s);
  Routine Guide_Walk_To_Quest_Giver(double wait_s);
  Routine Guide_Walk_To_Portal(double wait_s);
  Routine Guide_Farewell(double wait_s);
  Routine Guide_Finish(double wait_s);

 private:
  enum Step { Walk_Trainer, Walk_Family, Walk_Exp_Shop, Walk_Quest_Giver, Walk_Portal, Farewell, Finish, Step_Count };
  bool* Leg_Flag(int leg);
  int Controlled_Member() const;
  Scene_Object* Controlled_Cat() const;
  void Set_Control(bool on);
  void Set_Walk_Animation(bool walking);
  void Say(int line);
  void Hide_Balloon();
  int Shown_Line_Seconds() const;
  void Show_HUD(bool shown);
  void Show_Skip_Button(bool shown);
  void Start_Step(int step, double wait_s);
  Routine Walk_Step(int leg, double wait_s);
  void Arrive(int leg);
  Camp_Offline_GUI* Gui();
  std::array<Routine_Id, Step_Count> Steps_{};
};

// The balloon's resource and the tour in the camp: its walk and look points
// by their names in the map ("Guide_Walk_Point_1".."5", "Guide_Look_Point_1".."4").
void Register_Speech_Balloon(Engine& e);
Camp_Offline_Guide& Add_Camp_Guide(Engine& e, Camp_Offline_GUI& gui);

}  // namespace wh
