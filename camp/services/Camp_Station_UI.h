// What the camp's service stations do to the camp interface: open their
// window in place of the main heads-up display, say something in the message
// window, show the new coins and gems, hide the on-screen controls while the
// cat digs, and find the body of the family member the player steers. The
// stations speak to the interface only through these, so they do not each
// know how its lists are kept.
#pragma once

#include <string>
#include <string_view>

#include "camp/Camp_Offline_GUI.h"

namespace wh {

class Manager_DB;
class Manager_Inventory;
class Scene_Object;
class UI_Text;

namespace Camp_Station_UI {

// The windows, sections and buttons the stations use, as the interface numbers them.
inline constexpr int Main_HUD = Camp_Panel::Main_Interface, Campfire_Window = Camp_Panel::Campfire,
                     Trainer_Window = Camp_Panel::Trainer, House_Window = Camp_Panel::House;
inline constexpr int Skill_View = Camp_Sub_Panel::Trainer_Skill_View, Controls_Group = Camp_Sub_Panel::Controls;
inline constexpr int Plant_Button = Camp_Hud_Element::Farm_Plant, Reap_Button = Camp_Hud_Element::Farm_Harvest;

Manager_DB* Hub(Camp_Offline_GUI& gui);
// Hides the main HUD and shows the window.
void Open_Window(Camp_Offline_GUI& gui, int window);
bool Window_Shown(Camp_Offline_GUI& gui, int window);
void Show_Sub_Panel(Camp_Offline_GUI& gui, int sub_panel, bool shown);
void Show_Message(Camp_Offline_GUI& gui, const std::string& text);
// The main HUD's coin and gem counters from the wallet.
void Refresh_Wallet(Camp_Offline_GUI& gui);
// Takes a station's price from the wallet. Short of it, the message window
// says "Not enough <currency>" and the purpose (a row of the interface's
// texts) and nothing is paid; a price under 1 is never taken, since a step
// that costs nothing is not on sale. True when paid.
bool Pay(Camp_Offline_GUI& gui, Manager_Inventory& wallet, int currency, int price, int purpose_row);
// A single button of the main HUD (the farm's), shown with its label or hidden.
void Show_Hud_Button(Camp_Offline_GUI& gui, int element, bool shown, const std::string& label = {});
bool Hud_Button_Shown(Camp_Offline_GUI& gui, int element);
// The label over a station (20: the garden sign).
void Set_Station_Label(Camp_Offline_GUI& gui, int label, const std::string& text);
// The builder's house window, filled with the construction's progress.
void Open_House_Window(Camp_Offline_GUI& gui);
// The farm's reward: "+coins" and "+gems" over the cat and the new counters.
void Farm_Show_Reward(Camp_Offline_GUI& gui, int coins, int gems);
// The camp's body of the family member the player steers; null when none.
Scene_Object* Controlled_Body(Camp_Offline_GUI& gui);

}  // namespace Camp_Station_UI

// Whether a collider entering a station is the cat the player steers.
bool Is_Local_Player(const Scene_Object& other);

}  // namespace wh
