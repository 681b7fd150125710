/*
 * Builds the opening scene and runs its fade. Build_Intro_Scene makes the managers first, since
 * the intro needs the hub's scene manager, then the camera and the picture. Two timed routines
 * begun at Start do the rest: one flips Fading_Out, which Update reads to choose the fade's
 * direction, and the other asks for the main menu.
 */
#include "menu/Intro.h"

#include <string>

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Managers.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/effects/Camera.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"

namespace wh {
namespace {

// The picture the intro shows (a texture of the resources when there is one).
constexpr const char* Intro_Picture = "Intro/Logo";
// Where the camera starts, a little in front of the picture. [Units: m]
constexpr Vec3 Camera_Start{0, 0, -10};

}  // namespace

void Intro::Start() {
  if (!Sprite) {
    Sprite = Get_Component<UI_Image>();
    if (UI_Image* image = Sprite.Get()) image->Colour = Color{1, 1, 1, 0};
  }
  Current_Colour = Color{1, 1, 1, 0};
  Start_Routine(Intro_Wait(Wait_Time));
}

Routine Intro::Intro_Wait(double wait_s) {
  // Runs beside the wait below, not before it, so both times count from the start: the fade turns
  // at 1.2 s and the menu is asked for at 3 s.
  Start_Routine(Intro_Fade_Out_Timer(Fade_Out_After));
  co_await Wait_Seconds(wait_s);
  wh::Manager_Scene* scenes = Manager_Scene.Get();
  if (!scenes) {
    Log::Error("Intro: no scene manager; the main menu cannot be loaded");
    co_return;
  }
  scenes->Load_Level_Offline(std::string(Scene_Main_Menu));
}

Routine Intro::Intro_Fade_Out_Timer(double wait_s) {
  co_await Wait_Seconds(wait_s);
  Fading_Out = 1;
}

void Intro::Update() {
  Scene_Object* camera = Camera.Get();
  // Without a camera the fade stops too, and the picture stays transparent.
  if (!camera) return;
  const float dt = Time().Delta_Time;
  camera->Translate(camera->Forward() * (Camera_Drift_Speed * dt));
  // Alpha climbs to about 1.08 in 1.2 s (1.2 * 0.9), then loses 0.5 a second and is near 0.18 at 3
  // s.
  Current_Colour.a += dt * (Fading_Out ? -Fade_Out_Rate : Fade_In_Rate);
  if (UI_Image* image = Sprite.Get()) image->Colour = Current_Colour;
}

void Build_Intro_Scene(Engine& engine) {
  Manager_DB& hub = Ensure_Managers(engine);

  Scene_Object& camera = engine.Create_Object("Main_Camera");
  camera.Set_Tag(std::string(Main_Camera_Tag));
  camera.Set_Position(Camera_Start);
  camera.Add_Component<wh::Camera>();

  Scene_Object& canvas = engine.Create_Object("Intro_Canvas");
  canvas.Add_Component<UI_Canvas>();
  Scene_Object& picture = engine.Create_Object("Intro_Picture", &canvas);
  picture.Add_Component<UI_Image>(Intro_Picture, Color{1, 1, 1, 0});
  Intro& intro = picture.Add_Component<Intro>();
  intro.Manager_Scene = hub.Manager_Scene;
  intro.Camera = Object_Ref(camera);
}

}  // namespace wh
