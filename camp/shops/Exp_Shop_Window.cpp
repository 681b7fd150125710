/*
 * Builds the experience shop's panel and connects it: the shop object gets the widgets it writes,
 * the buy button gets the shop as its target, and the camp station gets the trigger that opens the
 * panel.
 */
#include "camp/shops/Exp_Shop_Window.h"

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/shops/Camp_Offline_Shop_Exp.h"
#include "camp/shops/Shop_Window_Builder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"

namespace wh {

Camp_Offline_Shop_Exp& Build_Camp_Exp_Shop(Engine& engine, Scene_Object& gui, Scene_Object& window) {
  using namespace shop_window;
  Scene_Object& shop_object = engine.Create_Object("Camp_Offline_Shop_Exp");
  Camp_Offline_Shop_Exp& shop = shop_object.Add_Component<Camp_Offline_Shop_Exp>();
  shop.Camp_GUI = gui.Get_Component<Camp_Offline_GUI>();
  Camp_Offline_Shop_Exp::Panel_Widgets& w = shop.Widgets;
  w.Window = Object_Ref(window);
  w.Name = Object_Ref(Label(engine, "Text_Name", window).Object());
  w.Bar = Object_Ref(Image(engine, "Bar_Experience", window));
  w.Experience = Object_Ref(Label(engine, "Text_Experience", window).Object());
  // The shop object must be the target, as its Awake registers this message name.
  Scene_Object& buy = Button(engine, "Button_Shop_Exp_Buy", window, shop_object, "Shop_Exp_Buy", "");
  w.Buy_Text = Object_Ref(buy.Find_Child("Text"));
  // A back button the window already has is kept, so there is never a second one.
  if (!window.Find_Child("Button_Back")) Button(engine, "Button_Back", window, gui, "Button_Back", "");
  // Without the station the shop is still built and returned, only with no trigger.
  if (Scene_Object* station = Find_Camp_Station(engine, Camp_Stations::Exp_Shop))
    station->Add_Component<Trigger_Camp_Offline_Exp_Shop>().Camp_GUI = shop.Camp_GUI;
  return shop;
}

}  // namespace wh
