/*
 * Turns a walk into a station's volume into the opening of its window. Each enter handler acts
 * only when its reference resolves and the collider is the steered cat, so a volume without its
 * service stays silent. The campfire and name-colouring volumes call the same window and differ
 * only in the flag they pass.
 */
#include "camp/services/Camp_Station_Triggers.h"

#include "camp/Camp_Offline_GUI.h"
#include "camp/services/Camp_Offline_Campfire.h"
#include "camp/services/Camp_Offline_Trainer.h"
#include "camp/services/Camp_Station_UI.h"
#include "engine/animation/Animator.h"

namespace wh {

void Trigger_Camp_Offline_Campfire::On_Trigger_Enter(Scene_Object& other) {
  if (Camp_Offline_Campfire* fire = Campfire.Get(); fire && Is_Local_Player(other)) fire->Open_Window(true);
}

void Trigger_Camp_Offline_Name_Coloring::On_Trigger_Enter(Scene_Object& other) {
  if (Camp_Offline_Campfire* fire = Campfire.Get(); fire && Is_Local_Player(other)) fire->Open_Window(false);
}

void Trigger_Camp_Offline_Trainer::Start() {
  if (Animator* figure = Trainer_Animator.Get()) figure->Play(Idle_State);
}

void Trigger_Camp_Offline_Trainer::On_Trigger_Enter(Scene_Object& other) {
  if (Camp_Offline_Trainer* trainer = Trainer.Get(); trainer && Is_Local_Player(other)) trainer->Open_Window();
}

void Trigger_Camp_Offline_Builder::Start() {
  if (Animator* figure = Builder_Animator.Get()) figure->Play(Idle_State);
}

void Trigger_Camp_Offline_Builder::On_Trigger_Enter(Scene_Object& other) {
  // The builder has no service of its own here, so the camp interface opens the window.
  if (Camp_Offline_GUI* gui = Camp_GUI.Get(); gui && Is_Local_Player(other)) Camp_Station_UI::Open_House_Window(*gui);
}

}  // namespace wh
