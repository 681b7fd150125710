/*
 * A pick-up adds to the market's count, and a visit to the market turns that count into a reward
 * window. The fruit is hidden and shown again by its own routine, never destroyed. Both triggers
 * answer only to the local player's tag, so other cats passing through change nothing here.
 */
#include "online/Online_Peaceful_Server_Fruit.h"

#include <string>

#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape_Renderer.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Peaceful_Server_GUI.h"
#include "player/FloatingText.h"

namespace wh {
namespace {

// The "+1" of a fruit of kind 0, 1 or 2.
constexpr int Fruit_Text_Styles[] = {9, 10, 11};

Online_Peaceful_Server_GUI* Peaceful_Interface(Engine& engine) {
  Manager_DB* hub = Manager_DB::Find_Hub(engine);
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  return gui ? gui->Get_Component<Online_Peaceful_Server_GUI>() : nullptr;
}

}  // namespace

void Online_Peaceful_Server_Fruit::Start() {
  // The place of the text is taken once, so it does not follow a fruit moved later.
  Fruit_Text_Point = Object().Position() + Vec3(0, Text_Lift, 0);
  Fruit_Hide_Time = Hide_Time_S;
  Fruit_Amount = 1;
}

// A fruit without a collider counts as shown.
bool Online_Peaceful_Server_Fruit::Is_Shown() const {
  const Collider* collider = Get_Component<Collider>();
  return !collider || collider->Enabled();
}

// Only the collider and the shape are switched, so the component stays on its object to bring the
// fruit back.
void Online_Peaceful_Server_Fruit::Set_Shown(bool shown) {
  if (Collider* collider = Get_Component<Collider>()) collider->Set_Enabled(shown);
  if (Shape_Renderer* shape = Get_Component<Shape_Renderer>()) shape->Set_Enabled(shown);
}

void Online_Peaceful_Server_Fruit::On_Trigger_Enter(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag || !Is_Shown()) return;
  Start_Routine(Fruit_Respawn_After(Fruit_Hide_Time));
  if (Online_Peaceful_Server_Fruit_Market* market = Market.Get()) market->Fruit_Count += Fruit_Amount;
  Set_Shown(false);
  // A kind outside 0 to 2 has no style in the table and shows no text, but the fruit still counts.
  // Kind 1 takes style 10.
  if (Fruit_Kind >= 0 && Fruit_Kind <= 2 && FloatingText::Instance(Get_Engine()))
    FloatingText::Show(Get_Engine(), Fruit_Text_Styles[Fruit_Kind], Fruit_Text_Point, "+1");
  if (Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine()); hub && hub->Manager_Quests)
    hub->Manager_Quests->Quest_Daily_Add_Progress(1, Fruit_Quest_Kind);
}

Routine Online_Peaceful_Server_Fruit::Fruit_Respawn_After(float wait) {
  co_await Wait_Seconds(wait);
  Set_Shown(true);
}

void Online_Peaceful_Server_Fruit_Market::On_Trigger_Enter(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  Online_Peaceful_Server_GUI* gui = Peaceful_Interface(Get_Engine());
  if (!gui) return;
  // The display comes back when Online_Peaceful_Server_GUI closes whichever window is opened
  // below.
  gui->Hide_Panel(Online_Interface::Panel_HUD);
  if (Fruit_Count <= 0) {
    gui->Set_Label(Online_Peaceful_Server_GUI::Label_Market_Info, Text(Get_Engine(), Table::Texts_Chat, 7));
    gui->Show_Panel(Online_Peaceful_Server_GUI::Panel_Market_Info);
    return;
  }
  gui->Set_Label(Online_Peaceful_Server_GUI::Label_Reward_Coins, std::to_string(Fruit_Count * Coins_Per_Fruit));
  gui->Set_Label(Online_Peaceful_Server_GUI::Label_Reward_Gems, std::to_string(Fruit_Count * Gems_Per_Fruit));
  // Three fruits open the window with 75 coins and 15 gems.
  gui->Open_Reward(Online_Peaceful_Server_GUI::Panel_Market_Reward,
                   {true, Fruit_Count * Coins_Per_Fruit, Fruit_Count * Gems_Per_Fruit, 0, false});
  // The amounts now lie with the open window, so the count is cleared and a second visit cannot
  // pay for the same fruits.
  Fruit_Count = 0;
}

}  // namespace wh
