/*
 * Sets each loaded scene up through one listener registered in Start: the hub gets the new
 * interface object first, then come purchases and rating in the camp, ambience, frame rate and
 * post-processing. Online requests are forwarded to a component that Multiplayer finds or makes,
 * and they do nothing when it cannot be had. The session countdown runs beside this as a routine,
 * and the camp load reads its value. Other routines put off work until the end of a frame.
 */
#include "core/Manager_Scene.h"

#include "core/Hub_Links.h"
#include "core/Manager_DB.h"
#include "core/Menu_Screen.h"
#include "core/Manager_Settings.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "platform/Frame_Rate_Manager.h"
#include "platform/Post_Effect.h"

namespace wh {
namespace {

// Dynamic resolution: what the frame-rate manager aims for and how fast it
// moves. [Units: frames per second; downsampling per second]
constexpr int Boost_Target_Frame_Rate = 28;
constexpr float Boost_Change_Speed_Up = 0.04f;
constexpr float Boost_Change_Speed_Down = 0.02f;
constexpr float Boost_Downsampling_On = 0.5f;  // half the resolution while boosted
constexpr float Downsampling_Off = 1.0f;

}  // namespace

void Manager_Scene::Start() {
  Object().Dont_Destroy_On_Load();
  Send_Rate = Multiplayer_Send_Rate;
  Serialization_Rate = Multiplayer_Send_Rate;
  Session_Seconds_Left = Session_Seconds;
  Current_Scene_Name.clear();
  if (!Hub) Hub = Get_Component<Manager_DB>();
  // The result is dropped on purpose: the call makes the online component exist from the start.
  // Make_Online_Play has to be set before this, or the error is logged here already.
  Multiplayer();
  Get_Engine().Add_Scene_Loaded_Listener([this](const std::string& scene) { Setup_Scene_On_Loaded(scene); }, this);
  Start_Routine(Session_Timer_Tick());
}

bool Manager_Scene::Load_Level_Offline(const std::string& scene) { return Get_Engine().Load_Scene(scene); }

// Returns the component already on this object, so the maker runs only when there is none. The
// result is null when no maker is set, which is why each forwarding method tests it.
Online_Play* Manager_Scene::Multiplayer() {
  if (auto* online = Get_Component<Online_Play>()) return online;
  if (!Make_Online_Play) {
    Log::Error("Scenes: this game has no online play");
    return nullptr;
  }
  return &Make_Online_Play(Object());
}

void Manager_Scene::Load_Level_Online(const std::string& scene, std::int32_t max_players) {
  if (Online_Play* online = Multiplayer()) online->Load_Level_Online(scene, max_players);
}
void Manager_Scene::Friend_List_Load() {
  if (Online_Play* online = Multiplayer()) online->Friend_List_Load();
}
void Manager_Scene::Join_To_Friend(std::int32_t index) {
  if (Online_Play* online = Multiplayer()) online->Join_To_Friend(index);
}
void Manager_Scene::Lobby_Leave() {
  if (Online_Play* online = Multiplayer()) online->Lobby_Leave();
}

// One second at a time, never below 0; at 0 the clock stops for the rest of
// the process.
Routine Manager_Scene::Session_Timer_Tick() {
  while (Session_Seconds_Left > 0) {
    co_await Wait_Seconds(1);
    // Tested again because the field is public and may change during the wait; a 0 written
    // meanwhile would otherwise become -1.
    if (Session_Seconds_Left > 0) --Session_Seconds_Left;
  }
}

Frame_Rate_Values Manager_Scene::Frame_Rate_Values_For(bool fps_boost) {
  Frame_Rate_Values v;
  v.Method = Frame_Rate_Method::Adaptive_Downsampling;
  v.Target_Frame_Rate = Boost_Target_Frame_Rate;
  v.Change_Speed_Up = Boost_Change_Speed_Up;
  v.Change_Speed_Down = Boost_Change_Speed_Down;
  // Boost on gives 0.5 for the moving and the static camera alike, boost off gives 1. The maximum
  // and the starting value stay at 1 in both cases.
  float d = fps_boost ? Boost_Downsampling_On : Downsampling_Off;
  v.Downsampling = d;
  v.Static_Camera_Downsampling = d;
  v.Downsampling_Max = Downsampling_Off;
  v.Downsampling_Start = Downsampling_Off;
  return v;
}

void Manager_Scene::Setup_Scene_On_Loaded(const std::string& scene) {
  Current_Scene_Name = scene;
  Manager_DB* hub = Hub.Get();
  // Done before the other steps and on every load, so the hub does not go on pointing at the
  // previous scene's interface.
  if (hub) hub->Scene_GUI = Object_Ref(Get_Engine().Find_With_Tag(GUI_Tag));
  if (hub && scene == Scene_Camp) {
    if (auto* iap = hub->Find_Link<Purchase_Restore>()) iap->Restore_Purchases();
    // With a clock that starts at 900 and a limit of 1, a camp load with 2 seconds left does not
    // ask, while one with 1 or 0 left does.
    if (Session_Seconds_Left <= Rate_Request_Seconds_Left)
      if (auto* rate = hub->Find_Link<Rate_Request>()) rate->Show_Rate_Us_Dialog();
  }
  if (hub)
    if (auto* ambient = hub->Find_Link<Scene_Ambience>()) ambient->Update_Ambient(Current_Scene_Name);
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  // Without a hub or settings the boost counts as off, so the frame-rate manager still gets a full
  // set of values.
  if (auto* frame_rate = Get_Engine().Service<Frame_Rate_Manager>())
    frame_rate->Apply(Frame_Rate_Values_For(settings && settings->Is_On(settings->FPS_Boost)));
  if (settings && settings->Is_On(settings->Post_Processing)) Start_Routine(Enable_Post_FX_Routine());
}

Routine Manager_Scene::Enable_Post_FX_Routine() {
  co_await Wait_End_Of_Frame();
  Scene_Object* holder = Get_Engine().Find_With_Tag(Post_FX_Tag);
  Post_Effect* effect = holder ? holder->Get_Component<Post_Effect>() : nullptr;
  // Stored even when null, so that Switch_Post_FX does nothing in a scene without the effect.
  Post_FX = effect;
  if (effect) effect->Set_Enabled(true);
}

void Manager_Scene::Switch_Post_FX(bool on) {
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  if (!settings || !settings->Is_On(settings->Post_Processing)) return;
  if (Post_Effect* effect = Post_FX.Get()) effect->Set_Enabled(on);
}

void Manager_Scene::Main_Menu_Connect_Method() { Start_Routine(Main_Menu_Connect_Routine()); }

Routine Manager_Scene::Main_Menu_Connect_Routine() {
  if (Manager_DB* hub = Hub.Get()) hub->Scene_GUI = Object_Ref(Get_Engine().Find_With_Tag(GUI_Tag));
  co_await Wait_End_Of_Frame();
  auto* store = Get_Engine().Service<Key_Value_Store>();
  // A missing store counts as no consent: neither the loading panel nor the connection follows.
  if (!store || store->Get_String(Menu_Screen::Consent_Key) != Menu_Screen::Consent_Value) co_return;
  // Fetched anew, because the hub may have gone while the routine was waiting.
  Manager_DB* hub = Hub.Get();
  if (!hub) co_return;
  if (Scene_Object* gui = hub->Scene_GUI.Get())
    if (auto* menu = gui->Get_Component<Menu_Screen>()) menu->Show_Panel(Menu_Screen::Loading_Panel, true);
  if (auto* services = hub->Find_Link<Game_Services_Link>()) services->Game_Services_Connect();
}

}  // namespace wh
